#include "features/invoices/presentation/cubits/invoice_listing_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "features/invoices/domain/repositories/invoices_repository.h"
#include "features/invoices/presentation/cubits/invoice_filters_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

namespace invoice_listing_detail {
QCoro::Task<ListPage<Invoice>> fetchPage(std::shared_ptr<InvoicesRepository> repository,
                                         InvoiceListQuery query, PageRequest request)
{
    auto call = repository->getInvoices(request.cursor, query.filters, query.search);
    const auto answer = co_await std::move(call);
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    const PaginatedInvoices &page = answer.rightValue();
    co_return ListPage<Invoice>{
        .rows = page.data, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}
} // namespace invoice_listing_detail

InvoiceListingCubit::InvoiceListingCubit(InvoiceFiltersCubit *filters, SearchTextCubit *search,
                                         std::shared_ptr<InvoicesRepository> repository,
                                         QObject *parent)
    : PagedListing(
          InvoiceListingState(),
          [repository](InvoiceListQuery query, PageRequest request) {
              return invoice_listing_detail::fetchPage(repository, std::move(query),
                                                       std::move(request));
          },
          [](const Invoice &invoice) { return invoice.id; }, parent)
    , m_filters(filters)
    , m_search(search)
    , m_repository(std::move(repository))
    , m_cards(new ListModel<InvoiceCardRow>(this))
{
    m_cards->setPager(this);
    m_subscriptions.append(filters->listen(
        this, [this](const InvoiceFilters &) { detach(setQuery(currentQuery())); }));
    // A new search text is asked for at once; the search holder's other changes ask nothing.
    m_subscriptions.append(search->listen(this, [this](const SearchTextState &searched) {
        if (searched.query != state().query.search)
            detach(setQuery(currentQuery()));
    }));
    listen(this, [this](const InvoiceListingState &delivered) {
        QList<InvoiceCardRow> cards;
        cards.reserve(delivered.rows.size());
        for (const Invoice &invoice : delivered.rows)
            cards.append(InvoiceCardRow::of(invoice));
        m_cards->setRows(std::move(cards));
    });
    connect(this, &CubitBase::closedChanged, this, &InvoiceListingCubit::stopFollowing);
}

InvoiceListingCubit::~InvoiceListingCubit() = default;

void InvoiceListingCubit::stopFollowing()
{
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
}

QCoro::Task<void> InvoiceListingCubit::loadInitialData()
{
    auto load = loadSummaryAndFirstPage(false);
    co_await std::move(load);
}

QCoro::Task<void> InvoiceListingCubit::refresh()
{
    auto load = loadSummaryAndFirstPage(true);
    co_await std::move(load);
}

void InvoiceListingCubit::reload()
{
    detach(refresh());
}

QCoro::Task<void> InvoiceListingCubit::loadSummaryAndFirstPage(bool refresh)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    // The counts are asked for once the first page has answered: the service may answer one
    // request at a time, and the rows are what the screen waits for.
    auto firstPage = loadFirstPage(currentQuery(), refresh);
    co_await std::move(firstPage);
    if (!alive)
        co_return;
    auto summaryCall = repository->getInvoiceSummary();
    const auto summary = co_await std::move(summaryCall);
    // A failed summary keeps the figures shown; the list says for itself whether it loaded.
    if (alive && summary.isRight()) {
        InvoiceListingState next = state();
        next.summary = summary.rightValue();
        emitState(std::move(next));
    }
}

InvoiceListQuery InvoiceListingCubit::currentQuery() const
{
    return {.filters = m_filters ? m_filters->state() : InvoiceFilters(),
            .search = m_search ? m_search->state().query : QString()};
}

QString InvoiceListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, AppLocalizations::tr(QStringLiteral("error_loading_invoices")));
}
