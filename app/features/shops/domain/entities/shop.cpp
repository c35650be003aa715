#include "features/shops/domain/entities/shop.h"

#include <algorithm>

QColor Shop::accentColor() const
{
    return ShopAccentColors::fromHex(iconColor);
}

QColor ShopAccentColors::fromHex(const QString &hex)
{
    QString digits = hex;
    digits.remove(QLatin1Char('#'));
    if (digits.size() != 6)
        return QColor::fromRgba(defaultAccent);
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    // toUInt accepts a sign or "0x" prefix; only six plain hexadecimal digits make a colour.
    const bool plainHex = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    if (!ok || !plainHex)
        return QColor::fromRgba(defaultAccent);
    return QColor::fromRgb(rgb); // opaque
}
