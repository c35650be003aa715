/*
 * Maps a delivery order onto a print job by copying; quantities become text here, while the
 * amounts are passed on as the order holds them and nothing is added up again.
 */
#include "features/delivery/presentation/widgets/delivery_order_receipt.h"

#include "core/utils/pos_format_utils.h"

ReceiptPrintJob deliveryOrderReceipt(const DeliveryOrder &order,
                                     const std::optional<ReceiptSettings> &settings)
{
    QList<ReceiptLineItem> lines;
    lines.reserve(order.items.size());
    for (const DeliveryOrderItem &item : order.items) {
        lines.append({.name = item.name,
                      .quantity = posReceiptQuantityText(item.quantity),
                      .unit = item.unit,
                      .lineTotal = item.lineTotal});
    }
    // Without settings the layout stays unset, and an order without items still gives a job, with
    // an empty item list.
    return {
        .isTest = false,
        .receiptNumber = order.orderNumber,
        .items = std::move(lines),
        .total = order.total,
        .subtotal = order.subtotal,
        .tax = order.gst,
        .copies = 1,
        .layout = settings ? std::optional<ReceiptLayout>(settings->printLayout()) : std::nullopt,
        .customerName = order.customerName,
    };
}
