#pragma once

#include "features/products/domain/entities/catalogue_numbers.h"

#include <QtGlobal>

// The bounds of what a sale holds, the service's own: a figure or a text beyond them is nothing
// this client rang up or the service booked, and reads as unreadable wherever it is found.
namespace SaleBounds {

// Where a figure must lie.
struct Range
{
    double min = 0;
    double max = 0;
    bool aboveMin = false; // the figure must be above min, not min itself

    // False for NaN and the infinities too.
    bool holds(double value) const
    {
        return (aboveMin ? value > min : value >= min) && value <= max;
    }
};

// A bill's total, a payment, a discount or a balance: every figure below it is held to the paisa.
inline constexpr double maxBill = 1e12;

inline constexpr Range unitPrice{0, CatalogueNumbers::maxPrice};
inline constexpr Range gstRate{0, CatalogueNumbers::maxGstRate};
// A line's quantity: the service takes none of 0 (or -0).
inline constexpr Range quantity{0, CatalogueNumbers::maxStock, true};
inline constexpr Range amount{0, maxBill};
inline constexpr Range signedAmount{-maxBill, maxBill};

// A name, a phone, a unit, a number on a receipt (an invoice or an order number): a line of a
// form.
inline constexpr qsizetype maxShortText = 200;
// An id, a key, a description, an image's address.
inline constexpr qsizetype maxLongText = 4000;

} // namespace SaleBounds
