/*
 * Supplies the texts of one transfer line: its quantity with the unit, and the requested, sent and
 * received quantities, each through one helper that leaves out a missing figure.
 */
#include "features/stock_transfer/presentation/widgets/transfer_item_row.h"

#include "core/localization/app_localizations.h"
#include "features/stock_transfer/presentation/widgets/transfer_format.h"

namespace transfer_item_row_detail {
// Only a missing quantity gives an empty text; a quantity of 0 is still shown, as "0.0". The key
// names a translation whose "qty" placeholder takes the number.
QString labelled(const char *key, const std::optional<double> &quantity)
{
    if (!quantity)
        return {};
    return AppLocalizations::trArgs(
        QLatin1String(key), {{QStringLiteral("qty"), TransferFormat::plainDecimal(*quantity)}});
}
} // namespace transfer_item_row_detail

// Listed in the order of the case numbers in roleValue(), so "receivedText" is case 6.
QList<QByteArray> TransferItemRow::roleNames()
{
    return {"productId",     "name",     "sku",         "quantityText",
            "requestedText", "sentText", "receivedText"};
}

QVariant TransferItemRow::roleValue(int role) const
{
    using transfer_item_row_detail::labelled;
    switch (role) {
    case 0:
        return item.productId;
    case 1:
        return item.productName;
    case 2:
        return item.sku;
    case 3:
        // 2.75 with the unit label "kg" gives "2.75 kg".
        return TransferFormat::plainDecimal(item.quantity) + u' ' +
               TransferFormat::unitLabel(item.unit);
    case 4:
        return labelled("transfer_item_requested", item.requestedQty);
    case 5:
        return labelled("transfer_item_sent", item.sentQty);
    case 6:
        return labelled("transfer_item_received", item.receivedQty);
    default:
        return {};
    }
}
