/*
 * Feeds whole lists to a ListModel and checks that views hear of the difference between the old
 * list and the new one. Short layout strings become rows, a recorder turns the model's signals
 * into event texts, and a copy built from those signals is compared with the list that was set.
 * The recorder is attached after any starting rows are in place, so its events describe later
 * updates. Long lists and a seeded run of random edits cover what the small cases do not.
 */
#include "platform/state/list_model.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
struct ItemRow
{
    // Values start at 0 and are offsets from Qt::UserRole. Their order has to match roleNames(),
    // which is indexed the same way.
    enum Role { Id, Name, Quantity };

    QString id;
    QString name;
    int quantity = 0;

    QString key() const { return id; }
    static QList<QByteArray> roleNames() { return {"itemId", "name", "quantity"}; }
    QVariant roleValue(int role) const
    {
        switch (role) {
        case Id:
            return id;
        case Name:
            return name;
        default:
            return quantity;
        }
    }
    // Compares id, name and quantity, so a row with the same key but another quantity counts as
    // changed.
    bool operator==(const ItemRow &) const = default;
};

// "a b c" gives rows a, b, c named after their key with quantity 1; "b=7" sets b's quantity.
QList<ItemRow> rows(const QString &layout)
{
    QList<ItemRow> list;
    // Skipping empty parts makes "" an empty list instead of one row with an empty key.
    for (const QString &word : layout.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(u'=');
        list.append({.id = parts.first(),
                     .name = parts.first().toUpper(),
                     .quantity = parts.size() > 1 ? parts.at(1).toInt() : 1});
    }
    return list;
}

// Records what views are told, and keeps a copy of the list that follows only those signals:
// a wrong row number in any signal leaves the copy different from the model's list.
class ViewRecorder
{
public:
    // The recorder is no QObject and the connections name no context object, so they last as long
    // as the model does. It must stay alive while the model can still change.
    explicit ViewRecorder(KeyedListModel &model)
        : m_model(model)
    {
        // The copy starts from the model's present rows; after this, row numbers in the signals
        // are applied to it.
        readAll();
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex &, int first, int last) {
                             // Going upwards keeps each insert position valid: for "insert 2-3" on
                             // two shown rows, row 2 goes to the end and row 3 after it.
                             for (int row = first; row <= last; ++row)
                                 m_shown.insert(row, read(row));
                             log(QStringLiteral("insert %1-%2").arg(first).arg(last));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) {
                             // Both ends are included, so "remove 1-3" takes three rows.
                             m_shown.remove(first, last - first + 1);
                             log(QStringLiteral("remove %1-%2").arg(first).arg(last));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex &, int from, int, const QModelIndex &, int to) {
                             // Qt gives the target as the row to insert before, counted while the
                             // moved row is still in its old place, but QList::move() wants the
                             // final index. "move 0>4" in a list of four is therefore move(0, 3),
                             // while "move 3>0" needs no correction. The end row is ignored, so
                             // the copy follows moves of a single row.
                             m_shown.move(from, from < to ? to - 1 : to);
                             log(QStringLiteral("move %1>%2").arg(from).arg(to));
                         });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [this](const QModelIndex &topLeft, const QModelIndex &, const QList<int> &roles) {
                // Only the top row is read again. A signal spanning several changed rows would
                // leave the copy behind and fail the comparison.
                m_shown[topLeft.row()] = read(topLeft.row());
                QStringList names;
                for (int role : roles)
                    names.append(QString::fromUtf8(m_model.roleNames().value(role)));
                log(QStringLiteral("change %1 %2").arg(topLeft.row()).arg(names.join(u',')));
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] {
            readAll();
            log(QStringLiteral("reset"));
        });
    }

    QStringList events;
    QStringList shown() const { return m_shown; }

