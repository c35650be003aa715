/*
 * Turns the shown keys into the next list's by removals, then moves, then a pass that inserts and
 * updates. applyKeys() plans first without touching the model, and resets instead when a key
 * repeats or the plan has too many steps. Each pass relies on the one before: moves see only kept
 * rows, and the last pass finds those already in the next list's order. The keys and the
 * subclass's rows change together between the same begin and end signals. Reading the last row, or
 * applying a list that ends too early, queues a request to the pager.
 */
#include "platform/state/keyed_list_model.h"

#include "platform/state/shown_texts.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace keyed_list_detail {
// Marks the entries of `sequence` that form one longest increasing subsequence (O(n log n)).
QList<bool> longestIncreasingRun(const QList<int> &sequence)
{
    // For 2, 0, 1 the tails go from [0] to [1] to [1, 2], as indexes; walking back from index 2
    // through `previous` marks entries 1 and 2, the run 0, 1.
    QList<int> tailIndex;                     // per run length: index of its smallest tail
    QList<int> previous(sequence.size(), -1); // per entry: the entry before it in its run
    for (int index = 0; index < sequence.size(); ++index) {
        const auto place = std::lower_bound(
            tailIndex.begin(), tailIndex.end(), sequence.at(index),
            [&sequence](int tail, int value) { return sequence.at(tail) < value; });
        const auto length = place - tailIndex.begin();
        if (length > 0)
            previous[index] = tailIndex.at(length - 1);
        if (place == tailIndex.end())
            tailIndex.append(index);
        else
            *place = index;
    }
    QList<bool> inRun(sequence.size(), false);
    for (int index = tailIndex.isEmpty() ? -1 : tailIndex.last(); index >= 0;
         index = previous.at(index))
        inRun[index] = true;
    return inRun;
}

// The keys that map to the next list, in shown order, with their index in the next list.
struct Kept
{
    QList<QString> keys;
    QList<int> nextIndex;
};
} // namespace keyed_list_detail

// The moves that bring the kept rows into the next list's order: each mover goes right after
// its predecessor among the kept rows of the next list (none: to the top), in next-list order.
struct KeyedListModel::Plan
{
    struct Move
    {
        QString key;
        std::optional<QString> after;
    };
    QList<Move> moves;
    // Removed runs, inserted runs and single moves together, held against maxSteps.
    qsizetype steps = 0;
};

KeyedListModel::KeyedListModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles))
{
    connect(&ShownTexts::instance(), &ShownTexts::languageChanged, this, [this] {
        // Naming no roles means that all of them changed; an empty list has no first and last
        // index to name.
        if (count() > 0)
            emit dataChanged(index(0), index(count() - 1));
    });
}

KeyedListModel::~KeyedListModel() = default;

int KeyedListModel::indexOfKey(const QString &key) const
{
    return int(m_keys.indexOf(key));
}

bool KeyedListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_pager && m_pager->canFetchMore();
}

void KeyedListModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_pager->fetchMore();
}

int KeyedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant KeyedListModel::data(const QModelIndex &index, int role) const
{
    const int roleNumber = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        roleNumber < 0 || roleNumber >= roleCount())
        return {};
    // Noted for applyKeys(), which compares it with the end of the next applied list.
    m_furthestRowRead = std::max(m_furthestRowRead, index.row());
    if (index.row() == count() - 1)
        requestMoreRows();
    return roleValue(index.row(), roleNumber);
}

bool KeyedListModel::requestMoreRows() const
{
    if (m_moreRequested)
        return true;
    if (!m_pager || !m_pager->canFetchMore())
        return false;
    m_moreRequested = true;
    auto *self = const_cast<KeyedListModel *>(this);
    // Queued because callers are in the middle of data() or applyKeys(), where a pager that
    // changed the rows at once would re-enter the model. With the model as context, the call is
    // dropped if the model is destroyed first.
    QMetaObject::invokeMethod(
        self,
        [self] {
            // Cleared before the fetch, so that a read during it can queue another request;
            // fetchMore() asks the pager again whether it still has rows.
            self->m_moreRequested = false;
            self->fetchMore({});
        },
        Qt::QueuedConnection);
    return true;
}

QHash<int, QByteArray> KeyedListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int role = 0; role < roleCount(); ++role)
        names.insert(Qt::UserRole + role, m_roles.at(role));
    return names;
}

