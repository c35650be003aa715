/*
 * Reads JSON values in two manners. The lenient functions convert between kinds, such as a number
 * held as text, and give none when they cannot. The strict functions take a member of an object,
 * accept just the expected kind and throw JsonTypeError for another, while a missing or null
 * member gives none or an empty list. Both manners share wholeNumberOf, which decides whether a
 * number counts as an integer.
 */
#include "core/utils/json_reader.h"

#include "core/utils/checked_number.h"

#include <QJsonDocument>
#include <QLocale>
#include <cmath>

JsonTypeError::JsonTypeError(const QString &message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}

JsonTypeError JsonTypeError::notA(QStringView member, QStringView expected)
{
    // Both parts go in with one arg call, so a "%2" inside the member's name is not taken for a
    // placeholder.
    return JsonTypeError(QStringLiteral("member \"%1\" is not %2").arg(member, expected));
}

JsonTypeError JsonTypeError::missing(QStringView member)
{
    return JsonTypeError(QStringLiteral("member \"%1\" is missing").arg(member));
}

namespace Json {
namespace detail {
// The value of a JSON number when it is whole and fits 64 bits.
std::optional<qint64> wholeNumberOf(const QJsonValue &number)
{
    // toInteger gives the fallback 0 for a number it cannot hold exactly, so a 0 is ambiguous
    // until the double is looked at: 0 is returned as 0, while 2.5 also yields 0 here but is not
    // zero, and gives none.
    const qint64 whole = number.toInteger(0);
    if (whole != 0 || number.toDouble() == 0)
        return whole;
    return std::nullopt;
}

QString numberText(const QJsonValue &number)
{
    if (const auto whole = wholeNumberOf(number))
        return QString::number(*whole);
    // The shortest digits that read back as the same double, so 0.1 stays "0.1".
    return QString::number(number.toDouble(), 'g', QLocale::FloatingPointShortest);
}
} // namespace detail

bool isMissing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

QJsonValue firstPresent(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    for (const QStringView key : keys) {
        const QJsonValue value = object.value(key);
        // A null is passed over like an absent key, but an empty text, 0 or false counts as
        // present and ends the search.
        if (!isMissing(value))
            return value;
    }
    // Undefined satisfies isMissing, so the readers treat "no key had a value" like an absent
    // member.
    return QJsonValue(QJsonValue::Undefined);
}

std::optional<QString> optionalText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return std::nullopt;
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return detail::numberText(value);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        // Lists and objects become their compact JSON text instead of being refused.
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}

QString text(const QJsonValue &value, const QString &fallback)
{
    return optionalText(value).value_or(fallback);
}

std::optional<qint64> integer(const QJsonValue &value)
{
    // A number must be whole: 12.0 gives 12, and 12.5 gives none.
    if (value.isDouble())
        return detail::wholeNumberOf(value);
    if (value.isString())
        return parseInteger(value.toString());
    return std::nullopt;
}

std::optional<qint64> truncatedInteger(const QJsonValue &value)
{
    // Only JSON numbers are cut. The number 3.9 gives 3, but the text "3.9" goes through integer
    // and gives none.
    if (!value.isDouble())
        return integer(value);
    // Tried before the double, because a large 64-bit integer would lose its last digits there.
    if (const auto whole = detail::wholeNumberOf(value))
        return whole;
    // Whole numbers already returned; what is left has a fraction or lies beyond 64 bits.
    return CheckedNumber::truncated<qint64>(value.toDouble());
}

std::optional<double> real(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return parseReal(value.toString());
    return std::nullopt;
}

std::optional<bool> flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString word = value.toString().trimmed();
        // Besides the two words, just "1" and "0" are understood as text; "yes", "2" or an empty
        // text falls through to none.
        if (word.compare(u"true", Qt::CaseInsensitive) == 0 || word == u"1")
            return true;
        if (word.compare(u"false", Qt::CaseInsensitive) == 0 || word == u"0")
            return false;
    }
    return std::nullopt;
}

QJsonObject object(const QJsonValue &value)
{
    // Qt gives an empty object for a value of another kind, so a caller cannot tell a wrong kind
    // from an empty object; strictObject can.
    return value.toObject();
}

QJsonArray array(const QJsonValue &value)
{
    return value.toArray();
}

std::optional<qint64> parseInteger(QStringView text)
{
    bool ok = false;
    // Base 10 is fixed, so "0x10" is refused and "010" reads as 10. Text beyond 64 bits fails too.
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<double> parseReal(QStringView text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // The conversion accepts "inf" and "nan" as numbers, so the finite check is what refuses them.
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    // Text with neither "Z" nor an offset is taken as local time.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

namespace detail {
// The member, or none when it is missing; throws when it is present but not of the kind.
QJsonValue strictMember(const QJsonObject &object, QStringView key, QJsonValue::Type kind,
                        QStringView expected)
{
    const QJsonValue value = object.value(key);
    // Null passes whatever kind is expected, so callers test isMissing on the result before
    // converting it.
    if (!isMissing(value) && value.type() != kind)
        throw JsonTypeError::notA(key, expected);
    return value;
}
} // namespace detail

std::optional<QString> strictText(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = detail::strictMember(object, key, QJsonValue::String, u"text");
    return isMissing(value) ? std::nullopt : std::optional<QString>(value.toString());
}

std::optional<qint64> strictInteger(const QJsonObject &object, QStringView key)
{
    // JSON has a single number kind, so this check lets 2.5 through; wholeNumberOf then refuses
    // it, and the throw below reports it in the same words as a wrong kind.
    const QJsonValue value = detail::strictMember(object, key, QJsonValue::Double, u"an integer");
    if (isMissing(value))
        return std::nullopt;
    if (const auto whole = detail::wholeNumberOf(value))
        return whole;
    throw JsonTypeError::notA(key, u"an integer");
}

std::optional<double> strictNumber(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = detail::strictMember(object, key, QJsonValue::Double, u"a number");
    return isMissing(value) ? std::nullopt : std::optional<double>(value.toDouble());
}

std::optional<bool> strictFlag(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = detail::strictMember(object, key, QJsonValue::Bool, u"a boolean");
    return isMissing(value) ? std::nullopt : std::optional<bool>(value.toBool());
}

std::optional<QJsonObject> strictObject(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = detail::strictMember(object, key, QJsonValue::Object, u"an object");
    return isMissing(value) ? std::nullopt : std::optional<QJsonObject>(value.toObject());
}

std::optional<QJsonArray> strictArray(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = detail::strictMember(object, key, QJsonValue::Array, u"a list");
    return isMissing(value) ? std::nullopt : std::optional<QJsonArray>(value.toArray());
}

QList<QJsonObject> strictObjectList(const QJsonObject &object, QStringView key)
{
    QList<QJsonObject> objects;
    // A missing or null list gives an empty result, while a member of another kind throws inside
    // strictArray.
    const QJsonArray elements = strictArray(object, key).value_or(QJsonArray());
    objects.reserve(elements.size());
    for (const QJsonValue &element : elements) {
        // One element that is not an object, null included, refuses the whole list; no partial
        // result is returned.
        if (!element.isObject())
            throw JsonTypeError::notA(key, u"a list of objects");
        objects.append(element.toObject());
    }
    return objects;
}
} // namespace Json
