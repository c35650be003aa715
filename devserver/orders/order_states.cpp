/*
 * Decides whether an order may change state and carries the change through stock, customer
 * balance, order record and sales figures. The transitions table settles what is allowed:
 * refusal() searches it, and both moved() and move() ask refusal() before anything else.
 * changesOf() builds the fields to set for both of them, so orders written in bulk and live ones
 * end up alike. Only move() writes to the store; it finishes its checks before it opens the
 * grouped write, whose steps stop at the first failure.
 */
#include "orders/order_states.h"

#include "catalogue/catalogue_stock.h"
#include "catalogue/product_sales.h"
#include "customers/credit_ledger.h"
#include "demo_store.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace {

const QString pending = QStringLiteral("PENDING");
const QString completed = QStringLiteral("COMPLETED");
const QString delivered = QStringLiteral("DELIVERED");
const QString cancelled = QStringLiteral("CANCELLED");
const QString returned = QStringLiteral("RETURNED");

struct Transition
{
    QString from;
    OrderStates::Move move;
    QStringList roles;
};

const QStringList staff{QStringLiteral("SHOP_ADMIN"), QStringLiteral("SHOP_MANAGER"),
                        QStringLiteral("SELLER"), QStringLiteral("DELIVERY_BOY")};
const QStringList managers{QStringLiteral("SHOP_ADMIN"), QStringLiteral("SHOP_MANAGER")};
const QStringList counter{QStringLiteral("SHOP_ADMIN"), QStringLiteral("SHOP_MANAGER"),
                          QStringLiteral("SELLER")};

// A pair of state and move without a row is refused with 409, so a new step needs a row here. Each
// pair appears once: refusal() keeps the last match, so a second row would hide the roles of the
// first. The table copies the constants above and must stay below them, because objects in one
// source file are initialised in order of definition.
const Transition transitions[] = {
    {pending, OrderStates::Move::deliver, staff},
    {pending, OrderStates::Move::cancel, staff},
    {completed, OrderStates::Move::cancel, managers},
    {completed, OrderStates::Move::takeBack, counter},
    {delivered, OrderStates::Move::takeBack, counter},
};

QString verb(OrderStates::Move move)
{
    switch (move) {
    case OrderStates::Move::deliver:
        return QStringLiteral("delivered");
    case OrderStates::Move::cancel:
        return QStringLiteral("cancelled");
    case OrderStates::Move::takeBack:
        return QStringLiteral("returned");
    }
    return {};
}

// Goes through whole paise: 12.346 becomes 1234.6, rounds to 1235 and comes back as 12.35. Halves
// round away from zero, as std::round does.
double roundedToPaise(double amount)
{
    return std::round(amount * 100) / 100;
}

// The tracked lines a cancel or a return puts back in stock: product id and quantity.
QList<QPair<QString, double>> restockOf(const DemoStore &store, const QJsonObject &order)
{
    QList<QPair<QString, double>> lines;
    for (const QJsonValue &value : order.value(u"product").toArray()) {
        const QJsonObject line = value.toObject();
        const QString productId = DemoStore::idText(line.value(u"id"));
        const auto product = store.get(QStringLiteral("products"), productId);
        // A product that is no longer in the store has no stock to raise and is left out. One
        // without a manageInventory field counts as tracked.
        if (product && product->value(u"manageInventory").toBool(true))
            lines.append({productId, line.value(u"quantity").toDouble()});
    }
    return lines;
}

