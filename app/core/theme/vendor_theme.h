#pragma once

#include <QtGlobal>

// The vendor colour setting ("vendorColorTheme"): the decimal text of a 32-bit ARGB value.
inline constexpr quint32 kDefaultVendorColor = 0xFFF43F5EU;

// The stored vendor colour; an absent, empty or unreadable value (not a whole number, negative,
// wider than 32 bits) gives the default colour.
quint32 vendorThemeColor();

// The last start-up step: reads the vendor colour. The themes do not depend on it, and an
// unreadable value never stops the start.
void initVendorTheme();
