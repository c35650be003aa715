#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The sales-by-category ring: one arc per share on a faint track, the selected arc wider and the
// others faded while one is selected. Paints nothing when the shares add up to nothing.
class DonutChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY changed)
    // The entrance sweep, 0 … 1.
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)

public:
    explicit DonutChart(QQuickItem *parent = nullptr);

    // The colour of category `index` in the light or dark theme (five, then repeating).
    static QColor sliceColor(int index, bool dark);
    // The slice under a point of the item, or -1.
    Q_INVOKABLE int sliceAt(double x, double y) const;
    Q_INVOKABLE QColor colorOf(int index) const { return sliceColor(index, m_dark); }

    void paint(QPainter *painter) override;

    QList<double> values() const { return m_values; }
    void setValues(const QList<double> &values);
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

signals:
    void changed();

private:
    QList<double> m_values;
    int m_selectedIndex = -1;
    double m_progress = 1;
    bool m_dark = false;
};
