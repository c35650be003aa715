/*
 * Holds a JSON value as a variant whose arrays and objects contain further values, and keeps
 * object members in the order they were inserted. insert and append turn a value of another kind
 * into the container they need, while the const accessors fall back to an empty result. Writing
 * and converting to QJsonValue both visit the variant and recurse into the children. The member
 * order survives toJson but not toJsonValue, since QJsonObject sorts its keys.
 */
#include "platform/json/ordered_json.h"

#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace {

void writeString(QByteArray &out, const QString &text)
{
    // Qt's writer escapes exactly as JSON requires; a one-element array carries the string.
    const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Drops the brackets of the carrier array: ["a"] leaves "a" with its quotes.
    out.append(wrapped.constData() + 1, wrapped.size() - 2);
}

void writeDouble(QByteArray &out, double value)
{
    // JSON has no NaN or infinity, so null keeps the output parseable; isFinite lets a caller find
    // such numbers beforehand.
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    out.append(wrapped.constData() + 1, wrapped.size() - 2);
}

const OrderedJson::Object &emptyObject()
{
    // One shared object, so that members() can return a reference that outlives the call.
    static const OrderedJson::Object empty;
    return empty;
}

} // namespace

OrderedJson::OrderedJson(bool value)
    : m_value(value)
{
}

OrderedJson::OrderedJson(int value)
    : m_value(qint64(value))
{
}

OrderedJson::OrderedJson(qint64 value)
    : m_value(value)
{
}

OrderedJson::OrderedJson(double value)
    : m_value(value)
{
}

OrderedJson::OrderedJson(const QString &value)
    : m_value(value)
{
}

OrderedJson::OrderedJson(const char *utf8)
    : m_value(QString::fromUtf8(utf8))
{
}

// Copies a Qt JSON tree child by child. Members arrive in QJsonObject's sorted order, not in the
// order of the source text.
OrderedJson::OrderedJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        m_value = value.toBool();
        break;
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        // QJsonValue has a single number type, so whole numbers are picked out here. 3.0 becomes
        // the integer 3; for 1.5 toInteger gives 0, which differs, so the double stays.
        if (double(whole) == number)
            m_value = whole;
        else
            m_value = number;
        break;
    }
    case QJsonValue::String:
        m_value = value.toString();
        break;
    case QJsonValue::Array: {
        Array elements;
        for (const QJsonValue &element : value.toArray())
            elements.emplace_back(element);
        m_value = std::move(elements);
        break;
    }
    case QJsonValue::Object: {
        Object members;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            members.push_back(Member{it.key(), OrderedJson(it.value())});
        m_value = std::move(members);
        break;
    }
    // Null and undefined are not told apart: both leave m_value at its default.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
}

OrderedJson::OrderedJson(const QJsonObject &value)
    : OrderedJson(QJsonValue(value))
{
}

OrderedJson::OrderedJson(const QJsonArray &value)
    : OrderedJson(QJsonValue(value))
{
}

OrderedJson OrderedJson::object()
{
    OrderedJson json;
    json.m_value = Object{};
    return json;
}

OrderedJson OrderedJson::array()
{
    OrderedJson json;
    json.m_value = Array{};
    return json;
}

// Sets a member and returns this value for chaining. A known key keeps its place: after inserting
// a, b and a again the order is still a, b. A value that is not an object loses its content first.
OrderedJson &OrderedJson::insert(const QString &key, OrderedJson value)
{
    if (!isObject())
        m_value = Object{};
    auto &object = std::get<Object>(m_value);
    for (Member &member : object) {
        if (member.key == key) {
            member.value = std::move(value);
            return *this;
        }
    }
    object.push_back(Member{key, std::move(value)});
    return *this;
}

// A value that is not an array is replaced by an empty one first, so its old content is lost.
OrderedJson &OrderedJson::append(OrderedJson value)
{
    if (!isArray())
        m_value = Array{};
    std::get<Array>(m_value).push_back(std::move(value));
    return *this;
}

