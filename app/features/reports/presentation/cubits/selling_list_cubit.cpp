/*
 * Turns the user's choices of type, order, dates and search into a SellingListQuery and publishes
 * the loaded products as numbered cards. The filter setters copy the filters from the current
 * state, change their part and go through reloadWith to loadFirstPage; the search replaces only
 * the query's text. Pages are fetched by fetchPage through the loader given to PagedListing, and
 * each delivered state rebuilds the cards in m_cards. The calls meant for QML wrap the coroutines
 * in detachReported, since they cannot await them.
 */
#include "features/reports/presentation/cubits/selling_list_cubit.h"

#include "core/di/service_registry.h"
#include "core/network/failures.h"
#include "features/reports/domain/repositories/selling_list_repository.h"
#include "platform/state/enum_names.h"

namespace SellingListCubitDetail {

// Read in both directions: chooseSort looks up the value for a name and sortBy() the name for a
// value, so a new order needs its entry here to work from QML.
constexpr EnumNames::Table<SellingListSortBy, 8> sortNames = {{
    {SellingListSortBy::qtyDesc, "qtyDesc"},
    {SellingListSortBy::qtyAsc, "qtyAsc"},
    {SellingListSortBy::revenueDesc, "revenueDesc"},
    {SellingListSortBy::revenueAsc, "revenueAsc"},
    {SellingListSortBy::ordersDesc, "ordersDesc"},
    {SellingListSortBy::ordersAsc, "ordersAsc"},
    {SellingListSortBy::nameAsc, "nameAsc"},
    {SellingListSortBy::nameDesc, "nameDesc"},
}};

// `custom` is listed so that datePreset() can name it, although choosePreset does not accept it.
constexpr EnumNames::Table<SellingDatePreset, 8> presetNames = {{
    {SellingDatePreset::allTime, "allTime"},
    {SellingDatePreset::today, "today"},
    {SellingDatePreset::yesterday, "yesterday"},
    {SellingDatePreset::thisWeek, "thisWeek"},
    {SellingDatePreset::thisMonth, "thisMonth"},
    {SellingDatePreset::lastMonth, "lastMonth"},
    {SellingDatePreset::thisYear, "thisYear"},
    {SellingDatePreset::custom, "custom"},
}};

// The parameters are taken by value so that they live in the coroutine's frame; references to the
// calling lambda's arguments could dangle once the call is suspended.
QCoro::Task<ListPage<SellingListItem>> fetchPage(std::shared_ptr<SellingListRepository> repository,
                                                 SellingListQuery query, PageRequest request)
{
    auto call = repository->getSellingList(request.cursor, query.filters, query.search);
    const auto answer = co_await std::move(call);
    // The return type has room for a page only, so a failure leaves as an exception carrying the
    // service's message.
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    SellingListPage page = answer.rightValue();
    co_return ListPage<SellingListItem>{.rows = std::move(page.items),
                                        .hasMore = page.hasMore,
                                        .nextCursor = std::move(page.nextCursor),
                                        .total = page.totalCount};
}

} // namespace SellingListCubitDetail

SellingListCubit::SellingListCubit(QObject *parent)
    : SellingListCubit(sl<SellingListRepository>(), parent)
{
}

// The loader captures the shared pointer by value, which keeps the repository alive as long as the
// loader exists. The second function identifies a row by its productId.
SellingListCubit::SellingListCubit(std::shared_ptr<SellingListRepository> repository,
                                   QObject *parent)
    : PagedListing(
          SellingListState(),
          [repository](SellingListQuery query, PageRequest request) {
              return SellingListCubitDetail::fetchPage(repository, std::move(query),
                                                       std::move(request));
          },
          [](const SellingListItem &item) { return item.productId; }, parent)
    , m_cards(new ListModel<SellingListCardRow>(this))
    , m_search(new SearchTextCubit(this))
{
    m_cards->setPager(this);
    listen(this, [this](const SellingListState &delivered) {
        QList<SellingListCardRow> cards;
        cards.reserve(delivered.rows.size());
        // The cards are made from all rows in the state, not just the newest page, so the
        // numbering runs on: with 15 rows a page, the first row of the second page has index 15
        // and gets number 16.
        for (qsizetype i = 0; i < delivered.rows.size(); ++i)
            cards.append(SellingListCardRow::of(delivered.rows.at(i), static_cast<int>(i) + 1));
        m_cards->setRows(std::move(cards));
    });
    m_search->listen(this, [this](const SearchTextState &searched) {
        // Starts from the current query to keep the filters. Trimming makes "tea" and "tea " the
        // same query.
        SellingListQuery query = state().query;
        query.search = searched.query.trimmed();
        detachReported(setQuery(std::move(query)));
    });
}

