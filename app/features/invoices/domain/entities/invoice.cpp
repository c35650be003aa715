/*
 * Holds the rules behind an invoice's status texts, its date and time as shown, and the tests for
 * round-off, dues and returns. One name table serves both reading and writing a status, and the
 * date functions go through the shop's clock first.
 */
#include "features/invoices/domain/entities/invoice.h"

#include "core/utils/person_initials.h"
#include "core/utils/shop_time.h"
#include "core/utils/pos_format_utils.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace InvoiceDetail {
// Indexed by InvoicePaymentStatus, so the order must match the enumeration: entry 3 is "paid", as
// is the value 3. A status added to one must be added at the same place in the other.
constexpr std::array<const char *, 7> statusNames{"unpaid",    "pending", "partial", "paid",
                                                  "completed", "failed",  "refunded"};
} // namespace InvoiceDetail

namespace InvoicePaymentStatuses {

InvoicePaymentStatus fromText(const QString &text)
{
    // " Partial " becomes "partial", found at index 2 and cast to InvoicePaymentStatus::partial.
    const QString lower = text.trimmed().toLower();
    if (lower == u"returned" || lower == u"refunded")
        return InvoicePaymentStatus::refunded;
    if (lower == u"cancelled")
        return InvoicePaymentStatus::failed;
    for (std::size_t i = 0; i < InvoiceDetail::statusNames.size(); ++i) {
        if (lower == QLatin1String(InvoiceDetail::statusNames.at(i)))
            return InvoicePaymentStatus(i);
    }
    return InvoicePaymentStatus::paid;
}

QString name(InvoicePaymentStatus status)
{
    return QLatin1String(InvoiceDetail::statusNames.at(std::size_t(status)));
}

QString wireName(InvoicePaymentStatus status)
{
    return name(status).toUpper();
}

bool canReturn(InvoicePaymentStatus status)
{
    return status != InvoicePaymentStatus::refunded && status != InvoicePaymentStatus::failed;
}

} // namespace InvoicePaymentStatuses

bool InvoiceItem::isWeighted() const
{
    return isWeightedUnit(unit);
}

bool InvoiceItem::hasImage() const
{
    return imageUrl && !imageUrl->trimmed().isEmpty();
}

QString Invoice::formattedDate() const
{
    const QDate day = ShopTime::local(date).date();
    // The C locale keeps the month's short name in English, whatever the application's language.
    return QString::number(day.day()) + u' ' +
           QLocale::c().monthName(day.month(), QLocale::ShortFormat) + u' ' +
           QString::number(day.year());
}

QString Invoice::formattedTime() const
{
    const QTime time = ShopTime::local(date).time();
    // Hours 0 and 12 both leave remainder 0 and are shown as 12: 00:05 reads "12:05 am", 12:05
    // "12:05 pm" and 13:05 "1:05 pm".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(hour) + u':' +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QChar(u'0')) +
           (time.hour() < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
}

QString Invoice::formattedDateTime() const
{
    return formattedDate() + QStringLiteral(", ") + formattedTime();
}

bool Invoice::hasRoundOff() const
{
    // The amount is signed, so its size is compared; the limit lies just under 0.01, which hides
    // floating-point residue but keeps a round-off of -0.01.
    return std::abs(roundoffAmount) > 0.009;
}

bool Invoice::hasDue() const
{
    // A cancelled ("failed") or returned sale owes nothing, whatever due it was read with.
    return dueAmount > 0 && paymentStatus != InvoicePaymentStatus::paid &&
           paymentStatus != InvoicePaymentStatus::completed &&
           InvoicePaymentStatuses::canReturn(paymentStatus);
}

QString Invoice::customerInitials() const
{
    return personInitials(customerName);
}
