#pragma once

#include "dev_request.h"
#include "keys/idempotency_keys.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class DemoStore;

// The customer portal's answers, read from the shops, their catalogues and the booked orders.
// A portal user (role CUSTOMER) is the customer of every shop's customer record that their user
// record names ("customerId") or that carries their phone number; their orders are the orders
// booked for those records. Every answer is for the user the caller's token names, never for an
// id the request sends.
namespace CustomerPortal {

// The user's orders in the portal's shape, newest first.
QJsonArray ordersOf(const DemoStore &store, const QJsonObject &user);
// Every shop with the user's spending there and its distance from the user's home; "nearby"
// keeps those within 3 km, "purchased" those the user has bought from.
QJsonArray shopsFor(const DemoStore &store, const QJsonObject &user, const QString &filter);
// The shop's catalogue as the portal lists it; none for an unknown shop.
std::optional<QJsonArray> productsOf(const DemoStore &store, const QString &shopId);
// Spending figures of the user's orders (cancelled and returned ones aside): totals, the last
// seven days by weekday, the last six months, categories, payment methods, top shops and
// products.
QJsonObject dashboardOf(const DemoStore &store, const QJsonObject &user);
QJsonObject profileOf(const DemoStore &store, const QJsonObject &user);

// POST /customer-portal/checkout {"shopId", "paymentType" ("cod" or "online"), "items"
// [{"productId", "quantity", "unitPrice"}], "deliveryAddress"}: books a delivery order of the
// shop for the user through the shop's order ledger (stock lowered, the user's customer record
// in that shop created when there is none). A retry with the user's Idempotency-Key books
// nothing and answers that order again; the key with another body is refused (422). 201 with the
// order; 422 for an unknown or closed shop, an unknown product, a quantity that is not above 0, no
// lines or no address; 409 when a price is no longer the one sent; 500 when it cannot be saved.
DevResponse checkout(DemoStore &store, const QJsonObject &user, const IdempotencyKey &key,
                     const QJsonObject &body);

} // namespace CustomerPortal
