#pragma once

#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/pos_customer.h"
#include "shared/payment_method.h"

#include <QList>
#include <QString>
#include <optional>

// What checkout asks the order repository to place.
struct PosCheckoutRequest
{
    std::optional<PosCustomer> customer;
    bool isDelivery = false;
    QList<CartItem> items;
    PaymentMethod paymentMethod = PaymentMethod::cash;
    double amountReceived = 0;
    double discountAmount = 0;
    double roundOffAmount = 0;
    double billTotal = 0;
    // Kept by an exact repeat of a request that placed no order, so the sale is booked once.
    QString idempotencyKey;

    bool operator==(const PosCheckoutRequest &) const = default;
};

// The outcome of a placed order.
struct PosCheckoutResult
{
    QString invoiceNumber;
    double grandTotal = 0;
    double subtotal = 0;
    double taxTotal = 0;
    double roundOffAmount = 0;
    double discountAmount = 0;
    bool isPartialPayment = false;
    bool isDelivery = false;

    bool operator==(const PosCheckoutResult &) const = default;
};
