#pragma once

#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/pos_customer.h"
#include "shared/payment_method.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What checkout asks the order repository to place.
struct PosCheckoutRequest
{
    std::optional<PosCustomer> customer;
    bool isDelivery = false;
    QList<CartItem> items;
    PaymentMethod paymentMethod = PaymentMethod::Cash;
    double amountReceived = 0;
    double discountAmount = 0;
    double roundOffAmount = 0;
    double billTotal = 0;
    // The sale's key: every attempt to send this order carries it, so it is booked once.
    QString idempotencyKey;
    // The shop the sale was rung up in; empty: the active shop when it is sent.
    QString shopId;
    // When the order was first sent (UTC): every attempt sends the same body under its key.
    // Invalid: the time of sending.
    QDateTime orderTime;

    bool operator==(const PosCheckoutRequest &) const = default;
};

// The mark a scope's order leaves on the device from the moment it is sent until it is answered:
// it may have been booked.
struct UnansweredOrder
{
    // The order as it was sent; none when the device keeps a mark it cannot read: nothing can go
    // again as it was, and only the order list tells whether it was booked.
    std::optional<PosCheckoutRequest> sent;

    // The text key that tells the seller so: the order may be booked and goes again as it was,
    // or its mark could not be read.
    QString textKey() const
    {
        return sent ? QStringLiteral("pos_order_may_be_booked")
                    : QStringLiteral("pos_order_mark_unreadable");
    }

    bool operator==(const UnansweredOrder &) const = default;
};

// What became of a sent order: booked, refused by the service, or no answer (it may have been
// booked).
enum class OrderVerdict { booked, refused, unanswered };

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
    // The service accepted the order but its answer could not be read: the figures are those
    // that were sent and there is no invoice number.
    bool answerUnreadable = false;
    // Booked by an earlier attempt under the same key, which the service named instead of
    // answering with the sale (answerUnreadable too).
    bool bookedBefore = false;

    // Booked with an answer that could not be read.
    static PosCheckoutResult bookedUnread(const PosCheckoutRequest &sent)
    {
        return PosCheckoutResult{.grandTotal = sent.billTotal,
                                 .roundOffAmount = sent.roundOffAmount,
                                 .discountAmount = sent.discountAmount,
                                 .isPartialPayment = sent.paymentMethod == PaymentMethod::Credit,
                                 .isDelivery = sent.isDelivery,
                                 .answerUnreadable = true};
    }
    // Booked by an earlier attempt under the sent order's key.
    static PosCheckoutResult bookedByEarlierAttempt(const PosCheckoutRequest &sent)
    {
        PosCheckoutResult booked = bookedUnread(sent);
        booked.bookedBefore = true;
        return booked;
    }

    bool operator==(const PosCheckoutResult &) const = default;
};
