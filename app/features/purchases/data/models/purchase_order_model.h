#pragma once

#include "features/purchases/domain/entities/purchase_order.h"

#include <QJsonObject>

// The service's purchase order with its lines and timeline. Totals and quantities are read as
// numbers or numeric text (one that does not read is 0); a missing status is unknown. A line or
// event that is not an object, an event without "status" or "date", or a member of another JSON
// kind than the order allows throws JsonTypeError: the whole order is unreadable.
class PurchaseOrderModel
{
public:
    static PurchaseOrder fromJson(const QJsonObject &row);
};

class PurchaseOrderItemModel
{
public:
    static PurchaseOrderItem fromJson(const QJsonObject &row);
};

// One page of GET /purchase-orders.
class PurchaseOrderPageModel
{
public:
    static PaginatedPurchaseOrders fromJson(const QJsonObject &body);
};

// The "data" of GET /purchase-orders/stats; a missing count is 0.
class PurchaseSummaryModel
{
public:
    static PurchaseSummary fromJson(const QJsonObject &data);
};
