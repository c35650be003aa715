#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A soft shadow or glow behind a rounded shape of this item's size, with blur, spread and offset
// as in a CSS box shadow. Drawn from a small picture whose middle stretches, so a shadow costs
// one textured patch whatever its size.
class SoftShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY spreadChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY offsetXChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY offsetYChanged)

public:
    explicit SoftShadow(QQuickItem *parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    qreal spread() const { return m_spread; }
    void setSpread(qreal spread);
    qreal offsetX() const { return m_offsetX; }
    void setOffsetX(qreal offsetX);
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal offsetY);

signals:
    void radiusChanged();
    void colorChanged();
    void blurChanged();
    void spreadChanged();
    void offsetXChanged();
    void offsetYChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // Sets the member and asks for a new frame; false when it held that value already.
    template <typename Value>
    bool assign(Value &member, const Value &value);

    qreal m_radius = 0;
    QColor m_color = QColor(0, 0, 0, 0x22);
    qreal m_blur = 10;
    qreal m_spread = 0;
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
};
