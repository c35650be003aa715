/*
 * Maps a stored invoice and the optional receipt settings onto a print job. It only reads its
 * arguments and builds a new job, so it can be called again for a reprint.
 */
#include "features/invoices/presentation/widgets/invoice_receipt.h"

#include "core/utils/pos_format_utils.h"

ReceiptPrintJob invoiceReceipt(const Invoice &invoice,
                               const std::optional<ReceiptSettings> &settings)
{
    // The lines as the sale printed them: the weighed quantity in full and the product's unit.
    QList<ReceiptLineItem> lines;
    lines.reserve(invoice.items.size());
    for (const InvoiceItem &item : invoice.items) {
        lines.append({.name = item.name,
                      .quantity = posReceiptQuantityText(item.quantity),
                      .unit = item.unit,
                      .lineTotal = item.lineTotal});
    }
    const QString method = PaymentMethods::name(invoice.paymentMethod).toUpper();
    // A method named "cash" with 200 paid and 300 due gives "CASH + UDHAAR"; with nothing paid and
    // 500 due it is "UDHAAR" alone, since the method brought in no money; with no due it stays
    // "CASH".
    const bool owes = invoice.dueAmount > 0;
    QString payment = method;
    if (owes)
        payment = invoice.amountPaid > 0 ? method + QStringLiteral(" + UDHAAR")
                                         : QStringLiteral("UDHAAR");
    // Designated initialisers must follow the order in which ReceiptPrintJob declares its fields.
    // The customer's name is left empty when the invoice has no customer id, even if it carries a
    // name.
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
        .paymentMethod = payment,
        .amountPaid = invoice.amountPaid,
        .amountOwed = invoice.dueAmount,
        .orderTime = invoice.date,
    };
}
