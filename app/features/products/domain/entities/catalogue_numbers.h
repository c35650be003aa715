#pragma once

#include <QString>
#include <optional>

// The figures typed into the catalogue's form and stock sheet: plain decimals ("12", "12.5",
// ".5") with no sign, exponent or grouping, so "1e3" is refused rather than read as 1000; and
// the largest figures a product takes, which every layer holds exactly.
namespace CatalogueNumbers {

inline constexpr double maxPrice = 10'000'000;  // rupees for one unit: one crore
inline constexpr double maxStock = 999'999'999; // a stock, a low-stock level or a stock change
inline constexpr double maxGstRate = 100;       // percent

// The typed text as a number, or none when it is no plain decimal.
std::optional<double> readPlainDecimal(const QString &text);

} // namespace CatalogueNumbers
