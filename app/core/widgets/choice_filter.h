#pragma once

#include "platform/state/choice_option.h"
#include "platform/state/keyed_list_model.h"
#include "platform/state/list_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The choices of a list whose label holds the typed query (case ignored), for a searchable
// drop-down. The source's rows have the roles "value" and "label"; so have the shown `rows`.
class ChoiceFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    // Notified on every change of the shown rows, not only of their number.
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)

public:
    explicit ChoiceFilter(QObject *parent = nullptr);

    KeyedListModel *source() const { return m_source; }
    void setSource(KeyedListModel *source);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    KeyedListModel *rows() const { return m_rows; }
    int count() const { return m_rows->count(); }

    // The value and label of a shown row; empty outside the rows.
    Q_INVOKABLE QString valueAt(int row) const;
    Q_INVOKABLE QString labelAt(int row) const;
    // The shown row whose value is `value`; -1 when none.
    Q_INVOKABLE int indexOfValue(const QString &value) const;

signals:
    void sourceChanged();
    void queryChanged();
    void rowsChanged();

private:
    void refilter();

    QPointer<KeyedListModel> m_source;
    QList<QMetaObject::Connection> m_connections;
    QString m_query;
    ListModel<ChoiceOption> *m_rows;
};
