#pragma once

#include "features/reports/domain/entities/selling_list.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// How a product of the selling list reads on its card.
namespace SellingListTexts {
// "₹2.5L" from 1,00,000, "₹1.5K" from 1,000 (one decimal, a trailing ".0" dropped), else
// whole rupees cut toward zero ("₹999").
QString revenueText(double revenue);
// A weighed quantity with two decimals when it has a fraction ("2.50 kg"), others cut to
// whole units ("7 pcs"), followed by the unit's short label.
QString quantityText(const SellingListItem &item);
// The stock with one decimal when it has a fraction, and the unit's short label ("4.5 kg").
QString stockText(const SellingListItem &item);
// "SKU: <sku>" and the category, joined by " · " when both are there.
QString subtitle(const SellingListItem &item);
} // namespace SellingListTexts

// One card of the selling list: roles "productId", "name", "subtitle", "stock" (0 out of
// stock, 1 low, 2 in stock), "stockText", "revenueText", "quantityText", "orderCount", "rank".
struct SellingListCardRow
{
    enum Stock { outOfStock = 0, low = 1, inStock = 2 };

    QString productId;
    QString name;
    QString subtitle;
    int stock = inStock;
    QString stockText;
    QString revenueText;
    QString quantityText;
    int orderCount = 0;
    int rank = 0;

    static SellingListCardRow of(const SellingListItem &item, int rank);
    QString key() const { return productId; }
    static QList<QByteArray> roleNames()
    {
        return {"productId",   "name",         "subtitle",   "stock", "stockText",
                "revenueText", "quantityText", "orderCount", "rank"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const SellingListCardRow &) const = default;
};
