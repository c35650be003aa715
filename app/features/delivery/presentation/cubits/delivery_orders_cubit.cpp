/*
 * Keeps a paged list of the active shop's delivery orders, together with the counts for the chosen
 * order type. The query in the state combines order type, filter and search; changing one of them
 * starts a new first page, whose rows the paging base fetches through fetchPage(). Full loads then
 * ask for the counts, while a new filter or search goes through setQuery() alone. Announced order
 * changes refresh the list, including those made by its own deliver action, and the subscriptions
 * end when the cubit closes.
 */
#include "features/delivery/presentation/cubits/delivery_orders_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/storage/auth_local_provider.h"
#include "core/sync/delivery_order_changes.h"
#include "features/delivery/presentation/cubits/delivery_texts.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

// Gives the word sent to the service. The switch has no default, so a compiler can warn about an
// enumerator left out; a value without a case is sent as "ALL".
QString deliveryFilterWord(DeliveryOrderFilter filter)
{
    switch (filter) {
    case DeliveryOrderFilter::pending:
        return QStringLiteral("PENDING");
    case DeliveryOrderFilter::delivered:
        return QStringLiteral("DELIVERED");
    case DeliveryOrderFilter::cancelled:
        return QStringLiteral("CANCELLED");
    case DeliveryOrderFilter::returned:
        return QStringLiteral("RETURNED");
    case DeliveryOrderFilter::all:
        break;
    }
    return QStringLiteral("ALL");
}

namespace delivery_orders_detail {

// Everything is taken by value, because the coroutine's frame must own it while waiting. The shop
// is read anew for each page, and a missing one throws before a request is made.
QCoro::Task<ListPage<DeliveryOrder>> fetchPage(std::shared_ptr<PosRepository> repository,
                                               std::shared_ptr<AuthLocalProvider> session,
                                               DeliveryOrdersQuery query, PageRequest request)
{
    const qint64 shopId = deliveryShopIdOrThrow(session->activeShopId());
    auto call = repository->getDeliveryOrders(
        query.orderType, shopId, deliveryFilterWord(query.filter), query.search, request.page);
    const Either<Failure, PaginatedDeliveryOrders> answer = co_await std::move(call);
    // The paging base expects rows or an exception, so a failure is rethrown here with its
    // message.
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    const PaginatedDeliveryOrders &page = answer.rightValue();
    co_return ListPage<DeliveryOrder>{.rows = page.orders, .hasMore = page.hasMore};
}

} // namespace delivery_orders_detail

DeliveryOrdersCubit::DeliveryOrdersCubit(SearchTextCubit *search,
                                         std::shared_ptr<PosRepository> repository,
                                         std::shared_ptr<AuthLocalProvider> session,
                                         QObject *parent)
    : PagedListing(
          DeliveryOrdersState(),
          [repository, session](DeliveryOrdersQuery query, PageRequest request) {
              // The lambda copies both pointers while the base is being built, which happens
              // before the member initializers below move from them. Holding copies also frees the
              // fetch from relying on this object.
              return delivery_orders_detail::fetchPage(repository, session, std::move(query),
                                                       std::move(request));
          },
          [](const DeliveryOrder &order) { return order.id; }, parent)
    , m_search(search)
    , m_repository(std::move(repository))
    , m_session(std::move(session))
    , m_cards(new ListModel<DeliveryOrderRow>(this))
{
    m_cards->setPager(this);
    m_subscriptions.append(search->listen(this, [this](const SearchTextState &searched) {
        // The search cubit may deliver a state whose query is the one already listed; comparing
        // first avoids loading the same page again.
        if (searched.query != state().query.search) {
            DeliveryOrdersQuery query = state().query;
            query.search = searched.query;
            detach(setQuery(std::move(query)));
        }
    }));
    // This is also how the list reloads after its own delivery: markDeliveredNow() only announces.
    m_subscriptions.append(connect(&DeliveryOrderChanges::instance(),
                                   &DeliveryOrderChanges::changed, this,
                                   [this] { detach(refresh()); }));
    listen(this, [this](const DeliveryOrdersState &delivered) {
        m_cards->setRows(rowsOf<DeliveryOrderRow>(delivered.rows));
    });
    // Closing can come well before destruction, so the outside subscriptions are dropped at that
    // moment.
    connect(this, &CubitBase::closedChanged, this, &DeliveryOrdersCubit::stopFollowing);
}

DeliveryOrdersCubit::~DeliveryOrdersCubit() = default;

void DeliveryOrdersCubit::stopFollowing()
{
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    // Emptying the list makes a second call do nothing.
    m_subscriptions.clear();
}

QCoro::Task<void> DeliveryOrdersCubit::loadInitialData()
{
    auto load = loadSummaryAndFirstPage(state().query, false);
    co_await std::move(load);
}

QCoro::Task<void> DeliveryOrdersCubit::refresh()
{
    auto load = loadSummaryAndFirstPage(state().query, true);
    co_await std::move(load);
}

void DeliveryOrdersCubit::reload()
{
    detach(refresh());
}

