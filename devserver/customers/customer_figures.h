#pragma once

#include <QJsonObject>
#include <QString>

class DemoStore;

// A customer's figures as the books give them: every order of theirs that stands (booked,
// delivered or on its way; not cancelled or returned) counts once, with its total as spend and
// its total less what is still owed on it as paid. Their balance is their ledger's.
namespace CustomerFigures {

// What an order adds to its customer's figures while it stands; nothing once it is cancelled
// or returned.
struct Share
{
    double spend = 0;
    double paid = 0;
    int orders = 0;
};
Share of(const QJsonObject &order);

// Sets totalOrders, totalLifetimeSpend, totalPaid and the last order (lastOrderId,
// lastOrderDate: the latest booked, whatever became of it) of every customer of the shop from
// the shop's orders, in one write. For data written in bulk; a sale, a cancel and a return keep
// the figures as they go. False when it could not be saved.
bool settle(DemoStore &store, const QString &shopId);

} // namespace CustomerFigures
