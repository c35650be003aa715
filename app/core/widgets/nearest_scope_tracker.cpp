/*
 * Finds the closest item of a given type at or above an object and signals when the answer
 * changes. The lookup runs at construction and whenever the attachee itself, if an item, gets
 * another parent.
 */
#include "core/widgets/nearest_scope_tracker.h"

namespace {
QQuickItem *firstItemOf(QObject *object)
{
    // An attachee that is no item is represented by its nearest QObject ancestor that is one.
    while (object) {
        if (auto *item = qobject_cast<QQuickItem *>(object))
            return item;
        object = object->parent();
    }
    return nullptr;
}
} // namespace

NearestScopeTracker::NearestScopeTracker(QObject *attachee, const QMetaObject &scopeType,
                                         QObject *parent)
    : QObject(parent)
    , m_attachee(attachee)
    , m_scopeType(scopeType)
{
    if (auto *item = qobject_cast<QQuickItem *>(attachee))
        connect(item, &QQuickItem::parentChanged, this, &NearestScopeTracker::lookUp);
    lookUp();
}

void NearestScopeTracker::lookUp()
{
    QQuickItem *found = nullptr;
    for (QQuickItem *item = firstItemOf(m_attachee); item; item = item->parentItem()) {
        if (m_scopeType.cast(item)) {
            found = item;
            break;
        }
    }
    // A move within the same scope stays silent.
    if (found == m_scope)
        return;
    m_scope = found;
    emit scopeChanged();
}
