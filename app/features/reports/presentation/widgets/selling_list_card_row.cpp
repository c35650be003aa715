/*
 * Turns one product of the selling list into the values its card shows. SellingListCardRow::of
 * formats every text once when the row is built, and roleValue later only hands the stored values
 * out by role number. The texts come from the SellingListTexts functions, which depend on nothing
 * but the item or amount passed in.
 */
#include "features/reports/presentation/widgets/selling_list_card_row.h"

#include "core/utils/checked_number.h"
#include "core/utils/dashboard_amounts.h"
#include "core/utils/pos_format_utils.h"

#include <cmath>

namespace SellingListTexts {

QString revenueText(double revenue)
{
    // A NaN or infinite revenue reads as "₹0".
    const double amount = std::isfinite(revenue) ? revenue : 0;
    // The larger unit is tested first, so 340000 becomes 3.4 and "₹3.4L" and never reaches the
    // thousands. A negative amount passes both tests and is written in whole rupees.
    if (amount >= 100000)
        return QStringLiteral("₹") + DashboardAmounts::trimmedDecimals(amount / 100000, 1) +
               QStringLiteral("L");
    if (amount >= 1000)
        return QStringLiteral("₹") + DashboardAmounts::trimmedDecimals(amount / 1000, 1) +
               QStringLiteral("K");
    return QStringLiteral("₹") + QString::number(CheckedNumber::clamped<qint64>(amount));
}

QString quantityText(const SellingListItem &item)
{
    const QString figure = item.isWeighted()
                               ? formatPosQuantity(item.quantitySold)
                               : QString::number(CheckedNumber::clamped<qint64>(
                                     std::isfinite(item.quantitySold) ? item.quantitySold : 0));
    return figure + QLatin1Char(' ') + formatPosUnitLabel(item.unit);
}

QString stockText(const SellingListItem &item)
{
    return DashboardAmounts::trimmedDecimals(item.currentStock, 1) + QLatin1Char(' ') +
           formatPosUnitLabel(item.unit);
}

QString subtitle(const SellingListItem &item)
{
    // Only parts with text are added, so the separator never stands alone; without SKU and
    // category the subtitle is empty.
    QStringList parts;
    if (!item.sku.isEmpty())
        parts.append(QStringLiteral("SKU: ") + item.sku);
    if (!item.category.isEmpty())
        parts.append(item.category);
    return parts.join(QStringLiteral(" · "));
}

} // namespace SellingListTexts

SellingListCardRow SellingListCardRow::of(const SellingListItem &item, int rank)
{
    // Zero and negative stock both count as out. The limit ignores the unit: 4.9 is low and 5 is
    // in stock, for kilograms as for pieces.
    const int stock = item.currentStock <= 0 ? outOfStock : item.currentStock < 5 ? low : inStock;
    return {.productId = item.productId,
            .name = item.name,
            .subtitle = SellingListTexts::subtitle(item),
            .stock = stock,
            .stockText = SellingListTexts::stockText(item),
            .revenueText = SellingListTexts::revenueText(item.revenue),
            .quantityText = SellingListTexts::quantityText(item),
            .orderCount = item.orderCount,
            .rank = rank};
}

QVariant SellingListCardRow::roleValue(int role) const
{
    // The numbers are the positions in roleNames(), so a role added or moved there must be moved
    // here too. Position 8, the rank, is answered by the default branch.
    switch (role) {
    case 0:
        return productId;
    case 1:
        return name;
    case 2:
        return subtitle;
    case 3:
        return stock;
    case 4:
        return stockText;
    case 5:
        return revenueText;
    case 6:
        return quantityText;
    case 7:
        return orderCount;
    default:
        return rank;
    }
}