private:
    QString read(int row) const
    {
        QStringList values;
        // The bound is the number of ItemRow roles; a new role must be added here and in texts()
        // to be compared.
        for (int role = 0; role < 3; ++role)
            values.append(m_model.data(m_model.index(row), Qt::UserRole + role).toString());
        return values.join(u'|');
    }
    void readAll()
    {
        m_shown.clear();
        for (int row = 0; row < m_model.rowCount(); ++row)
            m_shown.append(read(row));
    }
    void log(const QString &event) { events.append(event); }

    KeyedListModel &m_model;
    QStringList m_shown;
};

// Writes rows in the same form as ViewRecorder::read(), so "b=7" becomes "b|B|7" on both sides.
QStringList texts(const QList<ItemRow> &list)
{
    QStringList out;
    for (const ItemRow &row : list)
        out.append(row.id + u'|' + row.name + u'|' + QString::number(row.quantity));
    return out;
}

// `events` is compared as a whole, so the order of the signals counts as much as their content.
struct DiffCase
{
    const char *name;
    QString before;
    QString after;
    QStringList events;
};
} // namespace

TEST(ListModel, AppliesEachNewListAsItsDifference)
{
    // Each event's row numbers apply to the list as the events before it left it. In the mixed
    // case, a b c d loses b and becomes a c d, moving row 2 to the top gives d a c, inserting at 1
    // gives d x a c, and c is then row 3. Separate runs are removed from the bottom up, so the
    // numbers of the rows above stay right.
    const DiffCase cases[] = {
        {"equal list", "a b c", "a b c", {}},
        {"first page", "", "a b", {"insert 0-1"}},
        {"next page appends", "a b", "a b c d", {"insert 2-3"}},
        {"insert in the middle", "a b c", "a x y b c", {"insert 1-2"}},
        {"insert at the top", "a b", "x a b", {"insert 0-0"}},
        {"remove a run", "a b c d e", "a e", {"remove 1-3"}},
        {"remove two runs", "a b c d e", "b d", {"remove 4-4", "remove 2-2", "remove 0-0"}},
        {"clear", "a b", "", {"remove 0-1"}},
        {"one value changed", "a b=1 c", "a b=5 c", {"change 1 quantity"}},
        {"move to the top", "a b c d", "d a b c", {"move 3>0"}},
        {"move to the end", "a b c d", "b c d a", {"move 0>4"}},
        {"swap", "a b", "b a", {"move 0>2"}},
        {"move, remove, insert and change at once",
         "a b c d",
         "d x a c=9",
         {"remove 1-1", "move 2>0", "insert 1-1", "change 3 quantity"}},
        {"repeated keys reset", "a b", "a a", {"reset"}},
    };
    for (const DiffCase &c : cases) {
        ListModel<ItemRow> model;
        model.setRows(rows(c.before));
        // Fatal mode aborts the run as soon as the model breaks a rule of QAbstractItemModel.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        ViewRecorder view(model);
        model.setRows(rows(c.after));
        EXPECT_EQ(view.events, c.events) << c.name;
        EXPECT_EQ(model.rows(), rows(c.after)) << c.name;
        EXPECT_EQ(view.shown(), texts(rows(c.after))) << c.name;
        EXPECT_EQ(model.count(), rows(c.after).size()) << c.name;
    }
}

