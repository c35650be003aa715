/*
 * Turns one customer into the nine values its card shows. The list view asks by role number, and
 * roleValue works the answer out from the customer each time, so nothing derived is kept that
 * could go stale. Throughout, the sign of outstandingAmount carries the meaning: below zero the
 * customer owes, above zero the customer has paid ahead, and zero is cleared.
 */
#include "features/customers/presentation/widgets/customer_card_row.h"

#include "core/localization/app_localizations.h"
#include "core/theme/content_colours.h"
#include "core/utils/shop_time.h"
#include "features/customers/presentation/widgets/customer_currency_formatter.h"

#include <QCryptographicHash>
#include <cmath>

namespace customer_card_row_detail {
// These names are fixed identifiers for the view, not translated text.
QString statusName(CustomerCardStatus status)
{
    switch (status) {
    case CustomerCardStatus::overdue:
        return QStringLiteral("overdue");
    case CustomerCardStatus::due:
        return QStringLiteral("due");
    case CustomerCardStatus::advance:
        return QStringLiteral("advance");
    // Leaves the switch for the return below, which also gives the function a result on every
    // path. With no default label, a compiler can warn when a new status has no case.
    case CustomerCardStatus::cleared:
        break;
    }
    return QStringLiteral("cleared");
}

QString balanceNote(const Customer &customer)
{
    using CustomerCurrencyFormatter::formatCustomerCurrency;
    // Each side has its own text key, so the direction is told in words; a balance of exactly 0
    // passes both tests and gives an empty note.
    if (customer.outstandingAmount < 0)
        return AppLocalizations::trArgs(
            QStringLiteral("customer_due_short"),
            {{QStringLiteral("amount"), formatCustomerCurrency(customer.dueAmount())}});
    if (customer.outstandingAmount > 0)
        return AppLocalizations::trArgs(
            QStringLiteral("customer_advance_short"),
            {{QStringLiteral("amount"), formatCustomerCurrency(customer.outstandingAmount)}});
    return {};
}
} // namespace customer_card_row_detail

CustomerCardStatus customerCardStatus(double outstandingAmount)
{
    // The larger debt must be tested first, since it is also below 0. The limit itself is not
    // overdue: -5000 is due, -5000.5 is overdue.
    if (outstandingAmount < -5000)
        return CustomerCardStatus::overdue;
    if (outstandingAmount < 0)
        return CustomerCardStatus::due;
    return outstandingAmount > 0 ? CustomerCardStatus::advance : CustomerCardStatus::cleared;
}

// A name's place in this list is the role number that roleValue switches on, so a role added,
// removed or moved here needs the same change there.
QList<QByteArray> CustomerCardRow::roleNames()
{
    return {"customerId", "name",       "phone",       "initials", "avatarColor",
            "status",     "amountText", "balanceNote", "metaText"};
}

QVariant CustomerCardRow::roleValue(int role) const
{
    using namespace customer_card_row_detail;
    switch (role) {
    case 0:
        return customer.id;
    case 1:
        return customer.name;
    case 2:
        return customer.phone;
    case 3:
        return customer.initials();
    case 4:
        return avatarColor(customer.id);
    case 5:
        return statusName(customerCardStatus(customer.outstandingAmount));
    case 6:
        // The amount is shown without its sign; the status and the note say which way the balance
        // goes.
        return CustomerCurrencyFormatter::formatCustomerBalance(customer);
    case 7:
        return balanceNote(customer);
    case 8:
        return metaText(customer);
    default:
        return {};
    }
}

// Picks the colour from the first byte of the id's MD5 digest, here a way to spread ids and not a
// protection. Qt's own qHash may be seeded anew in each process, which would change colours
// between runs.
QColor CustomerCardRow::avatarColor(const QString &id)
{
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5);
    // The byte is made unsigned first, as a negative char would not give a proper index. With
    // eight colours, a byte of 203 gives 203 % 8 = 3. Changing the number of colours moves many
    // ids to another one.
    const auto index = static_cast<unsigned char>(digest.at(0)) % AppColors::customerAvatars.size();
    return QColor::fromRgba(AppColors::customerAvatars.at(index));
}

QString CustomerCardRow::metaText(const Customer &customer)
{
    // Each part is added just when it has something to say, so the separator never stands beside
    // an empty part.
    QStringList parts;
    if (customer.totalOrders > 0)
        parts.append(AppLocalizations::countText(customer.totalOrders,
                                                 QStringLiteral("customer_orders_count_one"),
                                                 QStringLiteral("customer_orders_count")));
    if (customer.lastOrderDate) {
        parts.append(AppLocalizations::trArgs(
            QStringLiteral("customer_last_order_short"),
            {{QStringLiteral("date"), ShopTime::dayText(*customer.lastOrderDate, false)}}));
    }
    if (customer.totalLifetimeSpend > 0)
        parts.append(AppLocalizations::trArgs(
            QStringLiteral("customer_spent_short"),
            {{QStringLiteral("amount"),
              CustomerCurrencyFormatter::formatCustomerCurrency(customer.totalLifetimeSpend)}}));
    return parts.isEmpty() ? AppLocalizations::tr(QStringLiteral("no_orders_yet"))
                           : parts.join(QStringLiteral(" • "));
}