// Linear search; null for a missing key or a value that is not an object. The pointer leads into
// this value, so changing the members may invalidate it.
const OrderedJson *OrderedJson::find(const QString &key) const
{
    for (const Member &member : members()) {
        if (member.key == key)
            return &member.value;
    }
    return nullptr;
}

const OrderedJson::Object &OrderedJson::members() const
{
    const auto *object = std::get_if<Object>(&m_value);
    return object ? *object : emptyObject();
}

// Unlike the const overload, this one changes a value that is not an object into an empty object,
// even if the caller only reads.
OrderedJson::Object &OrderedJson::members()
{
    if (!isObject())
        m_value = Object{};
    return std::get<Object>(m_value);
}

const OrderedJson::Array &OrderedJson::elements() const
{
    static const Array empty;
    const auto *array = std::get_if<Array>(&m_value);
    return array ? *array : empty;
}

QString OrderedJson::toString() const
{
    const auto *text = std::get_if<QString>(&m_value);
    return text ? *text : QString();
}

// Looks at any depth for NaN or infinity, the numbers that toJson writes as null; empty containers
// count as finite.
bool OrderedJson::isFinite() const
{
    if (const auto *number = std::get_if<double>(&m_value))
        return std::isfinite(*number);
    const auto finite = [](const OrderedJson &value) { return value.isFinite(); };
    if (const auto *array = std::get_if<Array>(&m_value))
        return std::all_of(array->cbegin(), array->cend(), finite);
    if (const auto *object = std::get_if<Object>(&m_value))
        return std::all_of(object->cbegin(), object->cend(),
                           [&](const Member &member) { return finite(member.value); });
    return true;
}

QByteArray OrderedJson::toJson() const
{
    QByteArray out;
    write(out);
    return out;
}

void OrderedJson::write(QByteArray &out) const
{
    struct Writer
    {
        QByteArray &out;
        void operator()(std::monostate) const { out.append("null"); }
        void operator()(bool value) const { out.append(value ? "true" : "false"); }
        void operator()(qint64 value) const { out.append(QByteArray::number(value)); }
        void operator()(double value) const { writeDouble(out, value); }
        void operator()(const QString &value) const { writeString(out, value); }
        void operator()(const Array &elements) const
        {
            out.append('[');
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (i > 0)
                    out.append(',');
                elements[i].write(out);
            }
            out.append(']');
        }
        void operator()(const Object &members) const
        {
            out.append('{');
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0)
                    out.append(',');
                // Keys need the same escaping as string values.
                writeString(out, members[i].key);
                out.append(':');
                members[i].value.write(out);
            }
            out.append('}');
        }
    };
    std::visit(Writer{out}, m_value);
}

QJsonValue OrderedJson::toJsonValue() const
{
    struct Converter
    {
        QJsonValue operator()(std::monostate) const { return QJsonValue(QJsonValue::Null); }
        QJsonValue operator()(bool value) const { return value; }
        QJsonValue operator()(qint64 value) const { return value; }
        QJsonValue operator()(double value) const
        {
            // Same rule as in writeDouble, so both outputs agree on null.
            return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
        }
        QJsonValue operator()(const QString &value) const { return value; }
        QJsonValue operator()(const Array &elements) const
        {
            QJsonArray array;
            for (const OrderedJson &element : elements)
                array.append(element.toJsonValue());
            return array;
        }
        QJsonValue operator()(const Object &members) const
        {
            QJsonObject object;
            for (const Member &member : members)
                object.insert(member.key, member.value.toJsonValue());
            return object;
        }
    };
    return std::visit(Converter{}, m_value);
}

bool OrderedJson::operator==(const OrderedJson &other) const
{
    // Variants are equal only when they hold the same alternative, so the integer 1 and the double
    // 1.0 differ, although converting QJsonValue(1.0) yields the integer.
    return m_value == other.m_value;
}
