/*
 * Turns one entry of the ledger into the values its row shows, looked up by position in
 * roleNames(). The entry's type gives both the payment flag and the sign before the amount.
 */
#include "features/credit/presentation/widgets/credit_entry_row.h"

#include "core/localization/app_localizations.h"
#include "core/utils/pos_format_utils.h"
#include "core/utils/shop_time.h"
#include "features/credit/presentation/widgets/credit_account_row.h"

QList<QByteArray> CreditEntryRow::roleNames()
{
    return {"entryId", "title", "dateText", "amountText", "isPayment", "balanceText"};
}

QVariant CreditEntryRow::roleValue(int role) const
{
    const bool payment = entry.type == CreditTransactionType::payment;
    switch (role) {
    case 0:
        return entry.id;
    case 1:
        return entry.title;
    case 2:
        return entry.date ? ShopTime::dayText(*entry.date) : QString();
    case 3:
        // Any type other than a payment gets the plus sign.
        return (payment ? QStringLiteral("-") : QStringLiteral("+")) +
               creditAmountText(entry.amount);
    case 4:
        return payment;
    case 5:
        // The balance keeps its own sign here, unlike on the account card.
        return AppLocalizations::trArgs(
            QStringLiteral("credit_balance_after"),
            {{QStringLiteral("amount"), creditAmountText(entry.currentDue)}});
    default:
        return {};
    }
}
