/*
 * Gives the view the texts of one invoice line; as with the cards, a role's number is its position
 * in roleNames(), so the switch must keep that order.
 */
#include "features/invoices/presentation/widgets/invoice_item_row.h"

#include "core/utils/pos_format_utils.h"

#include <QStringList>

QList<QByteArray> InvoiceItemRow::roleNames()
{
    return {"name", "metaText", "quantityText", "totalText", "weighted", "imageUrl"};
}

QVariant InvoiceItemRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return item.name;
    case 1: {
        QStringList parts;
        // A product without an SKU adds no part, so the text is the price alone with no separator
        // before it.
        if (!item.sku.isEmpty())
            parts.append(item.sku);
        parts.append(
            formatPosPrice(item.unitPrice, formatPosUnitLabel(item.unit), item.isWeighted()));
        return parts.join(QStringLiteral(" · "));
    }
    case 2:
        return formatPosQtyWithUnit(item.unit, item.quantity);
    case 3:
        return formatPosCurrency(item.lineTotal, true);
    case 4:
        return item.isWeighted();
    case 5:
        // The optional address is dereferenced only once hasImage() has said yes.
        return item.hasImage() ? *item.imageUrl : QString();
    default:
        return {};
    }
}
