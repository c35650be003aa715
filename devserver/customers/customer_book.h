#pragma once

#include "dev_request.h"
#include "keys/idempotency_keys.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class DemoStore;

// The stand-in's customer book: the "customers" collection, one record per customer of a shop,
// with its credit account's signed balance (below 0 the customer owes the shop).
namespace CustomerBook {

inline const QString collection = QStringLiteral("customers");

// The shop's customers in stored order.
QJsonArray ofShop(const DemoStore &store, const QString &shopId);
// The customer of the shop with that id.
std::optional<QJsonObject> find(const DemoStore &store, const QString &shopId, const QString &id);

// GET /customers: the shop's customers matching "filter" ("" all, "balance" not cleared, "due"
// owing, "cleared"), "search" (in the name or the phone, case ignored), in the order of "sortBy"
// ("name_asc", "balance_desc", "balance_asc"; without it, the latest order first), paged (8 a
// page by default). 422 for an unknown filter or sort.
DevResponse list(const DemoStore &store, const QString &shopId, const DevRequest &request);
// GET /customers/stats: totalCustomers, customersWithBalance, totalOutstandingBalance (what
// customers owe, as a positive amount).
QJsonObject stats(const QJsonArray &customersOfShop);
// GET /customers/<id>: the customer with its spend of each of the last six months, oldest first
// ("monthlySpendTrend"), from its orders.
QJsonObject details(const DemoStore &store, const QJsonObject &customer);
// A customer as the lists show it (without its idempotency key).
QJsonObject presented(const QJsonObject &customer);

// POST /customers: "name", "phone" (required), "email", "notes", "openingBalance" (signed),
// "address", "pincode", "cityId", "stateId". A non-zero opening balance is the first entry of
// the customer's ledger. The key's first request creates; a retry of it creates nothing and
// answers that customer, and the key with another body is refused (422). 201 with the
// customer; 422 with field errors.
DevResponse create(DemoStore &store, const QString &shopId, const IdempotencyKey &key,
                   const QJsonObject &body);
// PATCH /customers/<id>: changes the fields sent; a null or empty optional field is cleared.
// The balance is not changed here.
DevResponse update(DemoStore &store, const QJsonObject &customer, const QJsonObject &body);

// Why the customer may not be removed: 409 while they owe the shop or have an order on its
// way (pending); none when they may.
std::optional<DevResponse> refusedRemoval(const DemoStore &store, const QJsonObject &customer);

} // namespace CustomerBook
