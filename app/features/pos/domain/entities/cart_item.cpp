#include "features/pos/domain/entities/cart_item.h"

#include "core/utils/checked_number.h"

#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

CartItem CartItem::withQuantity(double newQuantity) const
{
    return CartItem{.id = id, .product = product, .quantity = newQuantity};
}

bool isWeightedUnit(const QString &unit)
{
    static const QSet<QString> weighed = {u"KG"_s, u"LITER"_s, u"LITRE"_s, u"L"_s,
                                          u"ML"_s, u"METRE"_s, u"METER"_s, u"MITRE"_s};
    return weighed.contains(unit.toUpper());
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
    int count = 0;
    for (const CartItem &item : items)
        count = CheckedNumber::sum(count, wholeUnits(item.quantity));
    return count;
}
