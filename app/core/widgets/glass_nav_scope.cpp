/*
 * Tells an item whether the nearest scope around it is active and how much room to leave for the
 * bar. The attached object has a NearestScopeTracker find the scope and listens to that scope's
 * flag; a new scope and a flipped flag both surface as changed(). The flag and the padding are
 * worked out on each read.
 */
#include "core/widgets/glass_nav_scope.h"

#include "core/widgets/nearest_scope_tracker.h"

namespace GlassBottomBarMetrics {
double barExtent(double pageBottomPadding, double systemBottomInset)
{
    constexpr double barHeight = 56;
    return pageBottomPadding > 0 ? pageBottomPadding : systemBottomInset + barHeight;
}

double scrollPadding(bool scopeActive, double barExtent)
{
    return scopeActive ? barExtent : 0;
}
} // namespace GlassBottomBarMetrics

GlassNavScopeAttached::GlassNavScopeAttached(QObject *attachee)
    : QObject(attachee)
    , m_tracker(new NearestScopeTracker(attachee, GlassNavScope::staticMetaObject, this))
{
    connect(m_tracker, &NearestScopeTracker::scopeChanged, this,
            &GlassNavScopeAttached::followScope);
    // The tracker's first lookup ran in its constructor, before the connection above, so the
    // initial scope has to be followed by hand.
    followScope();
}

void GlassNavScopeAttached::followScope()
{
    // Drops the previous scope, whose flag no longer matters here.
    disconnect(m_activeConnection);
    if (auto *scope = qobject_cast<GlassNavScope *>(m_tracker->scope()))
        m_activeConnection =
            connect(scope, &GlassNavScope::activeChanged, this, &GlassNavScopeAttached::changed);
    emit changed();
}

bool GlassNavScopeAttached::isActive() const
{
    auto *scope = qobject_cast<GlassNavScope *>(m_tracker->scope());
    return scope && scope->isActive();
}

double GlassNavScopeAttached::scrollPadding() const
{
    return GlassBottomBarMetrics::scrollPadding(isActive(), barExtent());
}

GlassNavScope::GlassNavScope(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void GlassNavScope::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

GlassNavScopeAttached *GlassNavScope::qmlAttachedProperties(QObject *object)
{
    return new GlassNavScopeAttached(object);
}
