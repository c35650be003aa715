#pragma once

#include "features/products/domain/entities/product.h"

#include <QString>

// One line of the cart.
struct CartItem
{
    QString id;      // "ci-" + product id + "-" + creation time in ms since the epoch
    Product product; // the product as it was when the line was made
    double quantity = 0;

    CartItem withQuantity(double newQuantity) const;

    bool operator==(const CartItem &) const = default;
};

// The line's quantity step: 0.25 for weighed goods, else 1.
double cartQuantityStep(const Product &product);

// A quantity rounded up to whole units (0.25 kg counts 1), held within the int range.
int wholeUnits(double quantity);
// A unit count: the whole units of each line, the sum held within the int range.
int wholeUnitCount(const QList<CartItem> &items);
