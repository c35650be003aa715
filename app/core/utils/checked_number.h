#pragma once

#include <QtNumeric>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <utility>

// Numbers from the service or a stored file turned into an integer type or summed. C++ leaves a
// conversion or a sum outside the target type's range undefined, so every such step goes through
// these functions: a figure out of range is refused (none) or held at the type's nearest end,
// never wrapped.
namespace CheckedNumber {

// `value` cut toward zero as T; none when it is not finite or its whole part lies outside T.
template <std::integral T> std::optional<T> truncated(double value)
{
    const double whole = std::trunc(value);
    // Both ends are powers of two, so exact as doubles: [-2^digits, 2^digits) for a signed T,
    // [0, 2^digits) for an unsigned one.
    const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double start = std::numeric_limits<T>::is_signed ? -end : 0.0;
    if (!std::isfinite(whole) || whole < start || whole >= end)
        return std::nullopt;
    return static_cast<T>(whole);
}

// `value` as T; none when it lies outside T.
template <std::integral T, std::integral From> std::optional<T> narrowed(From value)
{
    if (!std::in_range<T>(value))
        return std::nullopt;
    return static_cast<T>(value);
}

// `value` cut toward zero as T, held at T's nearest end when it lies outside; 0 for NaN.
template <std::integral T> T clamped(double value)
{
    if (const std::optional<T> whole = truncated<T>(value))
        return *whole;
    if (std::isnan(value))
        return 0;
    return value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// `value` as T, held at T's nearest end when it lies outside.
template <std::integral T, std::integral From> T clamped(From value)
{
    if (const std::optional<T> narrow = narrowed<T>(value))
        return *narrow;
    return std::cmp_less(value, 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// left + right, held at T's nearest end when the sum lies outside T.
template <std::integral T> T sum(T left, T right)
{
    T total = 0;
    if (!qAddOverflow(left, right, &total))
        return total;
    return std::cmp_less(right, 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// The pages of `limit` rows each that `total` rows fill, rounded up, counted in whole numbers:
// a 64-bit total has no exact double, and page * limit may pass the type's end. `limit` is at
// least 1; a total of 0 or less fills no page.
template <std::integral T> T pagesFor(T total, T limit)
{
    if (total <= 0)
        return 0;
    return total / limit + (total % limit > 0 ? 1 : 0);
}

} // namespace CheckedNumber
