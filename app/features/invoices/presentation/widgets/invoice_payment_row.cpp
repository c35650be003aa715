/*
 * Lists an invoice's amounts as label and value rows. forInvoice() decides which rows there are
 * and their order, formatting the values at once, while the label stays a key until roleValue()
 * translates it. The key also identifies the row, so it must occur only once in a list.
 */
#include "features/invoices/presentation/widgets/invoice_payment_row.h"

#include "core/localization/app_localizations.h"
#include "core/utils/pos_format_utils.h"
#include "features/invoices/domain/entities/invoice.h"

QList<QByteArray> InvoicePaymentRow::roleNames()
{
    return {"label", "value", "tone", "emphasised"};
}

QVariant InvoicePaymentRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        // Translated on each read, so the row's key stays the same whatever the language.
        return AppLocalizations::tr(labelKey);
    case 1:
        return value;
    case 2:
        return tone;
    case 3:
        return emphasised;
    default:
        return {};
    }
}

QList<InvoicePaymentRow> InvoicePaymentRow::forInvoice(const Invoice &invoice)
{
    const auto money = [](double amount) { return formatPosCurrency(amount, true); };
    const auto row = [](const char *labelKey, const QString &value, const char *tone = "",
                        bool emphasised = false) {
        return InvoicePaymentRow{.labelKey = QString::fromLatin1(labelKey),
                                 .value = value,
                                 .tone = QString::fromLatin1(tone),
                                 .emphasised = emphasised};
    };
    QList<InvoicePaymentRow> rows{row("pos_subtotal", money(invoice.subtotal))};
    // Amounts are doubles: the limit just under 0.01 drops a leftover such as 0.004 but keeps a
    // real 0.01.
    if (invoice.gst > 0.009)
        rows.append(row("pos_gst", money(invoice.gst), "gst"));
    // The amount is positive here, so the minus is put before the formatted text.
    if (invoice.discountAmount > 0.009)
        rows.append(row("pos_discount", u'-' + money(invoice.discountAmount), "discount"));
    // Only a positive round-off is given its sign here; a negative one goes to the formatter as it
    // is.
    if (invoice.hasRoundOff())
        rows.append(
            row("pos_round_off", (invoice.roundoffAmount > 0 ? QStringLiteral("+") : QString()) +
                                     money(invoice.roundoffAmount)));
    rows.append(row("pos_payable_total", money(invoice.total), "total", true));
    rows.append(row("amount_paid", money(invoice.amountPaid), "paid"));
    if (invoice.hasDue() && invoice.dueAmount > 0.009)
        rows.append(row("pos_udhaar", money(invoice.dueAmount), "due", true));
    return rows;
}
