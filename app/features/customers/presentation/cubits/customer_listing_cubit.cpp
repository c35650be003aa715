#include "features/customers/presentation/cubits/customer_listing_cubit.h"

#include "core/network/failures.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/customers/domain/repositories/customers_repository.h"
#include "features/customers/presentation/cubits/customer_filters_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

namespace customer_listing_detail {
QCoro::Task<ListPage<Customer>> fetchPage(std::shared_ptr<CustomersRepository> repository,
                                          CustomerListQuery query, PageRequest request)
{
    auto call = repository->getCustomers(request.cursor, query.filters, query.search);
    const auto answer = co_await std::move(call);
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    const PaginatedCustomers &page = answer.rightValue();
    co_return ListPage<Customer>{
        .rows = page.data, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}
} // namespace customer_listing_detail

CustomerListingCubit::CustomerListingCubit(CustomerFiltersCubit *filters, SearchTextCubit *search,
                                           std::shared_ptr<CustomersRepository> repository,
                                           QObject *parent)
    : PagedListing(
          CustomerListingState(),
          [repository](CustomerListQuery query, PageRequest request) {
              return customer_listing_detail::fetchPage(repository, std::move(query),
                                                        std::move(request));
          },
          [](const Customer &customer) { return customer.id; }, parent)
    , m_filters(filters)
    , m_search(search)
    , m_repository(std::move(repository))
    , m_cards(new ListModel<CustomerCardRow>(this))
{
    m_cards->setPager(this);
    m_subscriptions.append(filters->listen(
        this, [this](const CustomerFilters &) { detach(setQuery(currentQuery())); }));
    // A new search text is asked for at once; the search holder's other changes ask nothing.
    m_subscriptions.append(search->listen(this, [this](const SearchTextState &searched) {
        if (searched.query != state().query.search)
            detach(setQuery(currentQuery()));
    }));
    m_subscriptions.append(connect(&CustomerBookChanges::instance(), &CustomerBookChanges::changed,
                                   this, [this] { detach(refresh()); }));
    listen(this, [this](const CustomerListingState &delivered) {
        QList<CustomerCardRow> cards;
        cards.reserve(delivered.rows.size());
        for (const Customer &customer : delivered.rows)
            cards.append(CustomerCardRow::of(customer));
        m_cards->setRows(std::move(cards));
    });
    connect(this, &CubitBase::closedChanged, this, &CustomerListingCubit::stopFollowing);
}

CustomerListingCubit::~CustomerListingCubit() = default;

void CustomerListingCubit::stopFollowing()
{
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
}

QCoro::Task<void> CustomerListingCubit::loadInitialData()
{
    auto load = loadSummaryAndFirstPage(false);
    co_await std::move(load);
}

QCoro::Task<void> CustomerListingCubit::refresh()
{
    auto load = loadSummaryAndFirstPage(true);
    co_await std::move(load);
}

void CustomerListingCubit::reload()
{
    detach(refresh());
}

QCoro::Task<void> CustomerListingCubit::loadSummaryAndFirstPage(bool refresh)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    // The counts are asked for once the first page has answered: the service may answer one
    // request at a time, and the rows are what the screen waits for.
    auto firstPage = loadFirstPage(currentQuery(), refresh);
    co_await std::move(firstPage);
    if (!alive)
        co_return;
    auto summaryCall = repository->getCustomerSummary();
    const auto summary = co_await std::move(summaryCall);
    // A failed summary keeps the figures shown; the list says for itself whether it loaded.
    if (alive && summary.isRight()) {
        CustomerListingState next = state();
        next.summary = summary.rightValue();
        emitState(std::move(next));
    }
}

CustomerListQuery CustomerListingCubit::currentQuery() const
{
    return {.filters = m_filters ? m_filters->state() : CustomerFilters(),
            .search = m_search ? m_search->state().query : QString()};
}

QString CustomerListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, QStringLiteral("Failed to load customers"));
}
