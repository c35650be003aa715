#pragma once

#include "features/reports/domain/entities/selling_list.h"
#include "features/reports/presentation/widgets/date_range_selection.h"
#include "features/reports/presentation/widgets/selling_list_card_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/state/search_text_cubit.h"

#include <QDate>
#include <QtQml/qqmlregistration.h>
#include <memory>

class SellingListRepository;

// What the selling list asks for: the filters and the applied search text.
struct SellingListQuery
{
    SellingListFilters filters;
    QString search; // trimmed

    bool operator==(const SellingListQuery &) const = default;
};

using SellingListState = PagedListingState<SellingListItem, SellingListQuery>;

// The selling list of the active shop, 15 products a page: every new order, date range or
// applied search loads the first page again (the search 300 ms after the last keystroke); the
// list view asks for the next page. Only the newest load's answer is shown; a failed load with
// nothing to show is the error with Retry.
class SellingListCubit : public StateHolderBase(PagedListing<SellingListState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *items READ items CONSTANT) // SellingListCardRow
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(bool isTopList READ isTopList NOTIFY stateChanged)
    // The names of the order and the preset: "qtyDesc" …, "allTime" …
    Q_PROPERTY(QString sortBy READ sortBy NOTIFY stateChanged)
    Q_PROPERTY(QString datePreset READ datePreset NOTIFY stateChanged)
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    // The products of the query in all (0 until the service tells) and those loaded.
    Q_PROPERTY(int totalCount READ totalCount NOTIFY stateChanged)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY stateChanged)
    // The search as typed; the list follows its applied text.
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)
    // The list's type ("top" or "least"), bound by the page: its first page is asked for as the
    // page's bindings give the type, before the page's views and placeholders are made.
    Q_PROPERTY(QString listType READ listType WRITE setListType NOTIFY listTypeChanged)

public:
    // A repository from the registry.
    explicit SellingListCubit(QObject *parent = nullptr);
    explicit SellingListCubit(std::shared_ptr<SellingListRepository> repository,
                              QObject *parent = nullptr);
    ~SellingListCubit() override;

    // The list of that type ("top" or "least"; see sellingListTypeFromQuery), first page. The
    // least list starts with the lowest quantities.
    QCoro::Task<void> init(SellingListType type);
    QCoro::Task<void> refresh();
    QCoro::Task<void> setSortBy(SellingListSortBy sortBy);
    QCoro::Task<void> setDatePreset(SellingDatePreset preset);
    // The days from `from` to `to`, both whole, in local time.
    QCoro::Task<void> setCustomDateRange(QDate from, QDate to);

    Q_INVOKABLE void start(const QString &listType);
    Q_INVOKABLE void reload();
    // By name; unknown names change nothing.
    Q_INVOKABLE void chooseSort(const QString &name);
    Q_INVOKABLE void choosePreset(const QString &name);
    // The range the picker chose, when it is complete.
    Q_INVOKABLE void chooseRange(DateRangeSelection *selection);

    ListModel<SellingListCardRow> *items() const { return m_cards; }
    bool isTopList() const;
    QString sortBy() const;
    QString datePreset() const;
    int totalCount() const;
    int loadedCount() const { return static_cast<int>(state().rows.size()); }
    SearchTextCubit *search() const { return m_search; }
    QString listType() const { return m_listType; }
    // Starts the list the first time and whenever the type changes.
    void setListType(const QString &listType);

signals:
    void listTypeChanged();

private:
    QCoro::Task<void> reloadWith(SellingListFilters filters);

    ListModel<SellingListCardRow> *m_cards = nullptr;
    SearchTextCubit *m_search = nullptr;
    QString m_listType;
    bool m_typeGiven = false;
};
