/*
 * Works out the cart's sums and counts from its lines on every call and stores none of them, so a
 * figure cannot lag behind a changed line.
 */
#include "features/pos/presentation/cubits/pos_cart_state.h"

#include "core/utils/pos_format_utils.h"

double PosCartState::subtotal() const
{
    double sum = 0;
    for (const CartItem &item : items)
        sum += item.product.price * item.quantity;
    return roundPosMoney(sum);
}

double PosCartState::gst() const
{
    double sum = 0;
    for (const CartItem &item : items)
        sum += item.product.price * item.quantity * (item.product.gstRate / 100);
    return roundPosMoney(sum);
}

double PosCartState::total() const
{
    // Adds the two parts after their own rounding, so the total agrees with the reported subtotal
    // and GST.
    return roundPosMoney(subtotal() + gst());
}

int PosCartState::itemCount() const
{
    return wholeUnitCount(items);
}

double PosCartState::quantityForProduct(const QString &productId) const
{
    double quantity = 0;
    for (const CartItem &item : items) {
        if (item.product.id == productId)
            quantity += item.quantity;
    }
    return quantity;
}
