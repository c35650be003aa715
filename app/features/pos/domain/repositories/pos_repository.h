#pragma once

#include "core/network/failures.h"
#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/held_order.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "features/pos/domain/entities/pos_customer.h"
#include "features/pos/domain/entities/pos_order_counts.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>

// The sale feature's data: placing orders, checkout customers, the header counters, and the
// active cart and held orders kept on the device for the signed-in user and active shop.
class PosRepository
{
public:
    virtual ~PosRepository() = default;

    virtual QCoro::Task<Either<Failure, PosCheckoutResult>>
    checkout(PosCheckoutRequest request) = 0;
    // Throws ServerException("Failed to load customers").
    virtual QCoro::Task<QList<PosCustomer>> getCustomers() = 0;
    virtual QCoro::Task<PosOrderCounts> getOrderCounts() = 0;

    // Completes with whether the cart is on disk.
    virtual QCoro::Task<bool> saveActiveCart(QList<CartItem> items) = 0;
    virtual QCoro::Task<QList<CartItem>> getActiveCart() = 0;
    // Parks the lines as a new held order; throws when it cannot be stored.
    virtual QCoro::Task<HeldOrder> holdOrder(QList<CartItem> items) = 0;
};
