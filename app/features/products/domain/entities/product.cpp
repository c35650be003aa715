/*
 * Small value helpers of Product: both leave the object unchanged and return their result as a new
 * value.
 */
#include "features/products/domain/entities/product.h"

Product Product::withStock(double stock) const
{
    Product copy = *this;
    copy.currentStock = stock;
    return copy;
}

QStringList Product::displayImages() const
{
    if (!imageUrls.isEmpty())
        return imageUrls;
    if (imageUrl && !imageUrl->isEmpty())
        return {*imageUrl};
    return {};
}
