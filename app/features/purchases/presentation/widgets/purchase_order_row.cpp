/*
 * Turns one purchase order into the values of its row in the order list. The view asks roleValue
 * for one value at a time by number, in the order roleNames gives. Progress, completeness and
 * pending units come from one set of fulfilment figures worked out from the order, so these roles
 * agree with each other. Status is given twice: as a fixed name for the views' logic and as
 * translated text for the reader.
 */
#include "features/purchases/presentation/widgets/purchase_order_row.h"

#include "core/localization/app_localizations.h"
#include "features/purchases/domain/entities/supplier.h"
#include "features/purchases/presentation/purchase_texts.h"

#include <QStringList>
#include <cmath>

QList<QByteArray> PurchaseOrderRow::roleNames()
{
    // The position of each name is its case number in roleValue: "orderId" is 0 and "totalText" is
    // 13. Moving a name without its case would show values under the wrong role.
    return {"orderId",     "poNumber", "supplierName", "initials",     "status",
            "statusText",  "dateText", "itemsText",    "productsText", "progress",
            "percentText", "complete", "pendingText",  "totalText"};
}

QString PurchaseOrderRow::statusName(PurchaseOrderStatus status)
{
    switch (status) {
    case PurchaseOrderStatus::all:
        return QStringLiteral("all");
    case PurchaseOrderStatus::received:
        return QStringLiteral("received");
    case PurchaseOrderStatus::ordered:
        return QStringLiteral("ordered");
    case PurchaseOrderStatus::partial:
        return QStringLiteral("partial");
    case PurchaseOrderStatus::cancelled:
        return QStringLiteral("cancelled");
    case PurchaseOrderStatus::unknown:
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        break;
    }
    return QStringLiteral("unknown");
}

QVariant PurchaseOrderRow::roleValue(int role) const
{
    // Worked out again on each call, whichever role is asked for, so it follows the order held
    // now.
    const PurchaseOrderFulfillmentStats stats = PurchaseOrderFulfillmentStats::fromOrder(order);
    const bool cancelled = order.status == PurchaseOrderStatus::cancelled;
    switch (role) {
    case 0:
        return order.id;
    case 1:
        return order.poNumber;
    case 2:
        return order.supplierName;
    case 3:
        // A temporary supplier with only its name set, so that orders and supplier cards form
        // initials by the same rule.
        return Supplier{.name = order.supplierName}.initials();
    case 4:
        return statusName(order.status);
    case 5:
        return AppLocalizations::tr(purchaseOrderStatusKey(order.status));
    case 6:
        return PurchaseTexts::localDate(order.orderDate, QStringLiteral("dd MMM yyyy"));
    case 7:
        return AppLocalizations::countText(order.items.size(), QStringLiteral("po_one_item"),
                                           QStringLiteral("po_n_items"));
    case 8: {
        QStringList names;
        // An order with fewer than two items gives just those it has, and one without items gives
        // an empty text.
        for (const PurchaseOrderItem &item : order.items.mid(0, 2))
            names.append(item.productName);
        return names.join(QStringLiteral(", "));
    }
    case 9:
        return stats.progress();
    case 10:
        // Rounded to the nearest whole percent: a progress of 0.666 becomes 66.6 and reads "67%".
        return QString::number(qint64(std::round(stats.progress() * 100))) + u'%';
    case 11:
        return stats.complete();
    case 12:
        return stats.pendingUnits > 0 && !cancelled
                   ? AppLocalizations::trArgs(
                         QStringLiteral("po_units_pending"),
                         {{QStringLiteral("count"), formatPoQuantity(stats.pendingUnits)}})
                   : QString();
    case 13:
        return PurchaseTexts::money(order.grandTotal);
    default:
        return {};
    }
}
