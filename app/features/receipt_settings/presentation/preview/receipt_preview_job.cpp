/*
 * Fills a print job from the sample data kept in the settings; only the layout comes from the
 * settings proper.
 */
#include "features/receipt_settings/presentation/preview/receipt_preview_job.h"

ReceiptPrintJob ReceiptPreviewJob::of(const ReceiptSettings &settings)
{
    const ReceiptPreviewData &sample = settings.previewData;
    QList<ReceiptLineItem> items;
    // A sample line gives a name and an amount, so the quantity is fixed at 1 and the amount
    // becomes the line total.
    for (const ReceiptPreviewItem &item : sample.items)
        items.append(
            {.name = item.name, .quantity = QStringLiteral("1"), .lineTotal = item.amount});
    return {
        .receiptNumber = sampleReceiptNumber(),
        .items = items,
        .total = sample.total,
        .subtotal = sample.subtotal,
        .tax = sample.gstAmount,
        .copies = 1,
        .layout = settings.printLayout(),
        .customerName = sample.customerName,
        .paymentMethod = sample.paymentMethod,
        .cashierName = sample.cashierName,
    };
}

QString ReceiptPreviewJob::sampleReceiptNumber()
{
    return QStringLiteral("INV-1042");
}
