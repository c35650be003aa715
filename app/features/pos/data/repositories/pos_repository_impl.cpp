/*
 * Carries out the point-of-sale operations over the remote services, the device store and the
 * held-order book, and hands back results with a Failure on the left. Carts, unanswered orders and
 * unprinted receipts are kept per user and shop, while remote calls need a numeric shop id. A
 * placed or cancelled order is announced so that other screens follow it. The count of pending
 * deliveries is shared state, raised by checkout and replaced when getOrderCounts gets a readable
 * answer. Coroutines copy the sources they need before their first suspension, so the steps after
 * it do not go through this object.
 */
#include "features/pos/data/repositories/pos_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/api_response.h"
#include "core/storage/auth_local_provider.h"
#include "core/sync/delivery_order_changes.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/models/delivery_order_answers.h"
#include "features/pos/data/models/place_order_request.h"
#include "features/pos/data/models/place_order_response.h"
#include "features/pos/data/models/pos_customer_model.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Used where a call needs a shop number and has no readable one. getDeliveryOrder is the exception
// and answers that the order was not found.
Failure noShopSelected()
{
    return Failure::server(AppLocalizations::tr(u"error_no_shop"_s));
}

// A device-store write's outcome: done, or the failure with `failureText`.
Either<Failure, bool> storedOr(bool written, const QString &failureText)
{
    // The right side only ever holds true, and a refused write arrives as a left, so callers need
    // to test the side and not the value.
    if (!written)
        return Either<Failure, bool>::left(Failure::server(failureText));
    return Either<Failure, bool>::right(true);
}

QString receiptsNotStored()
{
    return AppLocalizations::tr(u"pos_receipts_not_stored"_s);
}

// A booked sale lowered the stock of what it sold, may have moved its customer's due and, as a
// delivery, joined the shop's delivery orders: each screen showing one of those follows.
void announceSale(const QStringList &soldIds, bool withCustomer, bool delivery)
{
    ProductCatalogueChanges::instance().announceSold(soldIds);
    if (withCustomer)
        CustomerBookChanges::instance().announce();
    if (delivery)
        DeliveryOrderChanges::instance().announce();
}

} // namespace

PosRepositoryImpl::PosRepositoryImpl(Sources sources)
    : m_sources(std::move(sources))
{
}

PosRepositoryImpl::~PosRepositoryImpl() = default;

// The shop id stays the session's text here and is not checked; shopIdOf is the one that parses
// it.
SaleScope PosRepositoryImpl::scopeOf(const AuthLocalProvider &session)
{
    return SaleScope{.userId = session.userId(), .shopId = session.activeShopId()};
}

// Reads the session at the moment of the call. The storage methods take a scope as an argument
// instead, so a save that is still waiting keeps to its own user and shop if the session changes
// meanwhile.
SaleScope PosRepositoryImpl::currentScope() const
{
    return scopeOf(*m_sources.session);
}

// Gives no value when the session's shop id is not an integer. Most callers turn that into a
// failure, while getOrderCounts just skips the remote call.
std::optional<qint64> PosRepositoryImpl::shopIdOf(const AuthLocalProvider &session)
{
    return Json::parseInteger(session.activeShopId());
}

