#pragma once

#include <QDateTime>

// The shops are in India: times are shown on the shop's clock (India Standard Time), whatever
// the computer's own zone.
namespace ShopTime {
QDateTime local(const QDateTime &instant);
} // namespace ShopTime
