#pragma once

#include "customers/credit_ledger.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class DemoStore;

// How money on a customer's ledger pays for their orders. A payment settles the customer's
// unpaid orders (standing, with something owed) oldest first: each order's dueAmount goes down,
// its paymentStatus turns PAID once nothing is owed, and what the ledger paid on it is kept as
// paidOnLedger. What is left beyond the orders' dues stays on the ledger as an advance, and the
// next sale left unpaid is paid from it as it is booked. A charge that is no sale (a manual
// entry, an opening balance owed) is a debt of the ledger alone: no order carries it, so a
// payment reaches it only once every unpaid order is settled.
namespace LedgerPayments {

// Settles up to `amount` of the order's due on it; gives the amount it took.
double applyTo(QJsonObject &order, double amount);

// Settles the customer's unpaid orders oldest first with up to `amount`, and counts what it
// settled in the customer's totalPaid. Gives the settled orders as [{orderId, invoiceNumber,
// amount}]; none when it could not be saved. Run it inside the change that takes the money.
std::optional<QJsonArray> settle(DemoStore &store, const QString &customerId, double amount);

// Books a payment on the customer's ledger and settles their unpaid orders with it, the entry
// naming them ("settledOrders"). Gives the stored entry; none when it could not be saved.
std::optional<QJsonObject> receive(DemoStore &store, const QJsonObject &customer,
                                   CreditLedger::Entry payment);

} // namespace LedgerPayments