void KeyedListModel::applyKeys(QList<QString> nextKeys)
{
    namespace d = keyed_list_detail;
    const int countBefore = count();
    QHash<QString, int> nextIndex;
    nextIndex.reserve(nextKeys.size());
    for (int index = 0; index < nextKeys.size(); ++index) {
        // The difference needs one place per key, so a repeated key ends it before anything has
        // changed.
        if (nextIndex.contains(nextKeys.at(index))) {
            reset(std::move(nextKeys));
            return;
        }
        nextIndex.insert(nextKeys.at(index), index);
    }

    Plan plan;
    d::Kept kept;
    // Neighbouring gone rows leave in one removal and count once: a, x, y, b, z becoming a, b
    // takes two steps.
    bool inGoneRun = false;
    for (const QString &key : std::as_const(m_keys)) {
        const auto found = nextIndex.constFind(key);
        const bool gone = found == nextIndex.constEnd();
        if (gone && !inGoneRun)
            ++plan.steps;
        inGoneRun = gone;
        if (!gone) {
            kept.keys.append(key);
            kept.nextIndex.append(*found);
        }
    }
    const QSet<QString> keptKeys(kept.keys.cbegin(), kept.keys.cend());
    bool inNewRun = false;
    std::optional<QString> lastKept;
    QList<std::optional<QString>> keptBefore(nextKeys.size()); // per next row: the kept key before
    for (int index = 0; index < nextKeys.size(); ++index) {
        const bool isNew = !keptKeys.contains(nextKeys.at(index));
        if (isNew && !inNewRun)
            ++plan.steps;
        inNewRun = isNew;
        // Stored before lastKept moves on, so a kept row gets its predecessor and not itself.
        keptBefore[index] = lastKept;
        if (!isNew)
            lastKept = nextKeys.at(index);
    }
    // Rows in the longest run stay put, which leaves the fewest moves. Shown a, b, c and next c,
    // a, b give 1, 2, 0: a and b stay, and only c moves, to the top.
    const QList<bool> stays = d::longestIncreasingRun(kept.nextIndex);
    QList<int> movers;
    for (int index = 0; index < kept.keys.size(); ++index) {
        if (!stays.at(index))
            movers.append(kept.nextIndex.at(index));
    }
    plan.steps += movers.size();
    if (plan.steps > maxSteps) {
        reset(std::move(nextKeys));
        return;
    }
    // In next-list order, the row each mover goes after is either one that stays or a mover
    // already placed.
    std::sort(movers.begin(), movers.end());
    for (int moverNextIndex : std::as_const(movers))
        plan.moves.append(
            {.key = nextKeys.at(moverNextIndex), .after = keptBefore.at(moverNextIndex)});

    removeGone(nextIndex);
    moveKept(plan);
    insertAndUpdate(nextKeys);
    if (count() != countBefore)
        emit countChanged();
    // The view already has delegates this far and may not ask by itself: with row 19 read and 10
    // rows left, 9 <= 19 asks for it. The mark is dropped only when a request is queued, so a
    // refusal is tried again at the next list.
    if (!m_keys.isEmpty() && count() - 1 <= m_furthestRowRead && requestMoreRows())
        m_furthestRowRead = -1;
}

void KeyedListModel::reset(QList<QString> nextKeys)
{
    const int countBefore = count();
    beginResetModel();
    // Cleared before endResetModel(), so rows the view reads in answer to the reset count anew.
    m_furthestRowRead = -1;
    m_keys = std::move(nextKeys);
    replaceShown();
    endResetModel();
    if (count() != countBefore)
        emit countChanged();
}

void KeyedListModel::removeGone(const QHash<QString, int> &nextIndex)
{
    // From the bottom up, so a removal does not shift the rows still to be looked at.
    int row = count() - 1;
    while (row >= 0) {
        if (nextIndex.contains(m_keys.at(row))) {
            --row;
            continue;
        }
        const int last = row;
        while (row > 0 && !nextIndex.contains(m_keys.at(row - 1)))
            --row;
        const int first = row;
        beginRemoveRows({}, first, last);
        m_keys.remove(first, last - first + 1);
        removeShown(first, last - first + 1);
        endRemoveRows();
        --row;
    }
}

void KeyedListModel::moveKept(const Plan &plan)
{
    for (const Plan::Move &move : plan.moves) {
        const int from = int(m_keys.indexOf(move.key));
        const int anchor = move.after ? int(m_keys.indexOf(*move.after)) : -1;
        // Before the move, the row goes in front of the row now at `destination`.
        const int destination = anchor + 1;
        // The row is already in place, and beginMoveRows() refuses both of these destinations.
        if (destination == from || destination == from + 1)
            continue;
        // beginMoveRows() counts the destination with the row still in the list, the lists' move()
        // with it taken out: row 1 going behind row 3 has destination 4 but ends at 3.
        const int to = from < destination ? destination - 1 : destination;
        beginMoveRows({}, from, from, {}, destination);
        m_keys.move(from, to);
        moveShown(from, to);
        endMoveRows();
    }
}

void KeyedListModel::insertAndUpdate(const QList<QString> &nextKeys)
{
    int row = 0;
    const int total = int(nextKeys.size());
    while (row < total) {
        if (row < count() && m_keys.at(row) == nextKeys.at(row)) {
            const QList<int> changed = updateShown(row, row);
            if (!changed.isEmpty()) {
                QList<int> roles;
                roles.reserve(changed.size());
                for (int role : changed)
                    roles.append(Qt::UserRole + role);
                const QModelIndex at = index(row);
                emit dataChanged(at, at, roles);
            }
            ++row;
            continue;
        }
        int end = row + 1;
        // The new run ends where the next list reaches the key shown at `row`, or at its end when
        // no shown row is left. Shown a, b and next a, x, y, b insert rows 1 to 2.
        while (end < total && (row >= count() || m_keys.at(row) != nextKeys.at(end)))
            ++end;
        beginInsertRows({}, row, end - 1);
        m_keys.insert(row, end - row, QString());
        std::copy(nextKeys.cbegin() + row, nextKeys.cbegin() + end, m_keys.begin() + row);
        // Everything above `row` already matches the next list, so the same number serves as the
        // index in both.
        insertShown(row, row, end - row);
        endInsertRows();
        row = end;
    }
}
