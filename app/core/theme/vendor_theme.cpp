/*
 * Reads the vendor colour setting from SharedPref and parses it on each call, so a changed setting
 * shows at the next read.
 */
#include "core/theme/vendor_theme.h"

#include "core/storage/shared_pref.h"

quint32 vendorThemeColor()
{
    const QString stored = SharedPref::getString(QStringLiteral("vendorColorTheme"),
                                                 QString::number(kDefaultVendorColor));
    bool isColor = false;
    const quint32 color = stored.trimmed().toUInt(&isColor);
    return isColor ? color : kDefaultVendorColor;
}

void initVendorTheme()
{
    vendorThemeColor();
}
