#include "core/widgets/shared_shimmer_scope.h"

#include "core/utils/reduced_motion.h"
#include "core/widgets/nearest_scope_tracker.h"

#include <QEasingCurve>
#include <QQuickWindow>

namespace {
constexpr int shimmerHalfCycleMs = 1200;
}

SharedShimmerScopeAttached::SharedShimmerScopeAttached(QObject *attachee)
    : QObject(attachee)
    , m_tracker(new NearestScopeTracker(attachee, SharedShimmerScope::staticMetaObject, this))
{
    connect(m_tracker, &NearestScopeTracker::scopeChanged, this,
            &SharedShimmerScopeAttached::followScope);
    followScope();
}

void SharedShimmerScopeAttached::followScope()
{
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
    if (m_reducedMotion)
        m_value = 0.5;
}

bool SharedShimmerScope::isRunning() const
{
    return static_cast<bool>(m_frameConnection);
}

void SharedShimmerScope::setValue(double value)
{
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
    if (m_reducedMotion || shownIn != m_clockWindow)
        stop();
    if (!m_reducedMotion && shownIn && !isRunning())
        start(shownIn);
}

void SharedShimmerScope::start(QQuickWindow *window)
{
    m_clockWindow = window;
    m_clock.start();
    m_frameConnection =
        connect(window, &QQuickWindow::afterAnimating, this, &SharedShimmerScope::advance);
    window->update();
    emit runningChanged();
}

void SharedShimmerScope::stop()
{
    if (!isRunning())
        return;
    disconnect(m_frameConnection);
    m_frameConnection = {};
    m_clockWindow.clear();
    emit runningChanged();
}

void SharedShimmerScope::advance()
{
    static const QEasingCurve easing(QEasingCurve::InOutCubic);
    const qint64 cycleMs = 2 * shimmerHalfCycleMs;
    const qint64 intoCycle = m_clock.elapsed() % cycleMs;
    const qint64 intoHalf = intoCycle < shimmerHalfCycleMs ? intoCycle : cycleMs - intoCycle;
    setValue(easing.valueForProgress(double(intoHalf) / shimmerHalfCycleMs));
    if (m_clockWindow)
        m_clockWindow->update();
}

SharedShimmerScopeAttached *SharedShimmerScope::qmlAttachedProperties(QObject *object)
{
    return new SharedShimmerScopeAttached(object);
}
