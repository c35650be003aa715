/*
 * Runs an eased value from 0 to 1 and back while the item is visible in a window, and passes it to
 * placeholders through attached objects. Each attached object follows the scope its tracker finds
 * and relays that scope's changes. Visibility and window changes go through updateRunning(), which
 * starts and stops the ticks. The value comes from elapsed time, not from counting ticks, so a
 * late tick does not slow the animation.
 */
#include "core/widgets/shared_shimmer_scope.h"

#include "core/utils/reduced_motion.h"
#include "core/widgets/nearest_scope_tracker.h"

#include <QEasingCurve>
#include <QQuickWindow>

#include <cmath>

namespace {
constexpr int shimmerHalfCycleMs = 1200;
constexpr double shimmerSteps = 32;
constexpr int shimmerTickMs = 16;
} // namespace

SharedShimmerScopeAttached::SharedShimmerScopeAttached(QObject *attachee)
    : QObject(attachee)
    , m_tracker(new NearestScopeTracker(attachee, SharedShimmerScope::staticMetaObject, this))
{
    connect(m_tracker, &NearestScopeTracker::scopeChanged, this,
            &SharedShimmerScopeAttached::followScope);
    // Takes up whatever scope the tracker holds already.
    followScope();
}

void SharedShimmerScopeAttached::followScope()
{
    // Otherwise a placeholder moved to another scope would keep relaying the old one's steps too.
    disconnect(m_valueConnection);
    if (auto *scope = qobject_cast<SharedShimmerScope *>(m_tracker->scope()))
        m_valueConnection = connect(scope, &SharedShimmerScope::valueChanged, this,
                                    &SharedShimmerScopeAttached::valueChanged);
    emit scopeChanged();
    emit valueChanged();
}

bool SharedShimmerScopeAttached::hasScope() const
{
    return m_tracker->scope() != nullptr;
}

bool SharedShimmerScopeAttached::isAnimated() const
{
    auto *scope = qobject_cast<SharedShimmerScope *>(m_tracker->scope());
    return scope && !scope->reducedMotion();
}

double SharedShimmerScopeAttached::value() const
{
    auto *scope = qobject_cast<SharedShimmerScope *>(m_tracker->scope());
    return scope ? scope->value() : 0;
}

SharedShimmerScope::SharedShimmerScope(QQuickItem *parent)
    : QQuickItem(parent)
    , m_reducedMotion(prefersReducedMotion())
{
    // The ticks never start in this mode, so this value stays for the item's life.
    if (m_reducedMotion)
        m_value = 0.5;
    m_ticks.setInterval(shimmerTickMs);
    connect(&m_ticks, &QTimer::timeout, this, &SharedShimmerScope::advance);
}

bool SharedShimmerScope::isRunning() const
{
    return m_ticks.isActive();
}

void SharedShimmerScope::setValue(double value)
{
    // Exact comparison works because advance() gives multiples of 1/32, which a double holds
    // exactly.
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

void SharedShimmerScope::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        updateRunning();
}

void SharedShimmerScope::updateRunning()
{
    QQuickWindow *shownIn = isVisible() ? window() : nullptr;
    // A move between windows stops here and starts again below, with the clock back at 0.
    if (m_reducedMotion || shownIn != m_clockWindow)
        stop();
    if (!m_reducedMotion && shownIn && !isRunning())
        start(shownIn);
}

void SharedShimmerScope::start(QQuickWindow *window)
{
    m_clockWindow = window;
    m_clock.start();
    m_ticks.start();
    emit runningChanged();
}

void SharedShimmerScope::stop()
{
    if (!isRunning())
        return;
    m_ticks.stop();
    m_clockWindow.clear();
    emit runningChanged();
}

void SharedShimmerScope::advance()
{
    static const QEasingCurve easing(QEasingCurve::InOutCubic);
    const qint64 cycleMs = 2 * shimmerHalfCycleMs;
    const qint64 intoCycle = m_clock.elapsed() % cycleMs;
    // At 4200 ms, intoCycle is 1800 and intoHalf 600; progress 0.5 eases to 0.5, step 16 of 32, on
    // the way back.
    const qint64 intoHalf = intoCycle < shimmerHalfCycleMs ? intoCycle : cycleMs - intoCycle;
    const double eased = easing.valueForProgress(double(intoHalf) / shimmerHalfCycleMs);
    setValue(std::round(eased * shimmerSteps) / shimmerSteps);
}

SharedShimmerScopeAttached *SharedShimmerScope::qmlAttachedProperties(QObject *object)
{
    return new SharedShimmerScopeAttached(object);
}
