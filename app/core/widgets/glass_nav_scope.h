#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class GlassNavScope;
class NearestScopeTracker;

namespace GlassBottomBarMetrics {
// The height a glass bottom bar covers: the page's own bottom padding when it has one (its bar
// already reserved the space), else the system's bottom inset + 56. Desktops have no inset.
double barExtent(double pageBottomPadding = 0, double systemBottomInset = 0);
// What a scrolling page adds below its last item: the bar's extent under an active scope, else 0.
double scrollPadding(bool scopeActive, double barExtent);
} // namespace GlassBottomBarMetrics

// Read on any item below a GlassNavScope: `GlassNavScope.isActive`, `GlassNavScope.scrollPadding`.
class GlassNavScopeAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // The nearest scope's flag; false with no scope above.
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(double barExtent READ barExtent CONSTANT)
    Q_PROPERTY(double scrollPadding READ scrollPadding NOTIFY changed)

public:
    explicit GlassNavScopeAttached(QObject *attachee);

    bool isActive() const;
    double barExtent() const { return GlassBottomBarMetrics::barExtent(); }
    double scrollPadding() const;

signals:
    void changed();

private:
    void followScope();

    NearestScopeTracker *m_tracker;
    QMetaObject::Connection m_activeConnection;
};

// Marks the page content it holds as overlaid by a glass bottom bar (while `active`), so
// scrolling pages below it can keep their last item clear of the bar.
class GlassNavScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(GlassNavScopeAttached)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit GlassNavScope(QQuickItem *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

    static GlassNavScopeAttached *qmlAttachedProperties(QObject *object);

signals:
    void activeChanged();

private:
    bool m_active = true;
};
