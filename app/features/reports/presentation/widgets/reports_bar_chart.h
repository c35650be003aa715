#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The reports' sales bars: four faint grid lines, the line of the average, and one bar per
// value rounded on every corner, the tallest at 0.88 of the height; the hovered bar is fuller
// and outlined.
class ReportsBarChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY changed)
    Q_PROPERTY(int hoveredIndex READ hoveredIndex WRITE setHoveredIndex NOTIFY changed)
    // The growth of the bars, 0 … 1.
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY changed)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY changed)

public:
    static constexpr double peakShare = 0.88;

    explicit ReportsBarChart(QQuickItem *parent = nullptr);

    // The bar under x, clamped to the bars; -1 without bars.
    Q_INVOKABLE int indexAt(double x) const;

    void paint(QPainter *painter) override;

    QList<double> values() const { return m_values; }
    void setValues(const QList<double> &values);
    int hoveredIndex() const { return m_hoveredIndex; }
    void setHoveredIndex(int index);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor &colour);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &colour);

signals:
    void changed();

private:
    QList<double> m_values;
    int m_hoveredIndex = -1;
    double m_progress = 1;
    QColor m_barColor;
    QColor m_gridColor;
};
