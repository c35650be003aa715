#pragma once

#include "dev_request.h"
#include "keys/idempotency_keys.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

class DemoStore;

// The credit ("udhaar") book of the stand-in: each customer's balance lives on the customer as
// creditAccount.balance (below 0 the customer owes the shop, above 0 an advance), and every
// change of it is an entry of the "creditTransactions" collection that records the balance
// after it. A "CREDIT" entry is goods given on credit and lowers the balance; a "DEBIT" entry
// is a payment received and raises it (a payment also settles the customer's unpaid orders:
// orders/ledger_payments.h).
namespace CreditLedger {

inline const QString collection = QStringLiteral("creditTransactions");
inline const QString charge = QStringLiteral("CREDIT");
inline const QString payment = QStringLiteral("DEBIT");

// One change of a customer's balance.
struct Entry
{
    QString type;      // charge or payment
    double amount = 0; // above 0
    QString description;
    QString referenceType; // "MANUAL", "ORDER", "OPENING_BALANCE", "CANCEL" or "RETURN"
    QJsonValue orderId = QJsonValue::Null;
    QString idempotencyKey; // empty: none
    QJsonArray
        settledOrders; // a payment's: the orders it settled, [{orderId, invoiceNumber, amount}]
};

// The ledger record of an entry on the customer's account made at `at` (UTC, ISO text), with
// the balance after it; without an id until it is stored.
QJsonObject recordOf(const QJsonObject &customer, const Entry &entry, double balanceAfter,
                     const QString &at);

// Books the entry on the customer's account: the entry with its balance after, and the
// customer's new balance. Gives the stored entry; none when it could not be saved.
std::optional<QJsonObject> record(DemoStore &store, const QJsonObject &customer,
                                  const Entry &entry);

// An entry as the ledger answer shows it (without its idempotency key).
QJsonObject presented(const QJsonObject &entry);

// The customer's signed balance; 0 without a credit account.
double balanceOf(const QJsonObject &customer);

// POST /customers/<id>/credit-account/transaction: {"type": "CREDIT" | "DEBIT", "amount",
// "description"} with an optional Idempotency-Key (bound to the user and the customer's
// route): a retry books nothing and answers the first entry again; the key with another body is
// refused (422). A DEBIT is a payment and settles the customer's unpaid orders. 201 with the
// entry; 422 for a bad type or amount.
DevResponse post(DemoStore &store, const QJsonObject &customer, const IdempotencyKey &key,
                 const QJsonObject &body);

// GET /customers/<id>/credit-account/transactions: the customer's entries newest first, paged by
// "page" and "limit" (50 by default), with "meta" {total, page, limit, totalPages, balance}.
DevResponse page(const DemoStore &store, const QJsonObject &customer, const DevRequest &request);

// GET /customers/credit-account/dashboard of a shop's customers: totalOutstandingBalance (what
// the customers owe, as a positive amount), customersWithBalance (not cleared) and
// customersWithDue.
QJsonObject dashboard(const QJsonArray &customersOfShop);

} // namespace CreditLedger
