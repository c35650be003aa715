/*
 * Builds purchase orders, pages of them and the order counts from the service's JSON. An order is
 * read in one pass for its own fields, then its lines and timeline events are appended through
 * their own readers in the order they arrive. Reading is lenient for amounts and ids, which pass
 * through text, and strict for the structure, where a wrong kind throws and no half-read order is
 * returned.
 */
#include "features/purchases/data/models/purchase_order_model.h"

#include "core/network/page_meta.h"
#include "core/utils/json_reader.h"

namespace PurchaseOrderModelDetail {

// A number or numeric text; 0 when missing or unreadable.
double numeric(const QJsonValue &value)
{
    // Going through text lets 12.5 and "12.5" both give 12.5, while "abc" gives 0.
    return Json::parseReal(Json::text(value)).value_or(0);
}

PurchaseOrderTimelineEvent eventOf(const QJsonObject &row)
{
    // Status and date must be there, else this throws; the description may stay unset.
    return {.status = Json::required(Json::strictText(row, u"status"), u"status"),
            .date = Json::required(Json::strictText(row, u"date"), u"date"),
            .description = Json::strictText(row, u"description")};
}

} // namespace PurchaseOrderModelDetail

PurchaseOrderItem PurchaseOrderItemModel::fromJson(const QJsonObject &row)
{
    using namespace PurchaseOrderModelDetail;
    // A line without a product reads from an empty object, so only its name and unit are lost.
    const QJsonObject product = Json::strictObject(row, u"product").value_or(QJsonObject());
    return {.id = Json::text(row.value(u"id")),
            .productId = Json::text(row.value(u"productId")),
            .productName = Json::text(product.value(u"name")),
            .quantity = numeric(row.value(u"quantity")),
            .receivedQty = numeric(row.value(u"receivedQty")),
            .unitCost = numeric(row.value(u"unitCost")),
            .totalCost = numeric(row.value(u"totalCost")),
            .gstRate = numeric(row.value(u"gstRate")),
            .unit = Json::text(product.value(u"unit"))};
}

PurchaseOrder PurchaseOrderModel::fromJson(const QJsonObject &row)
{
    using namespace PurchaseOrderModelDetail;
    const QJsonObject supplier = Json::strictObject(row, u"supplier").value_or(QJsonObject());
    // The date shown is "createdAt", with "expectedAt" used only when that is absent.
    // "totalAmount" is the subtotal here; the final sum comes from "grandTotal" as sent and is not
    // worked out from the other figures.
    PurchaseOrder order{
        .id = Json::text(row.value(u"id")),
        .poNumber = Json::text(row.value(u"poNumber")),
        .supplierId = Json::text(row.value(u"supplierId")),
        .supplierName = Json::text(supplier.value(u"name")),
        .orderDate = Json::text(Json::firstPresent(row, {u"createdAt", u"expectedAt"})),
        .status = purchaseOrderStatusOf(Json::text(row.value(u"status"))),
        .subtotal = numeric(row.value(u"totalAmount")),
        .tax = numeric(row.value(u"taxAmount")),
        .discount = numeric(row.value(u"discountAmount")),
        .grandTotal = numeric(row.value(u"grandTotal")),
    };
    // An exception from any line leaves the function, so the order built so far is dropped.
    for (const QJsonObject &item : Json::strictObjectList(row, u"items"))
        order.items.append(PurchaseOrderItemModel::fromJson(item));
    for (const QJsonObject &event : Json::strictObjectList(row, u"timeline"))
        order.timeline.append(eventOf(event));
    return order;
}

PaginatedPurchaseOrders PurchaseOrderPageModel::fromJson(const QJsonObject &body)
{
    // Uses the same row reader as a single order's details, so both give equal orders.
    return readPaginated<PurchaseOrder>(body, PurchaseOrderModel::fromJson);
}

PurchaseSummary PurchaseSummaryModel::fromJson(const QJsonObject &data)
{
    // Counts are read as integers directly, without the numeric-text route that amounts take.
    return {.totalOrders = Json::strictInteger(data, u"totalOrders").value_or(0),
            .deliveredOrders = Json::strictInteger(data, u"deliveredOrders").value_or(0),
            .pendingOrders = Json::strictInteger(data, u"pendingOrders").value_or(0),
            .cancelledOrders = Json::strictInteger(data, u"cancelledOrders").value_or(0)};
}
