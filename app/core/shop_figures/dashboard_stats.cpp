/*
 * Words a category for display, adding its shop when named.
 */
#include "core/shop_figures/dashboard_stats.h"

QString CategorySale::displayName() const
{
    if (shopName.isEmpty())
        return name;
    return name + QStringLiteral(" · ") + shopName;
}
