#pragma once

#include "customers/credit_ledger.h"
#include "dev_request.h"
#include "keys/idempotency_keys.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class DemoStore;

// The stand-in's sales: orders kept in the "orders" collection, each booked once.
namespace OrderLedger {

inline const QString collection = QStringLiteral("orders");

// Books the order of a POST /orders body for the shop: checks the lines against the shop's
// products and the customer against its customers, computes the totals from the stored
// products, lowers the stock of tracked products, and puts what is left unpaid on the
// customer's credit account, all in one write of the store. The key's first request books;
// a retry of it books nothing and answers that booking again, and the key with another body
// is refused (422). Answers 201 with the order's id,
// invoice number, type, payment status and totals; 422 for a body it cannot book (also a line
// whose units pass an int or whose figures are not finite); 500 when the write fails.
DevResponse place(DemoStore &store, const QString &shopId, const QString &userId,
                  const IdempotencyKey &key, const QJsonObject &body);
// As above for a booking made in-process (demo history, tests): the key is bound to the user
// and the shop's POST /orders, as that route binds it.
DevResponse place(DemoStore &store, const QString &shopId, const QString &userId,
                  const QString &idempotencyKey, const QJsonObject &body);

// The entry that puts what a booked order leaves unpaid (its dueAmount) on its customer's
// ledger: a charge "Sale <invoice number>" of the order.
CreditLedger::Entry saleCharge(const QJsonObject &order);

// Takes an order that is being cancelled or returned (as it stood before) off its customer's
// record as booking put it there (customers/customer_figures.h): its total off the lifetime
// spend, its paid part (total less due) off what was paid, one order off the count; none below
// 0. Run it inside the store change that makes the move, so it happens once. True without a
// customer.
bool takeOffCustomer(DemoStore &store, const QJsonObject &order);

// The shop's orders, newest first.
QJsonArray ordersOfShop(const DemoStore &store, const QString &shopId);

// The phone of each of the shop's customers, by id: what a search of orders matches besides
// their own fields.
QHash<QString, QString> customerPhones(const DemoStore &store, const QString &shopId);

// An order as lists and details show it: with its customer as an object, when it has one.
QJsonObject presented(const DemoStore &store, const QJsonObject &order);

} // namespace OrderLedger
