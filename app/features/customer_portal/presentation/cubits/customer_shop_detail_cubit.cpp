/*
 * Runs one shop's page: loads its products and the delivery address, keeps the cart and places the
 * order. Each change copies the state, edits the copy and emits it, and the listener then rebuilds
 * the product rows with their cart quantities. Loading and ordering have separate statuses and
 * error texts in that state. What is known of an unconfirmed order lives outside the state, in
 * `m_unconfirmed` and `m_unconfirmedMayBeBooked`, and decides whether the next attempt reuses its
 * idempotency key.
 */
#include "features/customer_portal/presentation/cubits/customer_shop_detail_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/pos_format_utils.h"
#include "core/utils/uuid_utils.h"
#include "features/customer_portal/presentation/cubits/customer_portal_session.h"
#include "platform/async/detach.h"

#include <cmath>

namespace CustomerShopCart {

// Returns a pointer into the caller's list, valid only as long as that list lives unchanged; null
// when the id is not in it.
const CustomerShopProduct *productIn(const QList<CustomerShopProduct> &products, const QString &id)
{
    for (const CustomerShopProduct &product : products) {
        if (product.id == id)
            return &product;
    }
    return nullptr;
}

QString orderFailureText(const Failure &failure)
{
    // Only a refusal with a reason is shown in the service's words. A blank reason falls through
    // to the texts below, so the customer never gets an empty error.
    if (failure.isValidationFailure() && !failure.message.trimmed().isEmpty())
        return failure.message;
    // Asked before the general error, since an order that may have gone through must not be
    // reported as simply failed.
    if (failure.mayBeDone)
        return failure.keyedWriteText(
            AppLocalizations::tr(QStringLiteral("portal_order_may_be_placed")));
    return AppLocalizations::tr(QStringLiteral("portal_error_place_order"));
}

// Whether two requests order the same thing, whatever their keys. `sent` is taken by value so that
// its key can be overwritten for the comparison. Items compare in cart order, so removing a
// product and adding it again after another one makes a different order.
bool sameOrder(CustomerCheckoutRequest sent, const CustomerCheckoutRequest &next)
{
    sent.idempotencyKey = next.idempotencyKey;
    return sent == next;
}

} // namespace CustomerShopCart

double CustomerShopDetailState::quantityOf(const QString &productId) const
{
    for (const auto &[id, quantity] : cartQuantities) {
        if (id == productId)
            return quantity;
    }
    return 0;
}

// The cart as order lines, in the order the products were added. Name, unit and price come from
// the loaded products; the cart itself holds only ids and quantities.
QList<CustomerCheckoutItem> CustomerShopDetailState::cartItems() const
{
    QList<CustomerCheckoutItem> items;
    for (const auto &[id, quantity] : cartQuantities) {
        const CustomerShopProduct *product = CustomerShopCart::productIn(products, id);
        // A product that is not in the loaded list has no price, so its line is left out of the
        // order and of the sums.
        if (!product || quantity <= 0)
            continue;
        items.append({.productId = id,
                      .name = product->name,
                      .quantity = quantity,
                      .unit = product->unit,
                      .unitPrice = product->price});
    }
    return items;
}

int CustomerShopDetailState::cartItemCount() const
{
    int count = 0;
    // Rounds up line by line, not the sum: 1.5 and 2.5 count as 2 + 3 = 5.
    for (const auto &entry : cartQuantities)
        count += static_cast<int>(std::ceil(entry.second));
    return count;
}

double CustomerShopDetailState::cartSubtotal() const
{
    double subtotal = 0;
    // Before GST: 2 at 50 and 0.5 at 120 give 100 + 60 = 160.
    for (const CustomerCheckoutItem &item : cartItems())
        subtotal += item.quantity * item.unitPrice;
    return subtotal;
}