SellingListCubit::~SellingListCubit() = default;

QCoro::Task<void> SellingListCubit::init(SellingListType type)
{
    SellingListFilters filters = state().query.filters;
    filters.type = type;
    // Set before the load, so that the first page already comes in ascending quantity and no
    // second load is needed.
    if (type == SellingListType::leastSelling)
        filters.sortBy = SellingListSortBy::qtyAsc;
    auto load = reloadWith(std::move(filters));
    co_await std::move(load);
}

QCoro::Task<void> SellingListCubit::refresh()
{
    auto load = reloadFirstPage(true);
    co_await std::move(load);
}

QCoro::Task<void> SellingListCubit::setSortBy(SellingListSortBy sortBy)
{
    SellingListFilters filters = state().query.filters;
    filters.sortBy = sortBy;
    auto load = reloadWith(std::move(filters));
    co_await std::move(load);
}

QCoro::Task<void> SellingListCubit::setDatePreset(SellingDatePreset preset)
{
    auto load = reloadWith(state().query.filters.withPreset(preset));
    co_await std::move(load);
}

QCoro::Task<void> SellingListCubit::setCustomDateRange(QDate from, QDate to)
{
    auto load = reloadWith(state().query.filters.withCustomDays(from, to));
    co_await std::move(load);
}

QCoro::Task<void> SellingListCubit::reloadWith(SellingListFilters filters)
{
    // Copying the current query keeps the applied search when a filter changes; only the filters
    // are replaced.
    SellingListQuery query = state().query;
    query.filters = std::move(filters);
    auto load = loadFirstPage(std::move(query));
    co_await std::move(load);
}

void SellingListCubit::start(const QString &listType)
{
    detachReported(init(sellingListTypeFromQuery(listType)));
}

void SellingListCubit::setListType(const QString &listType)
{
    // m_typeGiven lets the first assignment through even when it equals the field's initial value;
    // without it that assignment would return here and load nothing.
    if (m_typeGiven && listType == m_listType)
        return;
    // Both fields are set before the signal, so a handler reads the new type, and one that assigns
    // the same type again returns at the check above.
    m_typeGiven = true;
    m_listType = listType;
    emit listTypeChanged();
    start(listType);
}

void SellingListCubit::reload()
{
    detachReported(refresh());
}

void SellingListCubit::chooseSort(const QString &name)
{
    if (const auto sort = EnumNames::valueOf(SellingListCubitDetail::sortNames, name))
        detachReported(setSortBy(*sort));
}

void SellingListCubit::choosePreset(const QString &name)
{
    const auto preset = EnumNames::valueOf(SellingListCubitDetail::presetNames, name);
    // `custom` means nothing without its two days, so it is refused here and reached through
    // chooseRange instead.
    if (preset && *preset != SellingDatePreset::custom)
        detachReported(setDatePreset(*preset));
}

void SellingListCubit::chooseRange(DateRangeSelection *selection)
{
    // A range with only its first day picked has an invalid last(), so it must not reach the
    // filters.
    if (selection && selection->complete())
        detachReported(setCustomDateRange(selection->first(), selection->last()));
}

bool SellingListCubit::isTopList() const
{
    return state().query.filters.type == SellingListType::topSelling;
}

QString SellingListCubit::sortBy() const
{
    return EnumNames::nameOf(SellingListCubitDetail::sortNames, state().query.filters.sortBy);
}

QString SellingListCubit::datePreset() const
{
    return EnumNames::nameOf(SellingListCubitDetail::presetNames, state().query.filters.datePreset);
}

int SellingListCubit::totalCount() const
{
    // While rowsQuery differs from the query, the total at hand belongs to other filters or search
    // text, so 0 is given rather than a wrong count. A total that is not known also gives 0.
    return state().rowsQuery == state().query ? state().paging.total.value_or(0) : 0;
}
