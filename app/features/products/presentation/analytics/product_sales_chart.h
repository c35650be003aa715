#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The sales panel's bar chart: one column per point with its rupee caption, a faint track in
// which the bar stands and the point's label under it. The peak bar is green, the lowest rose,
// the others the accent; a change of height grows or shrinks the bars over 400 ms.
class ProductSalesChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY changed)
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY changed)
    // The chart takes the available width, or on a narrow window with many bars a wider strip
    // (its implicit width) that scrolls.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY changed)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    Q_PROPERTY(bool scrolls READ scrolls NOTIFY changed)
    Q_PROPERTY(QColor accentColor MEMBER m_accent NOTIFY changed)
    Q_PROPERTY(QColor peakColor MEMBER m_peak NOTIFY changed)
    Q_PROPERTY(QColor lowestColor MEMBER m_lowest NOTIFY changed)
    Q_PROPERTY(QColor primaryTextColor MEMBER m_primaryText NOTIFY changed)
    Q_PROPERTY(QColor secondaryTextColor MEMBER m_secondaryText NOTIFY changed)
    Q_PROPERTY(QColor mutedTextColor MEMBER m_mutedText NOTIFY changed)
    Q_PROPERTY(QString fontFamily MEMBER m_fontFamily NOTIFY changed)

public:
    static constexpr double topSpace = 16;
    static constexpr double captionHeight = 12;
    static constexpr double trackHeight = 104;
    static constexpr double labelHeight = 14;
    // The chart's whole height: free space, caption, 6, track, 10, label.
    static constexpr double chartHeight =
        topSpace + captionHeight + 6 + trackHeight + 10 + labelHeight;

    explicit ProductSalesChart(QQuickItem *parent = nullptr);

    // The heights the bars grow to, in the order of the values.
    Q_INVOKABLE QList<double> barHeights() const { return m_targetHeights; }
    // Each bar's mark: 0 none, 1 peak, 2 lowest.
    Q_INVOKABLE QList<int> barMarks() const;

    void paint(QPainter *painter) override;

    QList<double> values() const { return m_values; }
    void setValues(const QList<double> &values);
    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &labels);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    bool animated() const { return m_animated; }
    void setAnimated(bool animated);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    bool scrolls() const { return m_scrolls; }

signals:
    void changed();

private:
    void paintColumn(QPainter *painter, int index, double height) const;
    double shownHeight(int index) const;
    void updateStrip();

    QList<double> m_values;
    QStringList m_labels;
    QList<double> m_startHeights;
    QList<double> m_targetHeights;
    QVariantAnimation m_growth;
    bool m_dark = false;
    bool m_animated = true;
    double m_availableWidth = 0;
    bool m_compact = false;
    bool m_scrolls = false;
    QColor m_accent;
    QColor m_peak;
    QColor m_lowest;
    QColor m_primaryText;
    QColor m_secondaryText;
    QColor m_mutedText;
    QString m_fontFamily;
};
