#pragma once

#include "core/theme/content_colours.h"

#include <QColor>
#include <QString>
#include <optional>

// One of the owner's shops as the service lists it. Compared by value over all fields.
struct Shop
{
    QString id; // empty for a shop not yet created
    QString name;
    QString address; // one address line
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> panNumber;
    std::optional<QString> gstin;
    std::optional<QString> gstState;
    std::optional<QString> pincode;
    std::optional<int> stateId;
    std::optional<int> cityId;
    bool isActive = true;
    QString iconColor = AppColors::hexName(AppColors::brandIndigo); // "#RRGGBB"
    double todaySales = 0;
    double stockValue = 0;
    int staffCount = 0;
    std::optional<QString> slug;
    std::optional<QString> logo;
    std::optional<QString> invoicePrefix;
    std::optional<QString> createdAt; // the server's time stamp text
    std::optional<QString> updatedAt;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // The opaque colour of iconColor (ShopAccentColors::fromHex).
    QColor accentColor() const;

    bool operator==(const Shop &) const = default;
};

namespace ShopAccentColors {

// Opaque indigo, the colour of a shop without a readable accent.
inline constexpr QRgb defaultAccent = AppColors::brandIndigo;

// Every "#" removed, six hexadecimal digits give the opaque colour; anything else the default.
QColor fromHex(const QString &hex);

} // namespace ShopAccentColors
