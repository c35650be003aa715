/*
 * Labels a category sale: "Snacks" of shop "Main" reads "Snacks · Main".
 */
#include "features/dashboard/domain/entities/dashboard_stats.h"

QString CategorySale::displayName() const
{
    if (shopName.isEmpty())
        return name;
    return name + QStringLiteral(" · ") + shopName;
}
