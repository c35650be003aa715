/*
 * Feeds an order list, read page by page for a chosen status, together with a few summary figures.
 * The fetcher given to the paging base turns a repository answer into a page or an exception, and
 * a delivered state is turned into rows for the list model. First load, refresh and the signal
 * that orders changed meet in one coroutine, which loads the first page and then the summary. The
 * shown texts are worked out from the current state when they are read.
 */
#include "features/purchases/presentation/cubits/purchase_orders_listing_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "features/purchases/domain/purchasing_changes.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "platform/async/detach.h"

namespace purchase_orders_listing_detail {
// A free coroutine with its parameters by value: its frame holds its own share of the repository,
// so a request under way does not depend on the listing still existing.
QCoro::Task<ListPage<PurchaseOrder>> fetchPage(std::shared_ptr<PurchasesRepository> repository,
                                               PurchaseOrderStatus status, PageRequest request)
{
    auto call = repository->getPurchaseOrders(request.cursor, status);
    const auto answer = co_await std::move(call);
    // The page type has room for rows and a cursor but none for an error, so a failed answer
    // leaves as an exception that already carries the text to show.
    if (answer.isLeft())
        throw ServerException(PurchaseTexts::shownMessage(answer.leftValue().message));
    const PaginatedPurchaseOrders &page = answer.rightValue();
    co_return ListPage<PurchaseOrder>{
        .rows = page.data, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}
} // namespace purchase_orders_listing_detail

// The fetcher copies the shared pointer because it outlives the constructor's parameter, and
// because the base is initialised before that parameter is moved into m_repository.
PurchaseOrdersListingCubit::PurchaseOrdersListingCubit(
    std::shared_ptr<PurchasesRepository> repository, QObject *parent)
    : PagedListing(
          PurchaseOrdersListingState(),
          [repository](PurchaseOrderStatus status, PageRequest request) {
              return purchase_orders_listing_detail::fetchPage(repository, status,
                                                               std::move(request));
          },
          [](const PurchaseOrder &order) { return order.id; }, parent)
    , m_repository(std::move(repository))
    , m_rows(new ListModel<PurchaseOrderRow>(this))
{
    m_rows->setPager(this);
    // Rows are rebuilt from the whole delivered list, also when just the summary changed, so the
    // model holds no order that the state lacks.
    listen(this, [this](const PurchaseOrdersListingState &delivered) {
        QList<PurchaseOrderRow> rows;
        rows.reserve(delivered.rows.size());
        for (const PurchaseOrder &order : delivered.rows)
            rows.append(PurchaseOrderRow::of(order));
        m_rows->setRows(std::move(rows));
    });
    // Passing this as the context lets Qt drop the connection when the listing is destroyed.
    connect(&PurchasingChanges::instance(), &PurchasingChanges::ordersChanged, this,
            [this] { detach(refresh()); });
}

PurchaseOrdersListingCubit::~PurchaseOrdersListingCubit() = default;

QCoro::Task<void> PurchaseOrdersListingCubit::loadInitialData()
{
    auto load = loadSummaryAndFirstPage(false);
    co_await std::move(load);
}

QCoro::Task<void> PurchaseOrdersListingCubit::refresh()
{
    auto load = loadSummaryAndFirstPage(true);
    co_await std::move(load);
}

void PurchaseOrdersListingCubit::reload()
{
    detach(refresh());
}

void PurchaseOrdersListingCubit::setStatusFilter(int status)
{
    // Relies on the enum numbering, with all lowest and cancelled highest: -1 or 5 is dropped
    // before the cast. A status added outside that range would be ignored here.
    if (status < int(PurchaseOrderStatus::all) || status > int(PurchaseOrderStatus::cancelled))
        return;
    detach(setQuery(PurchaseOrderStatus(status)));
}

QCoro::Task<void> PurchaseOrdersListingCubit::loadSummaryAndFirstPage(bool refresh)
{
    const Guard alive = guard();
    // A local share keeps the repository alive across the second wait, even if the listing goes
    // meanwhile.
    const auto repository = m_repository;
    // The counts are asked for once the first page has answered: the service may answer one
    // request at a time, and the rows are what the screen waits for.
    auto firstPage = reloadFirstPage(refresh);
    co_await std::move(firstPage);
    if (!alive)
        co_return;
    auto summaryCall = repository->getPurchaseSummary();
    const auto summary = co_await std::move(summaryCall);
    // A failed summary keeps the figures shown; the list says for itself whether it loaded.
    if (alive && summary.isRight()) {
        // Starts from the state as it is now, not from one taken before the wait, so rows or a
        // filter that changed meanwhile are not overwritten.
        PurchaseOrdersListingState next = state();
        next.summary = summary.rightValue();
        emitState(std::move(next));
    }
}

QString PurchaseOrdersListingCubit::showingText() const
{
    return AppLocalizations::countText(state().rows.size(),
                                       QStringLiteral("purchases_showing_count_one"),
                                       QStringLiteral("purchases_showing_count"));
}

// The member pointer picks which count to read, so the four figures share one rule for a summary
// that is not there.
QString PurchaseOrdersListingCubit::figure(qint64 PurchaseSummary::*count) const
{
    return state().summary ? QString::number((*state().summary).*count) : QStringLiteral("--");
}

QString PurchaseOrdersListingCubit::totalOrdersText() const
{
    return figure(&PurchaseSummary::totalOrders);
}

QString PurchaseOrdersListingCubit::receivedOrdersText() const
{
    // The figure shown as received is the summary's deliveredOrders count.
    return figure(&PurchaseSummary::deliveredOrders);
}

QString PurchaseOrdersListingCubit::pendingOrdersText() const
{
    return figure(&PurchaseSummary::pendingOrders);
}

QString PurchaseOrdersListingCubit::cancelledOrdersText() const
{
    return figure(&PurchaseSummary::cancelledOrders);
}

QString PurchaseOrdersListingCubit::headerLine() const
{
    if (!state().summary)
        return AppLocalizations::tr(QStringLiteral("purchases_subtitle"));
    return QString::number(state().summary->totalOrders) + u' ' +
           AppLocalizations::tr(QStringLiteral("purchases_tab_orders")).toLower() +
           QStringLiteral(" • ") + QString::number(state().summary->pendingOrders) + u' ' +
           AppLocalizations::tr(QStringLiteral("purchases_summary_pending")).toLower();
}

QString PurchaseOrdersListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, AppLocalizations::tr(QStringLiteral("purchases_load_error")));
}
