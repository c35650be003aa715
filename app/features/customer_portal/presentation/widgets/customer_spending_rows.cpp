/*
 * Turns spending figures into rows whose values are read by role number. Each row type pairs a
 * static list of role names with a roleValue switch, and the two are tied only by position: case n
 * answers for the n-th name counted from 0, so a role added or moved in one must be added or moved
 * in the other. An unknown role gives an invalid QVariant. Category, payment and rank rows keep
 * raw figures and format them on each read, while a chart point already holds its finished text.
 */
#include "features/customer_portal/presentation/widgets/customer_spending_rows.h"

#include "core/utils/pos_format_utils.h"

#include <QColor>
#include <algorithm>

QList<QByteArray> CustomerChartPointRow::roleNames()
{
    return {"label", "barValue", "amountText"};
}

QVariant CustomerChartPointRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return label;
    case 1:
        return barValue;
    case 2:
        return amountText;
    default:
        return {};
    }
}

QList<QByteArray> CustomerCategoryRow::roleNames()
{
    return {"category", "amountText", "fraction", "percentText", "color"};
}

QVariant CustomerCategoryRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return spend.category;
    case 1:
        return formatPosCurrency(spend.amount);
    case 2:
        // A share of 38.5 becomes 0.385. The clamp holds a share outside 0 to 100 at the nearer
        // end, while percentText still shows the figure as it came.
        return std::clamp(spend.percent / 100, 0.0, 1.0);
    case 3:
        return QString::number(spend.percent, 'f', 1);
    case 4:
        return QColor::fromRgba(spend.colorValue);
    default:
        return {};
    }
}

QString CustomerPaymentRow::key() const
{
    return PaymentMethods::name(spend.method);
}

QList<QByteArray> CustomerPaymentRow::roleNames()
{
    return {"methodKey", "amountText", "orderCount", "percentText"};
}

QVariant CustomerPaymentRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return QStringLiteral("portal_method_") + PaymentMethods::name(spend.method);
    case 1:
        return formatPosCurrency(spend.amount);
    case 2:
        return spend.orderCount;
    case 3:
        return QString::number(spend.percent, 'f', 0);
    default:
        return {};
    }
}

QList<CustomerRankRow> CustomerRankRow::shopsOf(const QList<TopRankedShop> &shops)
{
    QList<CustomerRankRow> rows;
    // The rank comes from the list's order, not from the amounts, so the shops must arrive already
    // sorted. The size is read before the append: the first shop gets 0 + 1 = 1.
    for (const TopRankedShop &shop : shops)
        rows.append({.rank = int(rows.size()) + 1,
                     .name = shop.name,
                     .orderCount = shop.orderCount,
                     .spent = shop.totalSpent,
                     .colorValue = shop.colorValue});
    return rows;
}

QList<CustomerRankRow> CustomerRankRow::productsOf(const QList<TopRankedProduct> &products)
{
    QList<CustomerRankRow> rows;
    // The shop-only fields keep their defaults, so a product row has an order count of 0 and a
    // colour value of 0, which reads as a fully transparent colour.
    for (const TopRankedProduct &product : products)
        rows.append({.rank = int(rows.size()) + 1,
                     .name = product.name,
                     .category = product.category,
                     .timesBought = product.timesBought,
                     .spent = product.totalSpent});
    return rows;
}

QList<QByteArray> CustomerRankRow::roleNames()
{
    return {"rank", "name", "category", "timesBought", "orderCount", "spentText", "color"};
}

QVariant CustomerRankRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return rank;
    case 1:
        return name;
    case 2:
        return category;
    case 3:
        return timesBought;
    case 4:
        return orderCount;
    case 5:
        return formatPosCurrency(spent);
    case 6:
        return QColor::fromRgba(colorValue);
    default:
        return {};
    }
}