double CustomerShopDetailState::cartGst() const
{
    double gst = 0;
    // The pointer needs no null check, because cartItems() has already dropped products that are
    // not in this list. 2 at 50 with 5 percent and 0.5 at 120 with 18 percent give 5 + 10.8 =
    // 15.8.
    for (const CustomerCheckoutItem &item : cartItems())
        gst += item.quantity * item.unitPrice *
               CustomerShopCart::productIn(products, item.productId)->gstRate / 100;
    return gst;
}

CustomerShopDetailCubit::CustomerShopDetailCubit(QObject *parent)
    : CustomerShopDetailCubit(sl<CustomerPortalRepository>(), signedInCustomerId(), parent)
{
}

CustomerShopDetailCubit::CustomerShopDetailCubit(
    std::shared_ptr<CustomerPortalRepository> repository, QString customerId, QObject *parent)
    : Cubit(CustomerShopDetailState(), parent)
    , m_repository(std::move(repository))
    , m_customerId(std::move(customerId))
    , m_rows(new ListModel<CustomerShopProductRow>(this))
{
    // The rows carry the cart quantity, so they are rebuilt for cart changes as well as for loaded
    // products.
    listen(this, [this](const CustomerShopDetailState &shown) {
        QList<CustomerShopProductRow> rows;
        for (const CustomerShopProduct &product : shown.products)
            rows.append({product, shown.quantityOf(product.id)});
        m_rows->setRows(std::move(rows));
    });
}

CustomerShopDetailCubit::~CustomerShopDetailCubit()
{
    close();
}

void CustomerShopDetailCubit::open(const QVariant &shop)
{
    // A value from QML that is not a shop is ignored and the page stays as it is.
    if (shop.canConvert<CustomerShop>())
        detach(loadShop(shop.value<CustomerShop>()));
}

void CustomerShopDetailCubit::retry()
{
    // Works only after a shop was opened. It is passed by value, since the load replaces the state
    // it is read from.
    if (state().shop)
        detach(loadShop(*state().shop));
}

ListBody::Value CustomerShopDetailCubit::body() const
{
    const CustomerShopDetailState &shown = state();
    // Nothing is filtered on this page, so the same count serves as total and as shown.
    return listBodyOf(shown.loadStatus == ActionStatus::Loading,
                      shown.loadStatus == ActionStatus::Failure, shown.products.size(),
                      shown.products.size());
}

// The current state marked as failed. It keeps the shop, which is what retry() loads again.
CustomerShopDetailState CustomerShopDetailCubit::failedLoad() const
{
    CustomerShopDetailState failed = state();
    failed.loadStatus = ActionStatus::Failure;
    failed.loadErrorMessage = AppLocalizations::tr(QStringLiteral("portal_error_products"));
    return failed;
}

// Asks for the products, then for the profile, whose address the order needs. Both must succeed;
// if either fails the whole load fails and no products are shown without an address lookup.
QCoro::Task<void> CustomerShopDetailCubit::loadShop(CustomerShop shop)
{
    if (isClosed())
        co_return;
    m_unconfirmed.reset();
    // Built new rather than copied from the current state, so products and cart of the shop shown
    // before do not carry over. A retry starts with an empty cart too.
    CustomerShopDetailState loading;
    loading.loadStatus = ActionStatus::Loading;
    loading.shop = shop;
    // Captured by value below, so the action does not reach through `this` for them after a wait.
    const auto repository = m_repository;
    const QString customerId = m_customerId;
    auto action = runAction(
        m_generation, std::move(loading),
        [this, repository, customerId, shop]() -> QCoro::Task<CustomerShopDetailState> {
            // The holder may be destroyed during either wait, so this is tested after each
            // co_await, before `this` is used again.
            const Guard alive = guard();
            auto productsCall = repository->getShopProducts(shop.id);
            const auto products = co_await std::move(productsCall);
            if (!alive)
                co_return CustomerShopDetailState();
            if (products.isLeft())
                co_return failedLoad();
            auto profileCall = repository->getProfile(customerId);
            const auto profile = co_await std::move(profileCall);
            if (!alive)
                co_return CustomerShopDetailState();
            if (profile.isLeft())
                co_return failedLoad();
            // Read only after both waits, so a change made in the meantime, such as the payment
            // type, is not overwritten.
            CustomerShopDetailState next = state();
            next.loadStatus = ActionStatus::Success;
            next.products = products.rightValue();
            // Empty when the profile has no address; placeOrderNow then refuses to order.
            next.deliveryAddress = profile.rightValue().fullAddress();
            co_return next;
        },
        [this](std::exception_ptr) { return failedLoad(); });
    co_await std::move(action);
}

