#pragma once

// The last start-up step: reads the vendor colour setting ("vendorColorTheme", the decimal text
// of an ARGB value, 0xFFF43F5E when absent) as a whole number. The themes do not depend on it.
void initVendorTheme();
