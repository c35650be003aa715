/*
 * Keeps a filtered copy of another model's rows. A new source, a new query or a change signalled
 * by the source runs refilter(), which rebuilds the whole list and hands it to m_rows. The lookups
 * by row or value read that copy, so their row numbers are those of the shown list, not of the
 * source.
 */
#include "core/widgets/choice_filter.h"

ChoiceFilter::ChoiceFilter(QObject *parent)
    : QObject(parent)
    , m_rows(new ListModel<ChoiceOption>(this))
{
}

void ChoiceFilter::setSource(KeyedListModel *source)
{
    if (source == m_source)
        return;
    // Without this the former source would go on triggering refilter() after being replaced.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (source) {
        const auto follow = [this] { refilter(); };
        m_connections = {
            connect(source, &QAbstractItemModel::modelReset, this, follow),
            connect(source, &QAbstractItemModel::rowsInserted, this, follow),
            connect(source, &QAbstractItemModel::rowsRemoved, this, follow),
            connect(source, &QAbstractItemModel::rowsMoved, this, follow),
            connect(source, &QAbstractItemModel::dataChanged, this, follow),
        };
    }
    // Done before sourceChanged(), so its listeners already find rows of the new source; a null
    // source leaves the list empty.
    refilter();
    emit sourceChanged();
}

void ChoiceFilter::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    refilter();
    emit queryChanged();
}

void ChoiceFilter::refilter()
{
    QList<ChoiceOption> shown;
    if (m_source) {
        const QHash<int, QByteArray> roles = m_source->roleNames();
        // Roles are found by name because their numbers are up to the source model.
        const int valueRole = roles.key(QByteArrayLiteral("value"), -1);
        const int labelRole = roles.key(QByteArrayLiteral("label"), -1);
        // Surrounding blanks are ignored: " tea " finds "Green Tea", and a query of blanks alone
        // shows every row.
        const QString wanted = m_query.trimmed();
        for (int row = 0; row < m_source->rowCount(); ++row) {
            const QModelIndex index = m_source->index(row);
            ChoiceOption option{.value = index.data(valueRole).toString(),
                                .label = index.data(labelRole).toString()};
            if (wanted.isEmpty() || option.label.contains(wanted, Qt::CaseInsensitive))
                shown.append(std::move(option));
        }
    }
    m_rows->setRows(std::move(shown));
    emit rowsChanged();
}

QString ChoiceFilter::valueAt(int row) const
{
    return row >= 0 && row < count() ? m_rows->rows().at(row).value : QString();
}

QString ChoiceFilter::labelAt(int row) const
{
    return row >= 0 && row < count() ? m_rows->rows().at(row).label : QString();
}

int ChoiceFilter::indexOfValue(const QString &value) const
{
    return m_rows->indexOfKey(value);
}
