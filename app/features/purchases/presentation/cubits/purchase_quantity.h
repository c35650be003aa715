#pragma once

#include <QString>
#include <optional>

// The quantity rule of ordering and receiving: goods sold by weight or measure (kg, litre,
// metre) in fractions down to the gram, everything else in whole units. A quantity is never
// cut: one that breaks the rule is refused with the text that says why.
struct PurchaseQuantity
{
    std::optional<double> value; // none when refused
    QString error;               // the text key of the refusal

    // Reads typed text for a product of `unit`; `allowZero` accepts 0 (a receipt's line left
    // out).
    static PurchaseQuantity read(const QString &typed, const QString &unit, bool allowZero = false);
    // Whether the unit is counted in whole units.
    static bool wholeUnitsOnly(const QString &unit);

    static constexpr double maximum = 999999;
};