// Why a cancel or a return cannot be booked as the books stand: a product's stock or the
// customer's balance would pass its bound.
std::optional<DevResponse> beyondBounds(const DemoStore &store, const QJsonObject &order,
                                        const QList<QPair<QString, double>> &restock)
{
    if (const std::optional<QString> refusal = CatalogueStock::beyondBound(store, restock))
        return Envelope::error(409, *refusal);
    const double due = order.value(u"dueAmount").toDouble();
    const auto customer =
        store.get(QStringLiteral("customers"), DemoStore::idText(order.value(u"customerId")));
    // A balance is negative while the customer owes, so taking the debt off adds to it: at -250
    // with 100 due it becomes -150. A due of half a paisa or less is skipped, as move() does not
    // book it either.
    if (customer && due > 0.005 && !BodyCheck::paise(CreditLedger::balanceOf(*customer) + due))
        return Envelope::error(
            409, QStringLiteral("Taking the ₹%1 owed on %2 off %3's balance would take it past the "
                                "largest one kept")
                     .arg(QString::number(due, 'f', 2), order.value(u"invoiceNumber").toString(),
                          customer->value(u"name").toString()));
    return std::nullopt;
}

} // namespace

namespace OrderStates {

QString target(Move move)
{
    switch (move) {
    case Move::deliver:
        return delivered;
    case Move::cancel:
        return cancelled;
    case Move::takeBack:
        return returned;
    }
    return {};
}

// Checks the state first, then the role, then who holds the delivery, so a mover without the role
// still gets 409 when the step is impossible for everyone. It reads only the order passed in, so
// the caller must hand over its current status.
std::optional<DevResponse> refusal(const QJsonObject &order, Move move, const Mover &mover)
{
    const QString state = order.value(u"status").toString();
    const QString number = order.value(u"invoiceNumber").toString();
    const Transition *found = nullptr;
    for (const Transition &transition : transitions) {
        if (transition.from == state && transition.move == move)
            found = &transition;
    }
    if (!found) {
        if (state == target(move))
            return Envelope::error(
                409, QStringLiteral("Order %1 was already %2").arg(number, verb(move)));
        return Envelope::error(409, QStringLiteral("Order %1 is %2 and cannot be %3")
                                        .arg(number, state.toLower(), verb(move)));
    }
    if (!found->roles.contains(mover.role))
        return Envelope::error(
            403, QStringLiteral("Your role may not mark order %1 %2").arg(number, verb(move)));
    const QString holder = DemoStore::idText(order.value(u"deliveryBoyId"));
    // Only delivery staff are bound to the holder; admins, managers and sellers may move an order
    // someone else holds. An empty holder lets any delivery person through.
    if (mover.role == u"DELIVERY_BOY" && !holder.isEmpty() && holder != mover.userId)
        return Envelope::error(
            403, QStringLiteral("Order %1 is held by another delivery person").arg(number));
    return std::nullopt;
}

QJsonObject changesOf(const QJsonObject &order, Move move, const Mover &mover,
                      const QString &reason, const QString &at)
{
    QJsonObject changes{{QStringLiteral("status"), target(move)}};
    if (move == Move::deliver) {
        changes.insert(QStringLiteral("deliveredByUserId"), mover.userId);
        changes.insert(QStringLiteral("deliveredAt"), at);
        // Leaves before the money fields are set, so a delivered order keeps its dueAmount and
        // paymentStatus.
        return changes;
    }
    if (move == Move::cancel) {
        changes.insert(QStringLiteral("cancelledByUserId"), mover.userId);
        changes.insert(QStringLiteral("cancelledAt"), at);
    } else {
        changes.insert(QStringLiteral("returnedAt"), at);
        changes.insert(QStringLiteral("returnReason"), reason);
    }
    // Nothing is owed on an order taken back: what was owed comes off the customer's balance,
    // and the order keeps it as taken off.
    const double due = order.value(u"dueAmount").toDouble();
    changes.insert(QStringLiteral("dueAmount"), 0);
    // With 40.5 still due the order gets dueAmount 0 and creditTakenOff 40.5. A residue of half a
    // paisa or less is stored as a plain 0.
    changes.insert(QStringLiteral("creditTakenOff"), due > 0.005 ? roundedToPaise(due) : 0);
    changes.insert(QStringLiteral("paymentStatus"),
                   move == Move::cancel ? QStringLiteral("CANCELLED") : QStringLiteral("REFUNDED"));
    return changes;
}

std::optional<QJsonObject> moved(const QJsonObject &order, Move move, const Mover &mover,
                                 const QString &reason, const QDateTime &at)
{
    if (refusal(order, move, mover))
        return std::nullopt;
    QJsonObject after = order;
    const QJsonObject changes =
        changesOf(order, move, mover, reason, at.toUTC().toString(Qt::ISODateWithMs));
    for (auto it = changes.begin(); it != changes.end(); ++it)
        after.insert(it.key(), it.value());
    return after;
}

std::optional<Outcome> move(DemoStore &store, const QJsonObject &order, Move move,
                            const Mover &mover, const QString &reason, DevResponse *refused)
{
    if (const std::optional<DevResponse> no = refusal(order, move, mover)) {
        *refused = *no;
        return std::nullopt;
    }
    // Worked out once, so the bounds test and the stock raise below use the same products and
    // quantities. A deliver puts nothing back and gets an empty list.
    const QList<QPair<QString, double>> restock =
        move == Move::deliver ? QList<QPair<QString, double>>() : restockOf(store, order);
    if (move != Move::deliver) {
        if (std::optional<DevResponse> no = beyondBounds(store, order, restock)) {
            *refused = *no;
            return std::nullopt;
        }
    }
    const QString orderId = DemoStore::idText(order.value(u"id"));
    const QString number = order.value(u"invoiceNumber").toString();
    const QString customerId = DemoStore::idText(order.value(u"customerId"));
    const double due = order.value(u"dueAmount").toDouble();
    Outcome outcome;
    const QJsonObject changes = changesOf(
        order, move, mover, reason, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    // A false from any step ends the block and becomes the 500 below. outcome is filled in as the
    // steps succeed, so it is returned only once the whole block has answered true.
    const bool saved = store.changeTogether([&] {
        if (move != Move::deliver) {
            for (const auto &[productId, quantity] : restock) {
                if (!CatalogueStock::raiseStock(store, productId, quantity))
                    return false;
                ++outcome.restockedLines;
                outcome.restockedUnits += quantity;
            }
            // An order without a known customer skips the credit steps and leaves customerBalance
            // unset, which tells it apart from a balance of 0.
            if (const auto customer = store.get(QStringLiteral("customers"), customerId)) {
                if (due > 0.005) {
                    const QString what = move == Move::cancel ? QStringLiteral("Cancel %1")
                                                              : QStringLiteral("Return %1");
                    if (!CreditLedger::record(store, *customer,
                                              {.type = CreditLedger::payment,
                                               .amount = due,
                                               .description = what.arg(number),
                                               .referenceType = move == Move::cancel
                                                                    ? QStringLiteral("CANCEL")
                                                                    : QStringLiteral("RETURN"),
                                               .orderId = order.value(u"id")}))
                        return false;
                    outcome.creditTakenOff = roundedToPaise(due);
                }
                if (!OrderLedger::takeOffCustomer(store, order))
                    return false;
                // Read again because the copy above was taken before the credit entry was booked.
                const auto after = store.get(QStringLiteral("customers"), customerId);
                outcome.customerBalance = after ? CreditLedger::balanceOf(*after) : 0;
            }
        }
        const auto stored = store.update(OrderLedger::collection, orderId, changes);
        if (!stored)
            return false;
        outcome.order = *stored;
        // The recount comes after the order has its new state and covers the products of this
        // order only. A deliver skips it and succeeds as soon as the order is stored.
        return move == Move::deliver ||
               ProductSales::recount(store, DemoStore::idText(order.value(u"shopId")),
                                     ProductSales::productsOf(order));
    });
    if (!saved) {
        *refused = Envelope::error(500, QStringLiteral("The order could not be saved"));
        return std::nullopt;
    }
    return outcome;
}

} // namespace OrderStates