// The request is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once the call suspends. Failures before the send leave the count, the screens and the
// ranking untouched.
QCoro::Task<Either<Failure, PosCheckoutResult>>
PosRepositoryImpl::checkout(PosCheckoutRequest request)
{
    // The request's own shop comes first, so an order restored by getUnansweredOrder goes to the
    // shop it was rung up in even after the user has switched. The session is used only when that
    // field is empty; a text that is not a number fails and does not fall back to the session.
    const std::optional<qint64> shopId = request.shopId.isEmpty()
                                             ? shopIdOf(*m_sources.session)
                                             : Json::parseInteger(request.shopId);
    if (!shopId)
        co_return Either<Failure, PosCheckoutResult>::left(noShopSelected());
    const auto remote = m_sources.remote;
    const auto ranking = m_sources.ranking;
    const bool withCustomer = request.customer.has_value();
    const bool delivery = request.isDelivery;
    QList<SoldLine> soldLines;
    QStringList soldIds;
    // One pass fills two lists: category, quantity and price for the ranking, and product ids for
    // the announcement. The figures are those on the cart line. A product on two lines gives two
    // entries in each list.
    for (const CartItem &item : request.items) {
        soldLines.append({.categoryId = item.product.categoryId,
                          .quantity = item.quantity,
                          .unitPrice = item.product.price});
        soldIds.append(item.product.id);
    }
    // A valid orderTime is kept, so an order sent again later still carries the time of the sale
    // and not that of the second attempt.
    const OrderedJson body = PlaceOrderRequest::body(
        request, *shopId,
        request.orderTime.isValid() ? request.orderTime : QDateTime::currentDateTimeUtc());
    // A bill whose figures overflowed has no JSON form: refused here, never sent as null.
    if (!body.isFinite())
        co_return Either<Failure, PosCheckoutResult>::left(
            Failure::validation(AppLocalizations::tr(u"pos_bill_out_of_range"_s)));
    const auto pendingDeliveries = m_pendingDeliveries;
    auto call = remote->placeOrder(body, request.idempotencyKey, *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // Counted on the response's success alone, before its body is read, so a delivery is counted
    // even if the outcome below turns out to be a failure.
    if (response.success() && delivery)
        ++*pendingDeliveries;
    Either<Failure, PosCheckoutResult> result = PlaceOrderResponse::outcome(response, request);
    // The announcement comes before the ranking is awaited, so other screens do not wait for that
    // write.
    if (result.isRight())
        announceSale(soldIds, withCustomer, delivery);
    // The ranking is optional and may be null. It is recorded under the shop the order was sent
    // to, which need not be the session's active one.
    if (result.isRight() && ranking) {
        try {
            co_await ranking->recordOrderCheckout(soldLines, QString::number(*shopId));
        } catch (const std::exception &) {
            // The ranking only orders categories; the sale stands.
        }
    }
    co_return result;
}

QCoro::Task<Either<Failure, QList<CartItem>>> PosRepositoryImpl::getActiveCart(SaleScope scope)
{
    const auto local = m_sources.local;
    // Methods here that use the local store await init() before reading or writing. The load that
    // follows is a plain call without a suspension, and no left is produced on this path.
    co_await local->init();
    co_return Either<Failure, QList<CartItem>>::right(local->loadActiveCart(scope));
}

QCoro::Task<Either<Failure, bool>> PosRepositoryImpl::saveActiveCart(SaleScope scope,
                                                                     QList<CartItem> items)
{
    const auto local = m_sources.local;
    co_await local->init();
    // The result is given only after the write has finished, so a right means the store reported
    // the cart as written.
    const bool written = co_await local->saveActiveCart(scope, std::move(items));
    co_return storedOr(written, AppLocalizations::tr(u"pos_cart_not_saved"_s));
}

QCoro::Task<Either<Failure, std::optional<UnansweredOrder>>>
PosRepositoryImpl::getUnansweredOrder(SaleScope scope)
{
    const auto local = m_sources.local;
    co_await local->init();
    std::optional<UnansweredOrder> mark = local->loadUnansweredOrder(scope);
    // The stored form of a request leaves out its shop, so it is filled in from the scope that was
    // used to find it. Without this, checkout would fall back to the session's current shop. A
    // mark may also come without a request, and is then returned as it is.
    if (mark && mark->sent)
        mark->sent->shopId = scope.shopId; // stored under the shop it was rung up in
    co_return Either<Failure, std::optional<UnansweredOrder>>::right(std::move(mark));
}

QCoro::Task<Either<Failure, bool>>
PosRepositoryImpl::saveUnansweredOrder(SaleScope scope, std::optional<PosCheckoutRequest> request)
{
    const auto local = m_sources.local;
    co_await local->init();
    // Both arguments are moved because nothing after the await needs them. An empty request is
    // handed to the store in the same way as a full one.
    const bool written = co_await local->saveUnansweredOrder(std::move(scope), std::move(request));
    co_return storedOr(written, AppLocalizations::tr(u"pos_order_not_stored"_s));
}

QCoro::Task<Either<Failure, QList<BookedSale>>>
PosRepositoryImpl::getUnprintedReceipts(SaleScope scope)
{
    const auto local = m_sources.local;
    co_await local->init();
    co_return Either<Failure, QList<BookedSale>>::right(local->loadUnprintedReceipts(scope));
}

QCoro::Task<Either<Failure, bool>> PosRepositoryImpl::keepUnprintedReceipt(SaleScope scope,
                                                                           BookedSale sale)
{
    const auto local = m_sources.local;
    co_await local->init();
    const bool written = co_await local->addUnprintedReceipt(std::move(scope), std::move(sale));
    co_return storedOr(written, receiptsNotStored());
}

// A receipt is picked out by the idempotency key, which a booked sale carries in its sent request,
// so the caller need not hand back the whole sale.
QCoro::Task<Either<Failure, bool>> PosRepositoryImpl::dropUnprintedReceipt(SaleScope scope,
                                                                           QString idempotencyKey)
{
    const auto local = m_sources.local;
    co_await local->init();
    const bool written =
        co_await local->removeUnprintedReceipt(std::move(scope), std::move(idempotencyKey));
    co_return storedOr(written, receiptsNotStored());
}

QCoro::Task<Either<Failure, QList<PosCustomer>>> PosRepositoryImpl::getCustomers()
{
    const std::optional<qint64> shopId = shopIdOf(*m_sources.session);
    if (!shopId)
        co_return Either<Failure, QList<PosCustomer>>::left(noShopSelected());
    using Answer = Either<Failure, QList<PosCustomer>>;
    const auto remote = m_sources.remote;
    const ApiResponse<QJsonValue> response = co_await remote->getCustomers(*shopId);
    if (response.success()) {
        // A success with a status other than 200, or without a body, counts as a shop with no
        // customers: a 204 gives an empty list, not an error.
        if (response.statusCode() != 200 || !response.body())
            co_return Answer::right({});
        // A body of the wrong shape is caught and falls through to the failure below, so the
        // caller sees the same message as for a refused call.
        try {
            co_return Answer::right(PosCustomerModel::listFromBody(
                *response.body(), PosRemoteDataSource::customerLimit));
        } catch (const JsonTypeError &) {
        }
    }
    co_return Answer::left(Failure::server(u"Failed to load customers"_s));
}

// Produces no left: without a shop, or when the statistics call fails, the delivery count already
// known is returned along with the held orders.
QCoro::Task<Either<Failure, PosOrderCounts>> PosRepositoryImpl::getOrderCounts()
{
    const auto remote = m_sources.remote;
    const auto heldOrders = m_sources.heldOrders;
    const auto pendingDeliveries = m_pendingDeliveries;
    const std::optional<qint64> shopId = shopIdOf(*m_sources.session);
    if (shopId) {
        const ApiResponse<QJsonObject> stats = co_await remote->getDeliveryStats(*shopId);
        // An answer that does not read keeps the count known here.
        if (stats.success() && stats.statusCode() == 200 && stats.body()) {
            // A missing or null data is taken as an object without a pending figure, and a pending
            // that is not an integer becomes 0. So {"pending": 7} sets the count to 7, while data
            // holding a list leaves the old count alone.
            const QJsonValue data = stats.body()->value(u"data");
            if (data.isUndefined() || data.isNull() || data.isObject())
                *pendingDeliveries = CheckedNumber::clamped<int>(
                    Json::parseInteger(Json::text(data.toObject().value(u"pending"))).value_or(0));
        }
    }
    const QList<HeldOrder> held = co_await heldOrders->orders();
    // The shared count is read after the last await, so a delivery booked by checkout while this
    // call was waiting is included.
    co_return Either<Failure, PosOrderCounts>::right(PosOrderCounts{
        .deliveryCount = *pendingDeliveries, .heldCount = static_cast<int>(held.size())});
}

QCoro::Task<Either<Failure, HeldOrder>> PosRepositoryImpl::holdOrder(SaleScope scope,
                                                                     QList<CartItem> items)
{
    const auto heldOrders = m_sources.heldOrders;
    // The held-order book already answers with an Either of this type, so its result and its
    // failure pass through unchanged.
    co_return co_await heldOrders->hold(std::move(scope), std::move(items));
}

QCoro::Task<Either<Failure, QList<CartItem>>> PosRepositoryImpl::heldOrderLines(SaleScope scope,
                                                                                QString id)
{
    const auto heldOrders = m_sources.heldOrders;
    co_return co_await heldOrders->lines(std::move(scope), std::move(id));
}

QCoro::Task<Either<Failure, bool>> PosRepositoryImpl::deleteHeldOrder(SaleScope scope, QString id)
{
    const auto heldOrders = m_sources.heldOrders;
    co_return co_await heldOrders->remove(std::move(scope), std::move(id));
}

QCoro::Task<Either<Failure, QList<HeldOrder>>> PosRepositoryImpl::getHeldOrders()
{
    const auto heldOrders = m_sources.heldOrders;
    // The book is asked for its orders without a scope, whereas holding, reading lines and
    // removing pass one on.
    QList<HeldOrder> orders = co_await heldOrders->orders();
    co_return Either<Failure, QList<HeldOrder>>::right(std::move(orders));
}

QCoro::Task<Either<Failure, HeldOrdersSummary>> PosRepositoryImpl::getHeldOrdersSummary()
{
    const auto heldOrders = m_sources.heldOrders;
    const QList<HeldOrder> orders = co_await heldOrders->orders();
    // The summary is worked out from the book's current list on each call and not kept, so there
    // is no stored total to update when an order is held or removed.
    co_return Either<Failure, HeldOrdersSummary>::right(HeldOrdersSummary::of(orders));
}

// The shop is the caller's choice here, so the session is not consulted and there is no check for
// a missing shop.
QCoro::Task<Either<Failure, PaginatedDeliveryOrders>>
PosRepositoryImpl::getDeliveryOrders(QString orderType, qint64 shopId, QString status,
                                     QString search, int page)
{
    const auto deliveries = m_sources.deliveries;
    auto call = deliveries->getDeliveryOrders(std::move(orderType), shopId, std::move(status),
                                              std::move(search), page);
    const ApiResponse<QJsonValue> response = co_await std::move(call);
    // The response is passed on without testing its success, which leaves both the failure and the
    // page to DeliveryOrderAnswers.
    co_return DeliveryOrderAnswers::page(response);
}

QCoro::Task<Either<Failure, DeliveryOrdersSummary>>
PosRepositoryImpl::getDeliveryOrdersSummary(qint64 shopId, QString orderType)
{
    const auto deliveries = m_sources.deliveries;
    auto call = deliveries->getDeliveryOrdersSummary(shopId, std::move(orderType));
    const ApiResponse<QJsonValue> response = co_await std::move(call);
    co_return DeliveryOrderAnswers::summary(response);
}

QCoro::Task<Either<Failure, DeliveryOrder>> PosRepositoryImpl::getDeliveryOrder(QString id)
{
    const std::optional<qint64> shopId = shopIdOf(*m_sources.session);
    // With no shop to look in, the answer is that the order was not found, not that a shop is
    // missing.
    if (!shopId)
        co_return Either<Failure, DeliveryOrder>::left(
            Failure::server(AppLocalizations::tr(u"pos_order_not_found"_s)));
    const auto deliveries = m_sources.deliveries;
    const ApiResponse<QJsonValue> response =
        co_await deliveries->getDeliveryOrder(std::move(id), *shopId);
    co_return DeliveryOrderAnswers::order(response);
}

QCoro::Task<Either<Failure, DeliveryOrder>>
PosRepositoryImpl::markDeliveryOrderDelivered(QString id)
{
    const std::optional<qint64> shopId = shopIdOf(*m_sources.session);
    if (!shopId)
        co_return Either<Failure, DeliveryOrder>::left(noShopSelected());
    const auto deliveries = m_sources.deliveries;
    // The id is copied into the call, not moved, because it is needed again after the await to
    // read the answer. Moving it would leave an unspecified text for that step.
    const ApiResponse<QJsonValue> response =
        co_await deliveries->markDeliveryOrderDelivered(id, *shopId);
    co_return DeliveryOrderAnswers::delivered(response, id, *shopId);
}

QCoro::Task<Either<Failure, bool>> PosRepositoryImpl::cancelDeliveryOrder(QString id)
{
    const std::optional<qint64> shopId = shopIdOf(*m_sources.session);
    if (!shopId)
        co_return Either<Failure, bool>::left(noShopSelected());
    const auto deliveries = m_sources.deliveries;
    const ApiResponse<QJsonValue> response =
        co_await deliveries->cancelDeliveryOrder(std::move(id), *shopId);
    // The result is held in a local so that the announcements go out before the caller resumes,
    // and only for a cancellation that succeeded.
    const Either<Failure, bool> cancelled = DeliveryOrderAnswers::cancelled(response);
    // The cancelled goods go back on the shelf and the unpaid part off the customer's due.
    if (cancelled.isRight()) {
        // The whole catalogue is announced, without product ids as a sale would give, because the
        // answer here is only a yes or no and does not say which goods came back.
        ProductCatalogueChanges::instance().announce();
        CustomerBookChanges::instance().announce();
    }
    co_return cancelled;
}

QCoro::Task<Either<Failure, QList<DeliveryOrder>>>
PosRepositoryImpl::getDeliveryOrdersForShop(qint64 shopId)
{
    const auto deliveries = m_sources.deliveries;
    const ApiResponse<QJsonValue> response = co_await deliveries->getDeliveryOrdersForShop(shopId);
    co_return DeliveryOrderAnswers::shopOrders(response);
}

// The order is named by its id and the user picking it, without a shop, so this works even when
// the session has none selected.
QCoro::Task<Either<Failure, DeliveryOrder>> PosRepositoryImpl::pickDeliveryOrder(QString orderId,
                                                                                 QString userId)
{
    const auto deliveries = m_sources.deliveries;
    const ApiResponse<QJsonValue> response =
        co_await deliveries->pickDeliveryOrder(std::move(orderId), std::move(userId));
    co_return DeliveryOrderAnswers::picked(response);
}

QCoro::Task<Either<Failure, bool>> PosRepositoryImpl::initFromStorage()
{
    const auto heldOrders = m_sources.heldOrders;
    // Only the held-order book is loaded here; the local store is initialised by the methods that
    // use it. An exception from the book would reach the awaiting caller as an exception, not as a
    // left.
    co_await heldOrders->initFromStorage();
    co_return Either<Failure, bool>::right(true);
}
