#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Loads a list's next rows when its view asks (see KeyedListModel::setPager).
class ListPager
{
public:
    virtual ~ListPager() = default;
    virtual bool canFetchMore() const = 0;
    virtual void fetchMore() = 0;
};

// The untyped half of every list a state holder shows in QML (see ListModel<Row>): the rows'
// keys, the role names and the difference between the shown list and the next one.
//
// Contract:
// - each row has a key (a QString) that names it across lists; keys are unique in a list;
// - applying a list changes the model by the smallest steps views understand: rows whose key
//   went away are removed, new keys are inserted, rows that changed place are moved, and a row
//   whose values changed gets one dataChanged() naming only the roles that changed;
// - applying an equal list emits nothing, so views keep their delegates and scroll position;
//   appending a page only inserts at the end;
// - the work is O(n log n) in the list's length plus O(n) per step (a run of removed or inserted
//   rows, or one moved row); a list with repeated keys, or one that needs more than maxSteps
//   steps (a new sort order, a different list), resets the model instead.
// - with a pager set, views page the list themselves: a ListView or GridView asks for more rows
//   (canFetchMore/fetchMore) as it makes the delegate of the last row, so a list pages as it is
//   scrolled and a short first page is topped up. A view that reuses its delegates (reuseItems)
//   fills the last row from a pooled delegate, and Qt asks for nothing then: so the model also
//   asks its pager, once the events in hand are handled, when the last row's values are read.
//   A view asks only as it makes or fills a delegate: when an applied list ends at or before the
//   furthest row the view has read (a refresh or a search answered fewer rows, or the rows shown
//   while the view's ask was refused or its page dropped), the model asks on its behalf, once
//   until the view reads that far again.
//   A Repeater makes every delegate at once and would load every page: paged lists are shown
//   in a ListView or GridView.
// - when the language shown changes (ShownTexts), every row is told changed in every role, so
//   the texts a row builds from the text table are read again in the new language.
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists come from their state holders")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Above this many steps the model resets instead.
    static constexpr qsizetype maxSteps = 256;

    ~KeyedListModel() override;

    int count() const { return int(m_keys.size()); }
    // The row of `key`, -1 when no row has it. Linear.
    Q_INVOKABLE int indexOfKey(const QString &key) const;

    // Lets `pager` load more rows on the view's demand; the pager outlives the model (a holder
    // and the model it owns) or is set back to null.
    void setPager(ListPager *pager) { m_pager = pager; }
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    // `roles` are the role names in the order of the row type's role numbers.
    KeyedListModel(QList<QByteArray> roles, QObject *parent);

    int roleCount() const { return int(m_roles.size()); }

    // Takes the next list's keys and applies the difference through the hooks below, each
    // called between the matching begin/end signals.
    void applyKeys(QList<QString> nextKeys);

    // The value of role number `role` (0-based) of the shown row.
    virtual QVariant roleValue(int row, int role) const = 0;
    virtual void removeShown(int first, int count) = 0;
    virtual void moveShown(int from, int to) = 0;
    // Inserts `count` rows of the next list, starting at `nextIndex`, at `row`.
    virtual void insertShown(int row, int nextIndex, int count) = 0;
    // Replaces the shown row by the next list's row; answers the role numbers that changed.
    virtual QList<int> updateShown(int row, int nextIndex) = 0;
    // Replaces every shown row by the next list.
    virtual void replaceShown() = 0;

private:
    struct Plan;
    void reset(QList<QString> nextKeys);
    void removeGone(const QHash<QString, int> &nextIndex);
    void moveKept(const Plan &plan);
    void insertAndUpdate(const QList<QString> &nextKeys);
    // Asks the pager for more rows after the events in hand, once however often it is called;
    // false when the pager has none to give now.
    bool requestMoreRows() const;

    QList<QByteArray> m_roles;
    QList<QString> m_keys; // the shown rows' keys, in order
    ListPager *m_pager = nullptr;
    mutable bool m_moreRequested = false;
    // The furthest row the view has read since the model last asked on its behalf; -1 for none.
    mutable int m_furthestRowRead = -1;
};
