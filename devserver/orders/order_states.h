#pragma once

#include "dev_request.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

class DemoStore;

// The one state machine of a sale. A counter sale is booked COMPLETED, a delivery PENDING.
//
//   PENDING   -> DELIVERED  (deliver: the shop's staff; delivery staff only an order they hold
//                            or that nobody holds)
//   PENDING   -> CANCELLED  (cancel: the shop's staff, as for deliver)
//   COMPLETED -> CANCELLED  (cancel: the shop admin or manager)
//   COMPLETED -> RETURNED   (return: the shop admin, manager or a seller)
//   DELIVERED -> RETURNED   (return: as above)
//
// CANCELLED and RETURNED are final. A cancel or a return puts every tracked line back in stock
// and takes the unpaid part off the customer's balance (a DEBIT entry of its ledger), together
// with the new state in one write, so each happens exactly once.
namespace OrderStates {

enum class Move { deliver, cancel, takeBack };

struct Mover
{
    QString userId;
    QString role; // SHOP_ADMIN, SHOP_MANAGER, SELLER, DELIVERY_BOY, CUSTOMER
};

// The state a move leads to.
QString target(Move move);
// None when the move may be made; else the answer to give: 409 with the reason when the order's
// state does not lead there, 403 when the role may not make it.
std::optional<DevResponse> refusal(const QJsonObject &order, Move move, const Mover &mover);

// The members the move sets on the order when `mover` makes it at `at` (UTC, ISO text): the
// new state, when and by whom, and for a cancel or a return nothing left owing (what was owed
// kept as creditTakenOff) and the payment status it ends with.
QJsonObject changesOf(const QJsonObject &order, Move move, const Mover &mover,
                      const QString &reason, const QString &at);
// The order as the move leaves it, for orders written in bulk (seed data) whose caller keeps
// their stock and ledger as move() would; none when the state machine refuses the move.
std::optional<QJsonObject> moved(const QJsonObject &order, Move move, const Mover &mover,
                                 const QString &reason, const QDateTime &at);

struct Outcome
{
    QJsonObject order; // as stored after the move
    int restockedLines = 0;
    double restockedUnits = 0;
    double creditTakenOff = 0;
    std::optional<double> customerBalance; // after the move, when the order has a customer
};

// Checks the move and makes it (state, stock, ledger, the products' sales figures) in one write.
// `reason` is kept with a return. Answers the refusal (409 also when a product's stock or the
// customer's balance would pass its bound), or 500 when it could not be saved.
std::optional<Outcome> move(DemoStore &store, const QJsonObject &order, Move move,
                            const Mover &mover, const QString &reason, DevResponse *refused);

} // namespace OrderStates
