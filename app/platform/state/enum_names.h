#pragma once

#include <QLatin1String>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

// The names a view uses for an enum's values (a filter, a sort order), as one table per enum:
// {{Value::a, "a"}, {Value::b, "b"}}.
namespace EnumNames {

template <typename Value, std::size_t N>
using Table = std::array<std::pair<Value, const char *>, N>;

// The value's name; empty for a value the table does not list.
template <typename Value, std::size_t N> QString nameOf(const Table<Value, N> &names, Value value)
{
    for (const auto &[known, name] : names) {
        if (known == value)
            return QString::fromLatin1(name);
    }
    return {};
}

// The value of that name; none for a name the table does not list.
template <typename Value, std::size_t N>
std::optional<Value> valueOf(const Table<Value, N> &names, const QString &name)
{
    for (const auto &[value, known] : names) {
        if (name == QLatin1String(known))
            return value;
    }
    return std::nullopt;
}

} // namespace EnumNames
