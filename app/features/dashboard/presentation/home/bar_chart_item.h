/*
 * Declares a painted Qt Quick item whose look depends on its properties and its size. QML writes
 * the properties, each real change emits the one shared signal, and the item then paints itself
 * again from its members.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The overview card's sales bars: one gradient bar per value, value labels over the others and
// a bubble with the active bar's value.
class SalesBarChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY changed)
    Q_PROPERTY(int activeIndex READ activeIndex WRITE setActiveIndex NOTIFY changed)
    // The growth of the bars, 0 … 1 (may overshoot briefly).
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY changed)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY changed)

public:
    explicit SalesBarChart(QQuickItem *parent = nullptr);

    // The bar under x, or -1 without bars.
    Q_INVOKABLE int indexAt(double x) const;

    void paint(QPainter *painter) override;

    QList<double> values() const { return m_values; }
    void setValues(const QList<double> &values);
    int activeIndex() const { return m_activeIndex; }
    void setActiveIndex(int index);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor &colour);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &colour);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);

signals:
    // The notifier of every property and the trigger of the repaint. Bindings on any property are
    // therefore evaluated again when another one changes.
    void changed();

private:
    // The helpers leave their pen and brush on the painter, and paintBubble its font as well, so
    // paint must set what it needs after calling them.
    void paintBar(QPainter *painter, const QRectF &bar, bool active) const;
    void paintBubble(QPainter *painter, const QRectF &bar, double value) const;

    QList<double> m_values;
    // -1 means no active bar: no bubble is drawn and every bar with a value above 0 may carry its
    // label.
    int m_activeIndex = -1;
    // Starts fully grown, so the bars show at full height when nobody animates them.
    double m_progress = 1;
    QColor m_barColor;
    QColor m_labelColor;
    bool m_dark = false;
    QString m_fontFamily;
};
