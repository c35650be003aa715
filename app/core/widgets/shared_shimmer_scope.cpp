#include "core/widgets/shared_shimmer_scope.h"

#include "core/utils/reduced_motion.h"
#include "core/widgets/nearest_scope_tracker.h"

#include <QVariantAnimation>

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
    for (bool forward : {true, false}) {
        auto *half = new QVariantAnimation(&m_pulse);
        half->setDuration(shimmerHalfCycleMs);
        half->setStartValue(forward ? 0.0 : 1.0);
        half->setEndValue(forward ? 1.0 : 0.0);
        half->setEasingCurve(QEasingCurve::InOutCubic);
        connect(half, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { setValue(value.toDouble()); });
        m_pulse.addAnimation(half);
    }
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QAbstractAnimation::stateChanged, this, &SharedShimmerScope::runningChanged);
    if (m_reducedMotion)
        m_value = 0.5;
}

bool SharedShimmerScope::isRunning() const
{
    return m_pulse.state() == QAbstractAnimation::Running;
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
    const bool onScreen = window() && isVisible();
    if (m_reducedMotion || !onScreen) {
        m_pulse.stop();
        return;
    }
    // Started from the event loop rather than during the scene change: a skeleton shown and
    // hidden again at once (a quick load) then starts nothing, and the animation timer is not
    // asked to stop a driver that never ran.
    if (m_pulse.state() != QAbstractAnimation::Running)
        QMetaObject::invokeMethod(this, &SharedShimmerScope::startIfShown, Qt::QueuedConnection);
}

void SharedShimmerScope::startIfShown()
{
    const bool onScreen = window() && isVisible();
    if (!m_reducedMotion && onScreen && m_pulse.state() != QAbstractAnimation::Running)
        m_pulse.start();
}

SharedShimmerScopeAttached *SharedShimmerScope::qmlAttachedProperties(QObject *object)
{
    return new SharedShimmerScopeAttached(object);
}