void DeliveryOrdersCubit::setFilter(int filter)
{
    // The number comes in unchecked, so values outside the enum are ignored before the cast. The
    // upper bound relies on `returned` being the last enumerator; one added after it would be
    // refused.
    if (filter < 0 || filter > static_cast<int>(DeliveryOrderFilter::returned))
        return;
    DeliveryOrdersQuery query = state().query;
    query.filter = static_cast<DeliveryOrderFilter>(filter);
    detach(setQuery(std::move(query)));
}

void DeliveryOrdersCubit::setOrderType(const QString &orderType)
{
    if (orderType == state().query.orderType)
        return;
    DeliveryOrdersQuery query = state().query;
    query.orderType = orderType;
    // A new type starts unfiltered, so a filter chosen for the old type does not carry over. The
    // search text is kept.
    query.filter = DeliveryOrderFilter::all;
    DeliveryOrdersState next = state();
    // The counts belong to the old type and are cleared at once, since the new ones arrive only
    // after the first page.
    next.summary.reset();
    emitState(std::move(next));
    detach(loadSummaryAndFirstPage(std::move(query), false));
}

QCoro::Task<void> DeliveryOrdersCubit::loadSummaryAndFirstPage(DeliveryOrdersQuery query,
                                                               bool refresh)
{
    // The counts are asked for once the first page has answered: the service may answer one
    // request at a time, and the rows are what the screen waits for.
    const Guard alive = guard();
    // Noted before the load starts, so followActiveShop() does not load the same shop again while
    // this one is still running.
    m_listedShop = m_session->activeShopId();
    // Copied first because the query is moved into the page load on the next line.
    const QString orderType = query.orderType;
    auto firstPage = loadFirstPage(std::move(query), refresh);
    co_await std::move(firstPage);
    if (!alive)
        co_return;
    auto summary = loadSummary(orderType);
    co_await std::move(summary);
}

void DeliveryOrdersCubit::followActiveShop()
{
    if (isClosed() || m_session->activeShopId() == m_listedShop)
        return;
    // Nothing of the older shop stays shown while the new one loads.
    const DeliveryOrdersQuery query = state().query;
    // Starting from a fresh state drops the rows, counts and errors, while the query survives, so
    // type, filter and search stay as chosen for the new shop.
    emitState(DeliveryOrdersState{.query = query, .rowsQuery = query});
    detach(loadSummaryAndFirstPage(query, false));
}

// The counts of the type; a failure leaves them unknown ("--"), the list says why.
QCoro::Task<void> DeliveryOrdersCubit::loadSummary(QString orderType)
{
    const Guard alive = guard();
    // Each call outdates the earlier ones. If ticket 1 asks for one type and ticket 2 for another,
    // a late answer to 1 is dropped. Taking the ticket before the shop check means that even a
    // call without a shop cancels older answers.
    const quint64 ticket = m_summaryGeneration.next();
    const std::optional<qint64> shopId = deliveryShopId(m_session->activeShopId());
    if (!shopId)
        co_return;
    const auto repository = m_repository;
    auto call = repository->getDeliveryOrdersSummary(*shopId, orderType);
    const Either<Failure, DeliveryOrdersSummary> summary = co_await std::move(call);
    if (!alive || !m_summaryGeneration.isCurrent(ticket) || summary.isLeft())
        co_return;
    DeliveryOrdersState next = state();
    next.summary = summary.rightValue();
    emitState(std::move(next));
}

void DeliveryOrdersCubit::markDelivered(const QString &orderId)
{
    detach(markDeliveredNow(orderId));
}

QCoro::Task<bool> DeliveryOrdersCubit::markDeliveredNow(QString orderId)
{
    // One delivery at a time for the whole list, whichever order it concerns.
    if (isClosed() || state().deliverStatus == ActionStatus::Loading)
        co_return false;
    const Guard alive = guard();
    DeliveryOrdersState busy = state();
    busy.deliverStatus = ActionStatus::Loading;
    busy.deliverErrorMessage.clear();
    emitState(std::move(busy));
    const auto repository = m_repository;
    auto call = repository->markDeliveryOrderDelivered(std::move(orderId));
    const Either<Failure, DeliveryOrder> delivered = co_await std::move(call);
    if (!alive)
        co_return false;
    // Read again after the wait, as the rows may have been reloaded meanwhile; only the deliver
    // fields are changed.
    DeliveryOrdersState done = state();
    done.deliverStatus = delivered.isLeft() ? ActionStatus::Failure : ActionStatus::Success;
    if (delivered.isLeft())
        done.deliverErrorMessage = delivered.leftValue().message;
    emitState(std::move(done));
    if (delivered.isLeft())
        co_return false;
    // Sent after the final state, and only on success, so a failed delivery reloads no list.
    DeliveryOrderChanges::instance().announce();
    co_return true;
}

QString DeliveryOrdersCubit::loadErrorText(const std::exception_ptr &error) const
{
    // Only the "no shop" text is passed on; other load errors are replaced by one general text.
    // The match is made on the translated wording, so both sides must come from the same key and
    // language.
    const QString noShop = AppLocalizations::tr(QStringLiteral("error_no_shop"));
    const QString text = actionErrorText(error);
    return text == noShop ? noShop
                          : AppLocalizations::tr(QStringLiteral("pos_error_load_delivery"));
}
