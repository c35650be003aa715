#include "features/invoices/presentation/widgets/invoice_receipt.h"

#include "core/utils/pos_format_utils.h"

ReceiptPrintJob invoiceReceipt(const Invoice &invoice,
                               const std::optional<ReceiptSettings> &settings)
{
    QList<ReceiptLineItem> lines;
    lines.reserve(invoice.items.size());
    for (const InvoiceItem &item : invoice.items) {
        lines.append({.name = item.name,
                      .quantity = formatPosQuantity(item.quantity),
                      .unit = formatPosUnitLabel(item.unit),
                      .lineTotal = item.lineTotal});
    }
    return {
        .isTest = false,
        .receiptNumber = invoice.invoiceNumber,
        .items = std::move(lines),
        .total = invoice.total,
        .subtotal = invoice.subtotal,
        .tax = invoice.gst,
        .roundOff = invoice.roundoffAmount,
        .discount = invoice.discountAmount,
        .copies = settings ? settings->printCopies : 1,
        .layout = settings ? std::optional<ReceiptLayout>(settings->printLayout()) : std::nullopt,
        .customerName = invoice.customerId.isEmpty() ? QString() : invoice.customerName,
        .paymentMethod = PaymentMethods::name(invoice.paymentMethod).toUpper(),
    };
}
