/*
 * Turns one purchase order item into the values a list view shows for it. The view learns the role
 * names from roleNames and asks roleValue for one value at a time by number. Texts are built on
 * each request from the held item, so nothing cached can go stale.
 */
#include "features/purchases/presentation/widgets/order_line_row.h"

#include "core/utils/checked_number.h"
#include "core/utils/pos_format_utils.h"
#include "features/purchases/presentation/purchase_texts.h"

#include <algorithm>

QList<QByteArray> OrderLineRow::roleNames()
{
    // A name's position here is the case number in roleValue, so a role is added, removed or moved
    // in both places together.
    return {"productId",    "lineId",      "productName", "quantityText", "detailText", "totalText",
            "receivedText", "pendingText", "progress",    "complete",     "canDecrease"};
}

QString OrderLineRow::quantityText(double quantity, const QString &unit)
{
    const QString figure = formatPoQuantity(quantity);
    return isWeightedUnit(unit) ? figure + u' ' + formatPosUnitLabel(unit) : figure;
}

QVariant OrderLineRow::roleValue(int role) const
{
    const double pending = purchaseOrderItemPendingQty(item);
    switch (role) {
    case 0:
        return item.productId;
    case 1:
        return item.id;
    case 2:
        return item.productName;
    case 3:
        return quantityText(item.quantity, item.unit);
    case 4: {
        QString text = quantityText(item.quantity, item.unit) + QStringLiteral(" × ") +
                       PurchaseTexts::money(item.unitCost);
        // The GST part is left out at a rate of 0, and the rate is written as a whole number.
        if (item.gstRate > 0)
            text += QStringLiteral(" · GST ") +
                    QString::number(CheckedNumber::clamped<qint64>(item.gstRate)) + u'%';
        return text;
    }
    case 5:
        return PurchaseTexts::money(item.totalCost);
    case 6:
        return formatPoQuantity(item.receivedQty);
    case 7:
        return formatPoQuantity(pending);
    case 8:
        // A quantity of 0 would divide by zero, so it gives 0. Receiving 15 of 12 is 1.25 and is
        // capped at 1.
        return item.quantity > 0 ? std::clamp(item.receivedQty / item.quantity, 0.0, 1.0) : 0.0;
    case 9:
        return pending <= 0;
    case 10:
        return item.quantity > 1;
    default:
        return {};
    }
}
