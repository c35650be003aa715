#pragma once

#include "core/utils/shop_time.h"

// Sets the shop's clock to an instant for the scope of a test, and gives it the computer's clock
// back after.
class ShopTimeAt
{
public:
    explicit ShopTimeAt(const QDateTime &instant) { ShopTime::setNowForTesting(instant); }
    ~ShopTimeAt() { ShopTime::setNowForTesting({}); }
    ShopTimeAt(const ShopTimeAt &) = delete;
    ShopTimeAt &operator=(const ShopTimeAt &) = delete;
};
