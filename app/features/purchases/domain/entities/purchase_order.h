#pragma once

#include "core/network/page_meta.h"

#include <QList>
#include <QString>
#include <optional>

// The status of a purchase order. `all` stands for no filter in the order list; `unknown` is a
// status word the client does not know, shown as such rather than as any status it is not.
enum class PurchaseOrderStatus { all, received, ordered, partial, cancelled, unknown };

// A status word of the service, case ignored: the five names, "pending" as ordered; any other
// word, or none, is unknown.
PurchaseOrderStatus purchaseOrderStatusOf(const QString &word);
// The word the service filters by: "ORDERED", "PARTIAL"...; empty for all and unknown.
QString purchaseOrderStatusWord(PurchaseOrderStatus status);
// The text key of its label: "filter_all", "po_status_ordered", ..., "po_status_unknown".
QString purchaseOrderStatusKey(PurchaseOrderStatus status);

// One line of an order; a line of a form not sent yet has an empty id.
struct PurchaseOrderItem
{
    QString id;
    QString productId;
    QString productName;
    double quantity = 0;    // units ordered (fractional for goods sold by weight or measure)
    double receivedQty = 0; // units received so far
    double unitCost = 0;
    double totalCost = 0; // quantity × unit cost, before tax
    double gstRate = 0;   // percent
    QString unit;         // the product's unit; empty when the service does not say

    bool operator==(const PurchaseOrderItem &) const = default;
};

// Units of a line still to receive, never below 0.
double purchaseOrderItemPendingQty(const PurchaseOrderItem &item);

struct PurchaseOrderTimelineEvent
{
    QString status; // the caption as the service words it
    QString date;
    std::optional<QString> description;

    bool operator==(const PurchaseOrderTimelineEvent &) const = default;
};

struct PurchaseOrder
{
    QString id;
    QString poNumber;
    QString supplierId;
    QString supplierName;
    QString orderDate; // as the service sent it, normally ISO 8601
    PurchaseOrderStatus status = PurchaseOrderStatus::unknown;
    QList<PurchaseOrderItem> items;
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double grandTotal = 0;
    QList<PurchaseOrderTimelineEvent> timeline;

    bool operator==(const PurchaseOrder &) const = default;
};

// The counts of the shop's orders.
struct PurchaseSummary
{
    qint64 totalOrders = 0;
    qint64 deliveredOrders = 0;
    qint64 pendingOrders = 0;
    qint64 cancelledOrders = 0;

    bool operator==(const PurchaseSummary &) const = default;
};

using PaginatedPurchaseOrders = Paginated<PurchaseOrder>;

// How far an order has arrived. Each line is counted on its own: a line received beyond its
// quantity never hides another line's shortfall.
struct PurchaseOrderFulfillmentStats
{
    qint64 itemCount = 0;
    qint64 fullyReceivedItems = 0;
    double orderedUnits = 0;
    double receivedUnits = 0; // each line's received units, up to its ordered quantity
    double pendingUnits = 0;  // the sum of the lines' pending units

    static PurchaseOrderFulfillmentStats fromOrder(const PurchaseOrder &order);
    // Received over ordered, 0..1; 0 when nothing was ordered.
    double progress() const;
    // Every line is fully received (and there is one).
    bool complete() const { return itemCount > 0 && fullyReceivedItems == itemCount; }
};

// A quantity as its digits when whole ("12"), else with two decimals ("2.50"), or three when
// two would round away a gram ("0.125").
QString formatPoQuantity(double value);
