#pragma once

#include "dev_request.h"
#include "keys/idempotency_keys.h"

#include <QJsonObject>
#include <QString>
#include <optional>

class DemoStore;

// The stand-in's purchase orders: the "purchaseOrders" collection, one record per order of a
// shop with its lines ("items"), their received quantities and its timeline. Statuses are
// ORDERED, PARTIAL, RECEIVED and CANCELLED.
namespace PurchaseOrderBook {

inline const QString collection = QStringLiteral("purchaseOrders");

std::optional<QJsonObject> find(const DemoStore &store, const QString &shopId, const QString &id);

// GET /purchase-orders: the shop's orders, newest first, of "status" when given (422 for an
// unknown status), paged (8 a page by default).
DevResponse list(const DemoStore &store, const QString &shopId, const DevRequest &request);
// GET /purchase-orders/stats: totalOrders, deliveredOrders, pendingOrders (ordered or partly
// received), cancelledOrders.
QJsonObject stats(const DemoStore &store, const QString &shopId);
// An order as the service shows it: with "supplier" {id, name}, without its keys.
QJsonObject presented(const QJsonObject &order);

// POST /purchase-orders: "supplierId" (a supplier of the shop), "expectedAt", "notes",
// "syncId" (required) and "items" [{productId, quantity, unitCost}] of the shop's products; a
// product counted in units takes whole quantities only, goods sold by weight or measure any
// quantity above 0. The syncId is the request's idempotency key (`key`, bound to the user and
// the shop): a retry of the same request books nothing and answers that order as the first
// time (201); the syncId with another body is refused (422). 201 with the order; 422 with field
// errors.
DevResponse create(DemoStore &store, const QString &shopId, const IdempotencyKey &key,
                   const QJsonObject &body);
// POST /purchase-orders/<id>/receive: "items" [{purchaseOrderItemId, receivedQty}]. Each line is
// checked on its own: more than is pending on a line, a product deleted from the shop since it
// was ordered, or a stock that would pass 999,999,999 is refused (422 naming the product) and
// nothing is booked.
// The received units raise each product's stock and move the order to PARTIAL or RECEIVED, in
// one write. A cancelled or fully received order takes no receipt (409). A retry with the
// receipt's key (Idempotency-Key) books nothing and answers the order; the key with another
// body is refused (422).
DevResponse receive(DemoStore &store, const QJsonObject &order, const IdempotencyKey &receiptKey,
                    const QJsonObject &body);
// POST /purchase-orders/<id>/cancel: an ordered or partly received order becomes CANCELLED; any
// other is refused (409).
DevResponse cancel(DemoStore &store, const QJsonObject &order);

// Whether a unit is counted in whole units (not weighed or measured).
bool countedUnit(const QString &unit);

} // namespace PurchaseOrderBook
