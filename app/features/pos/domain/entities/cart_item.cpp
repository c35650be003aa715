/*
 * Copies cart lines with a new quantity and turns fractional quantities into whole-unit counts
 * that cannot overflow an int.
 */
#include "features/pos/domain/entities/cart_item.h"

#include "core/utils/checked_number.h"
#include "core/utils/pos_format_utils.h"

#include <cmath>

CartItem CartItem::withQuantity(double newQuantity) const
{
    return CartItem{.id = id, .product = product, .quantity = newQuantity};
}

double cartQuantityStep(const Product &product)
{
    return isWeightedUnit(product.unit) ? 0.25 : 1.0;
}

int wholeUnits(double quantity)
{
    return CheckedNumber::clamped<int>(std::ceil(quantity));
}

int wholeUnitCount(const QList<CartItem> &items)
{
    // Rounds each line before adding: two lines of 0.25 count 2, not 1.
    int count = 0;
    for (const CartItem &item : items)
        count = CheckedNumber::sum(count, wholeUnits(item.quantity));
    return count;
}
