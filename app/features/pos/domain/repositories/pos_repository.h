#pragma once

#include "core/network/failures.h"
#include "features/pos/domain/entities/booked_sale.h"
#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/delivery_order.h"
#include "features/pos/domain/entities/held_order.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "features/pos/domain/entities/pos_customer.h"
#include "features/pos/domain/entities/pos_order_counts.h"
#include "features/pos/domain/entities/sale_scope.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

// The sale feature's data: placing orders, checkout customers, the header counters, and the
// active cart and held orders kept on the device per user and shop. What the device keeps is
// read and written for the scope the caller names, never for whatever shop is active by the
// time a write happens. Every call answers its value or the Failure with the text to show; a
// write that completes with `true` is on disk (or done at the service).
class PosRepository
{
public:
    virtual ~PosRepository() = default;

    // The signed-in user at the active shop.
    virtual SaleScope currentScope() const = 0;

    // Without an active shop no order is sent: a server failure with the "no shop selected"
    // text.
    virtual QCoro::Task<Either<Failure, PosCheckoutResult>>
    checkout(PosCheckoutRequest request) = 0;
    // "Failed to load customers"; the "no shop selected" text without an active shop.
    virtual QCoro::Task<Either<Failure, QList<PosCustomer>>> getCustomers() = 0;
    virtual QCoro::Task<Either<Failure, PosOrderCounts>> getOrderCounts() = 0;

    // Fails with the "cart not saved" text when the cart is not on disk.
    virtual QCoro::Task<Either<Failure, bool>> saveActiveCart(SaleScope scope,
                                                              QList<CartItem> items) = 0;
    virtual QCoro::Task<Either<Failure, QList<CartItem>>> getActiveCart(SaleScope scope) = 0;
    // The mark of the scope's order that was sent and has no answer yet (it may have been
    // booked); none when there is none. Saving an order marks it, saving none removes the mark;
    // it fails with the "order not stored" text when the change is not on disk.
    virtual QCoro::Task<Either<Failure, std::optional<UnansweredOrder>>>
    getUnansweredOrder(SaleScope scope) = 0;
    virtual QCoro::Task<Either<Failure, bool>>
    saveUnansweredOrder(SaleScope scope, std::optional<PosCheckoutRequest> request) = 0;
    // The scope's booked sales whose receipts have not printed, oldest first. Keeping one (in
    // place of one with the same key) and dropping one fail when the list is not on disk.
    virtual QCoro::Task<Either<Failure, QList<BookedSale>>>
    getUnprintedReceipts(SaleScope scope) = 0;
    virtual QCoro::Task<Either<Failure, bool>> keepUnprintedReceipt(SaleScope scope,
                                                                    BookedSale sale) = 0;
    virtual QCoro::Task<Either<Failure, bool>> dropUnprintedReceipt(SaleScope scope,
                                                                    QString idempotencyKey) = 0;

    // Parks the lines as a new held order of that scope; fails when the list is empty or the
    // order cannot be stored.
    virtual QCoro::Task<Either<Failure, HeldOrder>> holdOrder(SaleScope scope,
                                                              QList<CartItem> items) = 0;
    // The held order's lines; the order stays on the list. "Held order not found".
    virtual QCoro::Task<Either<Failure, QList<CartItem>>> heldOrderLines(SaleScope scope,
                                                                         QString id) = 0;
    // Fails when the list without the order cannot be stored.
    virtual QCoro::Task<Either<Failure, bool>> deleteHeldOrder(SaleScope scope, QString id) = 0;
    // The current scope's, newest first.
    virtual QCoro::Task<Either<Failure, QList<HeldOrder>>> getHeldOrders() = 0;
    virtual QCoro::Task<Either<Failure, HeldOrdersSummary>> getHeldOrdersSummary() = 0;

    // Delivery and take-away orders at the service. The list and the summary are for the given
    // shop; one order, marking delivered and cancelling for the active shop (without one they
    // fail with the "no shop selected" text, one order with the "order not found" text).
    // Failures carry the operation's text, the service's reason, or the error model's text when
    // there was no answer.
    // One page of 20, from 1.
    virtual QCoro::Task<Either<Failure, PaginatedDeliveryOrders>>
    getDeliveryOrders(QString orderType, qint64 shopId, QString status, QString search,
                      int page) = 0;
    virtual QCoro::Task<Either<Failure, DeliveryOrdersSummary>>
    getDeliveryOrdersSummary(qint64 shopId, QString orderType) = 0;
    virtual QCoro::Task<Either<Failure, DeliveryOrder>> getDeliveryOrder(QString id) = 0;
    virtual QCoro::Task<Either<Failure, DeliveryOrder>> markDeliveryOrderDelivered(QString id) = 0;
    virtual QCoro::Task<Either<Failure, bool>> cancelDeliveryOrder(QString id) = 0;
    // Delivery staff's pick-ups: every delivery order of the shop, and taking one on.
    virtual QCoro::Task<Either<Failure, QList<DeliveryOrder>>>
    getDeliveryOrdersForShop(qint64 shopId) = 0;
    virtual QCoro::Task<Either<Failure, DeliveryOrder>> pickDeliveryOrder(QString orderId,
                                                                          QString userId) = 0;

    // Opens the device store and reads the current user's and shop's held orders.
    virtual QCoro::Task<Either<Failure, bool>> initFromStorage() = 0;
};