void CustomerShopDetailCubit::incrementProduct(const QString &productId)
{
    // A product not yet in the cart counts as 0 and so enters it with 1.
    updateQuantity(productId, state().quantityOf(productId) + 1);
}

void CustomerShopDetailCubit::decrementProduct(const QString &productId)
{
    // Going to 0 or below removes the line: 0.5 - 1 is -0.5, which takes the product out.
    updateQuantity(productId, state().quantityOf(productId) - 1);
}

// Sets a product's quantity in a copy of the state. Keeps the cart to one line for each product
// and to quantities above 0, which quantityOf and cartItemCount build on.
void CustomerShopDetailCubit::updateQuantity(const QString &productId, double quantity)
{
    CustomerShopDetailState next = state();
    auto &cart = next.cartQuantities;
    const auto entry = std::find_if(cart.begin(), cart.end(),
                                    [&](const auto &line) { return line.first == productId; });
    if (quantity <= 0) {
        if (entry != cart.end())
            cart.erase(entry);
    } else if (entry != cart.end()) {
        // Changed in place, so the product keeps its position in the cart.
        entry->second = quantity;
    } else {
        cart.append({productId, quantity});
    }
    emitState(std::move(next));
}

void CustomerShopDetailCubit::setPayOnline(bool online)
{
    CustomerShopDetailState next = state();
    next.paymentType = online ? CustomerCheckoutPayment::online : CustomerCheckoutPayment::cod;
    emitState(std::move(next));
}

bool CustomerShopDetailCubit::canPlaceOrder() const
{
    // The Loading test prevents a second order while one is being placed.
    return isShopOpen() && state().orderStatus != ActionStatus::Loading && hasCartItems() &&
           !m_customerId.isEmpty();
}

void CustomerShopDetailCubit::placeOrder()
{
    detach(placeOrderNow());
}

