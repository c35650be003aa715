#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The start banner's decoration: two faint white blobs, near the upper right and the lower left
// corners, kept inside the banner's rounded corners.
class BannerBlobs : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)

public:
    explicit BannerBlobs(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

signals:
    void changed();

private:
    double m_cornerRadius = 0;
};
