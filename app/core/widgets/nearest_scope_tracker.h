#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

// Follows the nearest enclosing item of one type (a "scope") for an attached object: the
// attachee itself when it is one, else its closest ancestor item. It looks again whenever the
// attachee moves to another parent and says so through scopeChanged().
class NearestScopeTracker : public QObject
{
    Q_OBJECT

public:
    NearestScopeTracker(QObject *attachee, const QMetaObject &scopeType, QObject *parent);

    QQuickItem *scope() const { return m_scope; }

signals:
    void scopeChanged();

private:
    void lookUp();

    QPointer<QObject> m_attachee;
    const QMetaObject &m_scopeType;
    QPointer<QQuickItem> m_scope;
};