// Checks the order, picks its idempotency key, sends it and records what is known of the outcome.
// orderPlaced is emitted last, once the action has finished.
QCoro::Task<void> CustomerShopDetailCubit::placeOrderNow()
{
    // Tested here too, as this can be called whatever the button shows.
    if (isClosed() || !canPlaceOrder())
        co_return;
    const CustomerShopDetailState &current = state();
    // A missing address is reported as an error instead of blocking canPlaceOrder, so the customer
    // learns why. Nothing has been sent or remembered at this point.
    if (current.deliveryAddress.trimmed().isEmpty()) {
        CustomerShopDetailState refused = current;
        refused.orderStatus = ActionStatus::Failure;
        refused.orderErrorMessage = AppLocalizations::tr(QStringLiteral("portal_error_no_address"));
        emitState(std::move(refused));
        co_return;
    }
    CustomerCheckoutRequest request{.shopId = current.shop->id,
                                    .items = current.cartItems(),
                                    .paymentType = current.paymentType,
                                    .deliveryAddress = current.deliveryAddress};
    // The key is reused when the earlier attempt may be booked, even if the cart has changed, or
    // when the same order is sent again. Say an order for 2 units got no clear answer and the
    // customer now asks for 3: the old key goes along, so the 3 are not booked beside the 2.
    const bool keepsKey = m_unconfirmed && (m_unconfirmedMayBeBooked ||
                                            CustomerShopCart::sameOrder(*m_unconfirmed, request));
    request.idempotencyKey = keepsKey ? m_unconfirmed->idempotencyKey : UuidUtils::generateV4();
    // While an attempt may be booked its request is not overwritten, because refreshedMayBeBooked
    // has to compare later attempts with that one.
    if (!m_unconfirmedMayBeBooked)
        m_unconfirmed = request;

    CustomerShopDetailState placing = current;
    placing.orderStatus = ActionStatus::Loading;
    placing.orderErrorMessage.clear();
    const auto repository = m_repository;
    const QString customerId = m_customerId;
    // Placed now, or by the earlier attempt under the kept key.
    bool placed = false;
    // `placed` is captured by reference: it lives in this coroutine's frame, which waits for the
    // action further down.
    auto action = runAction(
        std::move(placing),
        [this, repository, customerId, request, &placed]() -> QCoro::Task<CustomerShopDetailState> {
            const Guard alive = guard();
            auto call = repository->placeOrder(customerId, request);
            const auto answer = co_await std::move(call);
            if (!alive)
                co_return CustomerShopDetailState();
            if (answer.isLeft()) {
                // Updated before the new state is returned, so the next attempt already chooses
                // its key by this outcome.
                m_unconfirmedMayBeBooked = refreshedMayBeBooked(request, answer.leftValue());
                // A failed answer can still report that the earlier attempt went through.
                // orderPlaced is then emitted although the status is Failure, and the cart is left
                // as it is.
                placed = answer.leftValue().earlierAttemptDone;
                CustomerShopDetailState failed = state();
                failed.orderStatus = ActionStatus::Failure;
                failed.orderErrorMessage = CustomerShopCart::orderFailureText(answer.leftValue());
                co_return failed;
            }
            CustomerOrder order = answer.rightValue();
            // The outcome is now certain; forgetting the request gives the next order a key of its
            // own, even for the same goods.
            m_unconfirmed.reset();
            m_unconfirmedMayBeBooked = false;
            placed = true;
            CustomerShopDetailState next = state();
            next.orderStatus = ActionStatus::Success;
            next.placedOrder = std::move(order);
            next.cartQuantities.clear();
            co_return next;
        },
        [this](std::exception_ptr) {
            // The remembered request is left alone here, so sending the same order again uses the
            // same key.
            CustomerShopDetailState failed = state();
            failed.orderStatus = ActionStatus::Failure;
            failed.orderErrorMessage =
                AppLocalizations::tr(QStringLiteral("portal_error_place_order"));
            return failed;
        });
    // Taken before the wait, as `this` may be gone after it.
    const Guard alive = guard();
    co_await std::move(action);
    // Emitted after the action, so that listeners find its outcome and not the Loading state.
    if (alive && placed)
        emit orderPlaced();
}

// The new value for `m_unconfirmedMayBeBooked` after a failure. Once true it stays true through
// other failures: if an order for 2 units may be booked, a refusal of one for 3 settles nothing,
// while a refusal of the same 2 units clears it.
bool CustomerShopDetailCubit::refreshedMayBeBooked(const CustomerCheckoutRequest &sent,
                                                   const Failure &failure) const
{
    // The service answers a booked order's key with that order: its refusal of the very order
    // that got no verdict says it was not booked.
    if (failure.isValidationFailure() && m_unconfirmed &&
        CustomerShopCart::sameOrder(*m_unconfirmed, sent))
        return false;
    return m_unconfirmedMayBeBooked || failure.mayBeDone;
}

void CustomerShopDetailCubit::dismissPlacedOrder()
{
    CustomerShopDetailState next = state();
    // Only the placed order goes; `orderStatus` keeps its value.
    next.placedOrder.reset();
    emitState(std::move(next));
}

QString CustomerShopDetailCubit::cartTotalText() const
{
    return formatPosCurrency(state().cartTotal(), true);
}

QString CustomerShopDetailCubit::placedOrderNumber() const
{
    return state().placedOrder ? state().placedOrder->orderNumber : QString();
}

CustomerOrderDetailView CustomerShopDetailCubit::placedOrder() const
{
    // An empty view when no order was placed or it was dismissed, so QML can bind to it at any
    // time.
    return state().placedOrder ? customerOrderDetail(*state().placedOrder)
                               : CustomerOrderDetailView();
}
