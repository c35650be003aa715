/*
 * Turns a transfer into the texts of its list card. The view asks by role number, and roleValue()
 * answers from the stored transfer, building the texts on each call.
 */
#include "features/stock_transfer/presentation/widgets/transfer_card_row.h"

#include "core/localization/app_localizations.h"
#include "features/stock_transfer/presentation/widgets/transfer_format.h"

// The order is the role number used in roleValue(): "dateText" is seventh and is answered by case
// 6.
QList<QByteArray> TransferCardRow::roleNames()
{
    return {"transferId", "number",    "status",  "fromShopName",
            "toShopName", "itemsText", "dateText"};
}

QVariant TransferCardRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return transfer.id;
    case 1:
        return transfer.displayNumber();
    case 2:
        return statusName(transfer.status);
    case 3:
        return transfer.fromShopName;
    case 4:
        return transfer.toShopName;
    case 5:
        return itemsText(transfer);
    case 6:
        return TransferFormat::listDate(transfer.date);
    default:
        return {};
    }
}

// These names are fixed identifiers, not translated texts.
QString TransferCardRow::statusName(TransferStatus status)
{
    switch (status) {
    case TransferStatus::pending:
        return QStringLiteral("pending");
    case TransferStatus::approved:
        return QStringLiteral("approved");
    case TransferStatus::dispatched:
        return QStringLiteral("dispatched");
    case TransferStatus::completed:
        return QStringLiteral("completed");
    case TransferStatus::cancelled:
        // Leaves the switch for the return below, which also covers a value outside the listed
        // ones, so the result is never empty.
        break;
    }
    return QStringLiteral("cancelled");
}

// Both numbers go in as text: the item count as an integer, the quantity in plain decimal form, so
// 3 and 5.5 stay "3" and "5.5".
QString TransferCardRow::itemsText(const StockTransfer &transfer)
{
    return AppLocalizations::trArgs(
        QStringLiteral("transfer_card_items"),
        {{QStringLiteral("items"), QString::number(transfer.totalUniqueItems())},
         {QStringLiteral("qty"), TransferFormat::plainDecimal(transfer.totalQuantity())}});
}