TEST(ListModel, NamesItsRolesAndAnswersNothingOutsideThem)
{
    ListModel<ItemRow> model;
    model.setRows(rows("a b=4"));
    EXPECT_EQ(model.roleNames().value(Qt::UserRole + int(ItemRow::Quantity)), "quantity");
    EXPECT_EQ(model.data(model.index(1), Qt::UserRole + int(ItemRow::Quantity)).toInt(), 4);
    // Qt::DisplayRole lies below Qt::UserRole, where this model's roles begin, so it gives an
    // invalid value.
    EXPECT_FALSE(model.data(model.index(1), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(model.index(2), Qt::UserRole).isValid());
    EXPECT_EQ(model.indexOfKey(QStringLiteral("b")), 1);
    EXPECT_EQ(model.indexOfKey(QStringLiteral("z")), -1);
}

TEST(ListModel, ReportsCountChangesOnly)
{
    ListModel<ItemRow> model;
    int changes = 0;
    QObject::connect(&model, &KeyedListModel::countChanged, [&] { ++changes; });
    model.setRows(rows("a b"));
    // Order and a quantity change but there are still two rows, so the counter stays at 1.
    model.setRows(rows("b=2 a"));
    EXPECT_EQ(changes, 1);
    model.setRows(rows("a"));
    EXPECT_EQ(changes, 2);
}

TEST(ListModel, ANewSortOrderOfALongListResetsInsteadOfMovingEveryRow)
{
    QList<ItemRow> ascending;
    for (int index = 0; index < 15000; ++index)
        ascending.append(
            {.id = QString::number(index), .name = QStringLiteral("p"), .quantity = 1});
    // Same keys and values in reverse, so the order is the whole difference.
    QList<ItemRow> descending(ascending.crbegin(), ascending.crend());
    ListModel<ItemRow> model;
    model.setRows(ascending);
    ViewRecorder view(model);
    model.setRows(descending);
    EXPECT_EQ(view.events, QStringList{QStringLiteral("reset")});
    EXPECT_EQ(model.rows(), descending);
}

TEST(ListModel, RefreshingALongListWithTheSameRowsSignalsNothing)
{
    QList<ItemRow> products;
    for (int index = 0; index < 15000; ++index)
        products.append({.id = QString::number(index), .name = QStringLiteral("p"), .quantity = 1});
    ListModel<ItemRow> model;
    model.setRows(products);
    ViewRecorder view(model);
    model.setRows(products);
    // Quantity is left at its default of 0. The new row lands at 15000, just past the old last
    // row, 14999.
    products.append({.id = QStringLiteral("new"), .name = QStringLiteral("n")});
    products[7000].quantity = 3;
    model.setRows(products);
    // Two events in all: the equal list set first added none, and the change at row 7000 comes
    // before the insert further down.
    EXPECT_EQ(view.events, (QStringList{QStringLiteral("change 7000 quantity"),
                                        QStringLiteral("insert 15000-15000")}));
}

TEST(ListModel, RandomEditsKeepViewsInStep)
{
    // The fixed seed repeats the same edits on each run, so a failing round can be reproduced.
    QRandomGenerator random(12);
    ListModel<ItemRow> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ViewRecorder view(model);
    QList<ItemRow> list;
    int nextId = 0;
    for (int round = 0; round < 300; ++round) {
        QList<ItemRow> edited;
        for (const ItemRow &row : std::as_const(list)) {
            // Of twenty equally likely rolls, 0 drops the row, 1 raises its quantity, 2 adds a new
            // row after it, and the other seventeen keep it as it is.
            const int roll = random.bounded(20);
            if (roll == 0)
                continue; // removed
            ItemRow kept = row;
            if (roll == 1)
                kept.quantity += 1;
            edited.append(kept);
            if (roll == 2)
                edited.append({.id = QString::number(nextId++), .name = QStringLiteral("n")});
        }
        // Up to two swaps a round. The size test keeps them to lists with at least two rows, and
        // both picks may be the same row, which changes nothing.
        for (int swaps = random.bounded(3); swaps > 0 && edited.size() > 1; --swaps)
            edited.swapItemsAt(random.bounded(int(edited.size())),
                               random.bounded(int(edited.size())));
        // The list starts empty, and this lets it grow by a row a round until it has five. Ids
        // come from a counter that never goes back, so keys stay unique.
        if (edited.size() < 5)
            edited.append({.id = QString::number(nextId++), .name = QStringLiteral("n")});
        list = edited;
        model.setRows(list);
        // Stops at the first mismatch, because the copy carries a wrong row into the rounds after
        // it.
        ASSERT_EQ(view.shown(), texts(list)) << "round " << round;
    }
}
