#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class NearestScopeTracker;
class SharedShimmerScope;

// Read on a placeholder below a SharedShimmerScope: `SharedShimmerScope.value` (0..1) and
// `SharedShimmerScope.animated` (false with no scope above or with reduced motion).
class SharedShimmerScopeAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool hasScope READ hasScope NOTIFY scopeChanged)
    Q_PROPERTY(bool animated READ isAnimated NOTIFY scopeChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)

public:
    explicit SharedShimmerScopeAttached(QObject *attachee);

    bool hasScope() const;
    bool isAnimated() const;
    double value() const;

signals:
    void scopeChanged();
    void valueChanged();

private:
    void followScope();

    NearestScopeTracker *m_tracker;
    QMetaObject::Connection m_valueConnection;
};

// One animation shared by every placeholder below it, so a screen of placeholders runs one
// clock: 1200 ms there and 1200 ms back, ease-in-out, without end, while the scope is shown in a
// window. SharedShimmerBox pulses by it and SweepShimmerBlock sweeps its highlight by it. The
// value moves in steps of 1/32 and only a step asks the window for a frame: near the turns,
// where the curve is flat, frames come seldom (none in the first 190 ms after the scope is
// shown), where it is steep about as often as the display's. With reduced motion the value stays
// at 0.5 and nothing runs.
class SharedShimmerScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(SharedShimmerScopeAttached)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    explicit SharedShimmerScope(QQuickItem *parent = nullptr);

    double value() const { return m_value; }
    bool isRunning() const;
    // True when the system asks for reduced motion: the boxes do not pulse.
    bool reducedMotion() const { return m_reducedMotion; }

    static SharedShimmerScopeAttached *qmlAttachedProperties(QObject *object);

signals:
    void valueChanged();
    void runningChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void updateRunning();
    void start(QQuickWindow *window);
    void stop();
    void advance();
    void setValue(double value);

    bool m_reducedMotion;
    double m_value = 0;
    QElapsedTimer m_clock;
    QTimer m_ticks; // looks for the next step at the display's rate
    QPointer<QQuickWindow> m_clockWindow;
};
