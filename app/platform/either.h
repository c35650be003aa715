#pragma once

#include <utility>
#include <variant>

// The result of an operation that can fail: a Left (failure) or a Right (value).
template <typename L, typename R> class Either
{
public:
    static Either left(L value) { return Either(std::in_place_index<0>, std::move(value)); }
    static Either right(R value) { return Either(std::in_place_index<1>, std::move(value)); }

    bool isLeft() const { return m_value.index() == 0; }
    bool isRight() const { return m_value.index() == 1; }

    const L &leftValue() const { return std::get<0>(m_value); }
    const R &rightValue() const { return std::get<1>(m_value); }

    // Calls onLeft(const L&) or onRight(const R&) and returns what it returns.
    template <typename OnLeft, typename OnRight> auto fold(OnLeft &&onLeft, OnRight &&onRight) const
    {
        return isLeft() ? std::forward<OnLeft>(onLeft)(leftValue())
                        : std::forward<OnRight>(onRight)(rightValue());
    }

    bool operator==(const Either &) const = default;

private:
    template <std::size_t Index, typename Value>
    Either(std::in_place_index_t<Index> index, Value &&value)
        : m_value(index, std::forward<Value>(value))
    {
    }

    std::variant<L, R> m_value;
};
