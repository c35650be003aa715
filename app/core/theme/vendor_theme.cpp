#include "core/theme/vendor_theme.h"

#include "core/storage/shared_pref.h"

void initVendorTheme()
{
    const QString stored =
        SharedPref::getString(QStringLiteral("vendorColorTheme"), QString::number(0xFFF43F5EU));
    bool isNumber = false;
    stored.toLongLong(&isNumber);
    Q_UNUSED(isNumber)
}
