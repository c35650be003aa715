#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class NearestScopeTracker;

// Read on any item below a TextScaleScope: `TextScaleScope.factor`, the nearest scope's factor,
// or 1 with no scope above. Views multiply their font sizes by it.
class TextScaleScopeAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double factor READ factor NOTIFY factorChanged)

public:
    explicit TextScaleScopeAttached(QObject *attachee);

    double factor() const;

signals:
    void factorChanged();

private:
    void followScope();

    NearestScopeTracker *m_tracker;
    QMetaObject::Connection m_factorConnection;
};

// Scales the text of the views it holds by `factor` (the text scale in force below it; an inner
// scope replaces an outer one).
class TextScaleScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(TextScaleScopeAttached)
    Q_PROPERTY(double factor READ factor WRITE setFactor NOTIFY factorChanged)

public:
    explicit TextScaleScope(QQuickItem *parent = nullptr);

    double factor() const { return m_factor; }
    void setFactor(double factor);

    static TextScaleScopeAttached *qmlAttachedProperties(QObject *object);

signals:
    void factorChanged();

private:
    double m_factor = 1.0;
};
