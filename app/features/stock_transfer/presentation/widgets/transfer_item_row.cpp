#include "features/stock_transfer/presentation/widgets/transfer_item_row.h"

#include "features/stock_transfer/presentation/widgets/transfer_format.h"

namespace transfer_item_row_detail {
QString labelled(const char *label, const std::optional<double> &quantity)
{
    return quantity ? QLatin1String(label) + TransferFormat::plainDecimal(*quantity) : QString();
}
} // namespace transfer_item_row_detail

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
        return TransferFormat::plainDecimal(item.quantity) + u' ' +
               TransferFormat::unitLabel(item.unit);
    case 4:
        return labelled("Requested: ", item.requestedQty);
    case 5:
        return labelled("Sent: ", item.sentQty);
    case 6:
        return labelled("Received: ", item.receivedQty);
    default:
        return {};
    }
}
