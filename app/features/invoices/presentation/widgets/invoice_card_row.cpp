/*
 * Turns an invoice into the texts and colour of its card. The list model asks for values by role
 * number, and that number is the position of the role's name in roleNames(), so the names and the
 * switch in roleValue() must change together. The InvoiceTexts functions build the translated
 * parts.
 */
#include "features/invoices/presentation/widgets/invoice_card_row.h"

#include "core/localization/app_localizations.h"
#include "core/utils/pos_format_utils.h"
#include "core/utils/shop_time.h"

#include <QColor>

namespace InvoiceTexts {

// The key is put together from the status's name, so each status needs a text under
// "invoice_status_" plus that name.
QString statusLabel(InvoicePaymentStatus status)
{
    return AppLocalizations::tr(QStringLiteral("invoice_status_") +
                                InvoicePaymentStatuses::name(status));
}

QString methodLabel(PaymentMethod method)
{
    return AppLocalizations::tr(QStringLiteral("invoice_method_") + PaymentMethods::name(method));
}

QString cardDate(const QDateTime &instant)
{
    // The instant itself goes to dayText, while the clock time is taken only after the change to
    // the shop's local time.
    return ShopTime::dayText(instant, false) + QStringLiteral(", ") +
           posClockTime(ShopTime::local(instant).time());
}

} // namespace InvoiceTexts

QList<QByteArray> InvoiceCardRow::roleNames()
{
    return {"invoiceId", "invoiceNumber", "customerName", "initials",  "avatarColor",
            "status",    "statusLabel",   "metaText",     "totalText", "dueText"};
}

QVariant InvoiceCardRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return invoice.id;
    case 1:
        return invoice.invoiceNumber;
    case 2:
        return invoice.customerName;
    case 3:
        return invoice.customerInitials();
    case 4:
        // The value is cut to 32 bits and read as alpha, red, green, blue: 0xFF336699 gives 255,
        // 51, 102, 153. fromRgba keeps the alpha, which QColor's constructor from a QRgb would
        // ignore.
        return QColor::fromRgba(QRgb(quint32(invoice.avatarColorValue)));
    case 5:
        // The plain name, not the translated label of the next role, so it does not change with
        // the language.
        return InvoicePaymentStatuses::name(invoice.paymentStatus);
    case 6:
        return InvoiceTexts::statusLabel(invoice.paymentStatus);
    case 7:
        return QStringList{
            InvoiceTexts::cardDate(invoice.date), InvoiceTexts::methodLabel(invoice.paymentMethod),
            AppLocalizations::countText(invoice.items.size(), QStringLiteral("pos_one_item"),
                                        QStringLiteral("pos_n_items"))}
            .join(QStringLiteral(" • "));
    case 8:
        return formatPosCurrency(invoice.total);
    case 9:
        // Without a due the text is an empty string, not an invalid QVariant, so the role keeps
        // its type.
        return invoice.hasDue() ? AppLocalizations::trArgs(QStringLiteral("invoice_due_amount"),
                                                           {{QStringLiteral("amount"),
                                                             formatPosCurrency(invoice.dueAmount)}})
                                : QString();
    default:
        return {};
    }
}
