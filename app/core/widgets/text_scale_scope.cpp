/*
 * Hands each attached object the factor of the scope its tracker reports, and 1 when there is
 * none. Changes reach it in two ways: the tracker reports another scope, or the current scope's
 * factor changes.
 */
#include "core/widgets/text_scale_scope.h"

#include "core/widgets/nearest_scope_tracker.h"

TextScaleScopeAttached::TextScaleScopeAttached(QObject *attachee)
    : QObject(attachee)
    , m_tracker(new NearestScopeTracker(attachee, TextScaleScope::staticMetaObject, this))
{
    connect(m_tracker, &NearestScopeTracker::scopeChanged, this,
            &TextScaleScopeAttached::followScope);
    followScope();
}

void TextScaleScopeAttached::followScope()
{
    // The former scope must be let go, or its changes would still be announced here. The signal
    // below follows every switch, since the new scope may hold another factor.
    disconnect(m_factorConnection);
    if (auto *scope = qobject_cast<TextScaleScope *>(m_tracker->scope()))
        m_factorConnection = connect(scope, &TextScaleScope::factorChanged, this,
                                     &TextScaleScopeAttached::factorChanged);
    emit factorChanged();
}

double TextScaleScopeAttached::factor() const
{
    auto *scope = qobject_cast<TextScaleScope *>(m_tracker->scope());
    return scope ? scope->factor() : 1.0;
}

TextScaleScope::TextScaleScope(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void TextScaleScope::setFactor(double factor)
{
    if (qFuzzyCompare(m_factor, factor))
        return;
    m_factor = factor;
    emit factorChanged();
}

TextScaleScopeAttached *TextScaleScope::qmlAttachedProperties(QObject *object)
{
    return new TextScaleScopeAttached(object);
}
