#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// A JSON value that keeps object members in the order they were added. Every request body the
// client sends is written through it, so the service sees members in the documented order
// (QJsonObject sorts them by name).
class OrderedJson
{
public:
    struct Member;
    using Object = std::vector<Member>;
    using Array = std::vector<OrderedJson>;

    // null
    OrderedJson() = default;
    OrderedJson(std::nullptr_t) {}
    OrderedJson(bool value);
    OrderedJson(int value);
    OrderedJson(qint64 value);
    OrderedJson(double value);
    OrderedJson(const QString &value);
    OrderedJson(const char *utf8);
    // Objects taken from Qt's JSON types keep QJsonObject's (sorted) member order.
    OrderedJson(const QJsonValue &value);
    OrderedJson(const QJsonObject &value);
    OrderedJson(const QJsonArray &value);

    static OrderedJson object();
    static OrderedJson array();

    // Adds a member to an object; a member of the same name is replaced where it stands.
    OrderedJson &insert(const QString &key, OrderedJson value);
    // Adds the member only when the value is there.
    template <typename T>
    OrderedJson &insertIfPresent(const QString &key, const std::optional<T> &value)
    {
        if (value)
            insert(key, OrderedJson(*value));
        return *this;
    }
    // Appends an element to an array.
    OrderedJson &append(OrderedJson value);

    bool isString() const { return std::holds_alternative<QString>(m_value); }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isObject() const { return std::holds_alternative<Object>(m_value); }
    bool isArray() const { return std::holds_alternative<Array>(m_value); }
    // The member named key, or null when absent or not an object.
    const OrderedJson *find(const QString &key) const;
    // Object members in order (empty for other kinds).
    const Object &members() const;
    Object &members();
    const Array &elements() const;
    // The text of a string value; empty for other kinds.
    QString toString() const;

    // False when a number in the value is infinite or NaN: JSON has no such numbers, so
    // toJson() writes them as null and a request must not carry them.
    bool isFinite() const;

    // Compact UTF-8 text, members in insertion order.
    QByteArray toJson() const;
    // The same value as Qt's JSON types (member order is lost).
    QJsonValue toJsonValue() const;

    bool operator==(const OrderedJson &other) const;

private:
    void write(QByteArray &out) const;

    std::variant<std::monostate, bool, qint64, double, QString, Array, Object> m_value;
};

struct OrderedJson::Member
{
    QString key;
    OrderedJson value;
    bool operator==(const Member &) const = default;
};
