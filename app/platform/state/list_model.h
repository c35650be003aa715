#pragma once

#include "platform/state/keyed_list_model.h"

#include <QList>
#include <QVariant>
#include <algorithm>
#include <concepts>

// A list of value rows shown in QML, updated by difference (see KeyedListModel for the
// contract). A state holder owns one per list and hands it each new list with setRows().
//
// `Row` is a plain struct with
//   QString key() const;                      // names the row across lists
//   static QList<QByteArray> roleNames();     // the roles QML reads, by role number
//   QVariant roleValue(int role) const;       // the value of role number `role`
//   bool operator==(const Row &) const;       // usually defaulted
// and, where making a role's value costs more than comparing what it is made from, optionally
//   QList<int> changedRoles(const Row &next) const; // the role numbers whose values differ
// Delegates read the roles as required properties.
template <typename Row>
concept TellsChangedRoles = requires(const Row &row)
{
    {
        row.changedRoles(row)
        } -> std::same_as<QList<int>>;
};

template <typename Row> class ListModel final : public KeyedListModel
{
public:
    explicit ListModel(QObject *parent = nullptr)
        : KeyedListModel(Row::roleNames(), parent)
    {
    }

    const QList<Row> &rows() const { return m_rows; }

    void setRows(QList<Row> next)
    {
        QList<QString> keys;
        keys.reserve(next.size());
        for (const Row &row : next)
            keys.append(row.key());
        m_next = std::move(next);
        applyKeys(std::move(keys));
        // Let go of the applied list's buffer: clear() would keep its capacity, and a shared
        // buffer would even be copied empty at full size.
        m_next = {};
        m_rows.squeeze();
    }

private:
    QVariant roleValue(int row, int role) const override { return m_rows.at(row).roleValue(role); }
    void removeShown(int first, int count) override { m_rows.remove(first, count); }
    void moveShown(int from, int to) override { m_rows.move(from, to); }
    void insertShown(int row, int nextIndex, int count) override
    {
        m_rows.insert(row, count, Row{});
        std::copy(m_next.cbegin() + nextIndex, m_next.cbegin() + nextIndex + count,
                  m_rows.begin() + row);
    }
    QList<int> updateShown(int row, int nextIndex) override
    {
        const Row &next = m_next.at(nextIndex);
        QList<int> changed;
        if (!(m_rows.at(row) == next)) {
            if constexpr (TellsChangedRoles<Row>) {
                changed = m_rows.at(row).changedRoles(next);
            } else {
                for (int role = 0; role < roleCount(); ++role) {
                    if (m_rows.at(row).roleValue(role) != next.roleValue(role))
                        changed.append(role);
                }
            }
        }
        // An equal row is taken too: the old one may share data of an older list and keep it
        // alive.
        m_rows[row] = next;
        return changed;
    }
    void replaceShown() override { m_rows = m_next; }

    QList<Row> m_rows;
    QList<Row> m_next; // only while a list is applied
};

// The rows of a list of records, one `Row{record}` for each, in the records' order.
template <typename Row, typename Record> QList<Row> rowsOf(const QList<Record> &records)
{
    QList<Row> rows;
    rows.reserve(records.size());
    for (const Record &record : records)
        rows.append(Row{record});
    return rows;
}
