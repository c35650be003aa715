#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <exception>
#include <initializer_list>
#include <optional>
#include <utility>

// A member of a JSON answer that a strict reader cannot take: another kind of value than it
// requires, or missing where it is required. The message names the member:
// `member "id" is not an integer`, `member "metrics" is missing`.
class JsonTypeError : public std::exception
{
public:
    explicit JsonTypeError(const QString &message);
    // `member "<member>" is not <expected>`; expected reads "an integer", "text", "a list", ...
    static JsonTypeError notA(QStringView member, QStringView expected);
    static JsonTypeError missing(QStringView member);

    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Reading values of JSON answers, the same way in every model.
//
// A member is *missing* when it is absent or null; both read alike everywhere.
//
// Numbers: QJsonDocument keeps no difference between 12 and 12.0 once parsed, so a JSON number
// is an integer exactly when its value is whole: 12.0 reads as the integer 12 (also in the strict
// readers), 12.5 is not an integer. Text keeps its form: the text "12.0" is not an integer.
//
// The text form of a value: text unchanged; a whole number as its digits ("12", also for 12.0);
// any other number in its shortest exact form ("12.5"); "true" or "false"; a list or an object as
// compact JSON.
//
// Numeric text: white space around the number is ignored; integers are an optional sign and
// ASCII digits within 64 bits ("007" is 7); reals are decimal numbers with an optional exponent
// ("1e3", ".5"), never NaN or infinity; group separators are not accepted ("1,000").
namespace Json {

// --- Lenient readers: never fail; a value that does not fit reads as none.

bool isMissing(const QJsonValue &value);
// The member of the first key that is not missing; an absent value when all are.
QJsonValue firstPresent(const QJsonObject &object, std::initializer_list<QStringView> keys);

// The text form; none for a missing value.
std::optional<QString> optionalText(const QJsonValue &value);
// The text form; the fallback for a missing value.
QString text(const QJsonValue &value, const QString &fallback = {});
// A whole JSON number, or text that parses as an integer; 12.5 and "12.0" give none.
std::optional<qint64> integer(const QJsonValue &value);
// As integer(), but a JSON number with a fraction is cut toward zero (12.7 -> 12, -2.5 -> -2).
std::optional<qint64> truncatedInteger(const QJsonValue &value);
// Any JSON number, or text that parses as a real number.
std::optional<double> real(const QJsonValue &value);
// true or false; a number (true unless 0); the text "true", "false", "1" or "0" in any case.
std::optional<bool> flag(const QJsonValue &value);
// The value when it is an object (list), otherwise an empty one.
QJsonObject object(const QJsonValue &value);
QJsonArray array(const QJsonValue &value);

// Numeric text as described above; none when it does not parse.
std::optional<qint64> parseInteger(QStringView text);
std::optional<double> parseReal(QStringView text);
// An ISO 8601 date and time, with or without milliseconds; none when it does not parse.
std::optional<QDateTime> parseIsoDateTime(const QString &text);

// --- Strict readers of an object's member: a missing member reads as none, a member of
// another kind throws JsonTypeError. No conversion between kinds happens here.

std::optional<QString> strictText(const QJsonObject &object, QStringView key);
std::optional<qint64> strictInteger(const QJsonObject &object, QStringView key); // whole number
std::optional<double> strictNumber(const QJsonObject &object, QStringView key);  // any number
std::optional<bool> strictFlag(const QJsonObject &object, QStringView key);      // true or false
std::optional<QJsonObject> strictObject(const QJsonObject &object, QStringView key);
std::optional<QJsonArray> strictArray(const QJsonObject &object, QStringView key);
// A list whose every element is an object; empty when missing.
QList<QJsonObject> strictObjectList(const QJsonObject &object, QStringView key);

// The value of a strict read, throwing `member "<key>" is missing` when there is none.
template <typename T> T required(std::optional<T> value, QStringView key)
{
    if (!value)
        throw JsonTypeError::missing(key);
    return *std::move(value);
}

} // namespace Json
