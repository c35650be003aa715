/*
 * Checks the members of a JSON request body and gathers refusals, keyed by field path, in an
 * errors object the caller owns. Fields looks up one member at a time and answers with an
 * optional, which is empty both for a member not sent and for one refused; only the latter sets
 * refused(). textsWithin instead walks the whole body and measures its strings at every depth.
 */
#include "validation/body_check.h"

#include <QJsonArray>
#include <QSet>
#include <cmath>

namespace BodyCheck {

namespace {

QString figure(double value)
{
    return QString::number(value, 'f', std::trunc(value) == value ? 0 : 2);
}

// Members whose text names or identifies something, by the last word of their name.
bool namesSomething(const QString &key)
{
    static const QSet<QString> exact{
        QStringLiteral("name"),    QStringLiteral("phone"),         QStringLiteral("email"),
        QStringLiteral("sku"),     QStringLiteral("barcode"),       QStringLiteral("gstin"),
        QStringLiteral("pincode"), QStringLiteral("invoicePrefix"), QStringLiteral("panNumber"),
        QStringLiteral("company"), QStringLiteral("gstNumber"),     QStringLiteral("tagline")};
    return exact.contains(key) || key.endsWith(QStringLiteral("Name")) ||
           key.endsWith(QStringLiteral("Phone")) || key.endsWith(QStringLiteral("Email"));
}

// Recurses through objects and lists, building paths such as items[2].name. A list passes its own
// key down, so a string directly inside a list called phone is held to the short limit.
bool checkTexts(const QJsonValue &value, const QString &key, const QString &path,
                QJsonObject *errors)
{
    if (value.isString()) {
        const qsizetype limit = namesSomething(key) ? Limits::shortText : Limits::longText;
        // Counts UTF-16 units of the untrimmed text, so outer blanks count here although
        // Fields::text drops them before measuring.
        if (value.toString().size() <= limit)
            return true;
        errors->insert(path, QStringLiteral("Must be at most %1 characters").arg(limit));
        return false;
    }
    bool within = true;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // &= evaluates its right side even once within is false, so one pass reports every
        // overlong text, not just the first.
        for (auto it = object.begin(); it != object.end(); ++it)
            within &= checkTexts(it.value(), it.key(),
                                 path.isEmpty() ? it.key() : path + u'.' + it.key(), errors);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype index = 0; index < array.size(); ++index)
            within &= checkTexts(array.at(index), key,
                                 QStringLiteral("%1[%2]").arg(path).arg(index), errors);
    }
    return within;
}

} // namespace

bool countsPieces(const QString &unit)
{
    static const QSet<QString> pieces{
        QStringLiteral("PIECE"),  QStringLiteral("PIECES"), QStringLiteral("PCS"),
        QStringLiteral("PC"),     QStringLiteral("PACK"),   QStringLiteral("PACKET"),
        QStringLiteral("BOX"),    QStringLiteral("DOZEN"),  QStringLiteral("PAIR"),
        QStringLiteral("BOTTLE"), QStringLiteral("UNIT")};
    return pieces.contains(unit.trimmed().toUpper());
}

Range forUnit(Range range, const QString &unit)
{
    // Only adds the whole-number rule: a range already marked whole stays so for a unit like KG.
    range.whole = range.whole || countsPieces(unit);
    return range;
}

std::optional<double> number(const QJsonValue &value, const Range &range, QString *refusal)
{
    if (!value.isDouble()) {
        *refusal = value.isString() ? QStringLiteral("Must be a number, not text")
                                    : QStringLiteral("Must be a number");
        return std::nullopt;
    }
    const double read = value.toDouble();
    // NaN compares false with both bounds, so without isfinite it would pass as in range.
    if (!std::isfinite(read) || read < range.min || read > range.max) {
        *refusal =
            QStringLiteral("Must lie between %1 and %2").arg(figure(range.min), figure(range.max));
        return std::nullopt;
    }
    if (range.whole && std::trunc(read) != read) {
        *refusal = QStringLiteral("Must be a whole number");
        return std::nullopt;
    }
    return read;
}

std::optional<double> paise(double amount, double bound)
{
    if (!std::isfinite(amount) || std::abs(amount) > bound)
        return std::nullopt;
    // Rounding can step over a bound that is not a whole paisa: 1.006 with bound 1.006 becomes
    // 1.01 and gives none. The check below also catches amount * 100 overflowing to infinity under
    // a very large bound.
    const double rounded = std::round(amount * 100) / 100;
    if (!std::isfinite(rounded) || std::abs(rounded) > bound)
        return std::nullopt;
    // For example, -0.004 rounds to -0.0, and adding 0.0 makes it plain 0.
    return rounded + 0.0; // no "-0"
}

Fields::Fields(const QJsonObject &body, QJsonObject *errors, QString prefix)
    : m_body(body)
    , m_errors(errors)
    , m_prefix(std::move(prefix))
{
}

std::optional<double> Fields::number(QStringView key, const Range &range)
{
    const QJsonValue value = m_body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    QString refusal;
    const std::optional<double> read = BodyCheck::number(value, range, &refusal);
    if (!read)
        refuse(key, refusal);
    return read;
}

std::optional<double> Fields::required(QStringView key, const Range &range)
{
    const QJsonValue value = m_body.value(key);
    // number() passes over an absent or null member silently, so that case is refused here first.
    if (value.isUndefined() || value.isNull()) {
        refuse(key, QStringLiteral("Is required"));
        return std::nullopt;
    }
    return number(key, range);
}

std::optional<QString> Fields::text(QStringView key, qsizetype maxLength)
{
    const QJsonValue value = m_body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString()) {
        refuse(key, QStringLiteral("Must be text"));
        return std::nullopt;
    }
    // A member holding only blanks yields an empty string, not none.
    const QString text = value.toString().trimmed();
    if (text.size() > maxLength) {
        refuse(key, QStringLiteral("Must be at most %1 characters").arg(maxLength));
        return std::nullopt;
    }
    return text;
}

std::optional<bool> Fields::flag(QStringView key)
{
    const QJsonValue value = m_body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool()) {
        refuse(key, QStringLiteral("Must be true or false"));
        return std::nullopt;
    }
    return value.toBool();
}

void Fields::refuse(QStringView key, const QString &message)
{
    // Stays set for this object's lifetime and covers its own refusals only, even where several
    // Fields share one errors object. Refusing a key again replaces its message.
    m_refused = true;
    m_errors->insert(m_prefix + key.toString(), message);
}

bool textsWithin(const QJsonObject &body, QJsonObject *errors)
{
    return checkTexts(body, QString(), QString(), errors);
}

} // namespace BodyCheck
