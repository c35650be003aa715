/*
 * Masks secrets by running patterns over plain text, so JSON, form data and log lines take the
 * same path. redact first masks the values of password, PIN and code fields, then applies the
 * general rules in list order, each to the result of the one before. Both forms of summarizeBody
 * end in the text one, which redacts before it cuts.
 */
#include "core/crash_reporting/log_redactor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
struct RedactionRule
{
    QRegularExpression pattern;
    QString replacement;
};

const QList<RedactionRule> &redactionRules()
{
    // "Authorization: Bearer abc" becomes "Authorization: Bearer ***", which the second rule
    // leaves alone because its token part accepts no asterisk. The last rule needs at least ten
    // characters that start and end with a digit, so "0123-456-789" is masked and "12345" stays.
    static const QList<RedactionRule> rules = {
        {QRegularExpression(QStringLiteral(R"((Authorization["\s:=]+)Bearer\s+[^\s,"\]]+)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\\1Bearer ***")},
        {QRegularExpression(QStringLiteral(R"(Bearer\s+[A-Za-z0-9\-._~+/]+=*)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("Bearer ***")},
        {QRegularExpression(
             QStringLiteral(R"(((?:refreshToken|accessToken|token)["\s:=]+)[^,"\s}\]]+)"),
             QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\\1***")},
        {QRegularExpression(QStringLiteral(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})")),
         QStringLiteral("***@***")},
        {QRegularExpression(QStringLiteral(R"((?<!\d)(?:\+?\d[\d\s-]{8,}\d)(?!\d))")),
         QStringLiteral("***")},
    };
    return rules;
}

// Passwords, PINs and one-time codes as JSON members, form or query items, or "name: value"
// text. Names such as "pincode" or "hasPin" are not secrets and stay.
const QRegularExpression &secretFieldPattern()
{
    // The three groups are name, separator and value, and only the value is replaced. Quoted forms
    // are tried before the bare one, so a quoted password with spaces or commas is taken whole.
    // The optional backslash lets it match JSON that sits escaped inside another string.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![A-Za-z0-9_]))"
                       R"(((?:(?:new|old|current|confirm)_?)?password(?:_?confirm(?:ation)?)?)"
                       R"(|(?:(?:new|old|current|confirm|app)_?)?pin|otp(?:_?code)?))"
                       R"((\\?["']?\s*[:=]\s*))"
                       R"(("(?:[^"\\]|\\.)*"|\\".*?\\"|'[^']*'|[^,&"\s}\]]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString redactSecretFields(const QString &text)
{
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = secretFieldPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // For {"pin":"1234","a":1} the value starts at 7 and ends at 13: the text up to the colon
        // is copied, "***" is put in with its quotes, and copying resumes at the comma.
        result += QStringView(text).mid(last, match.capturedStart(3) - last);
        const QString value = match.captured(3);
        // Plain or escaped double quotes are put back around the mask to keep the surrounding JSON
        // well-formed. Single-quoted and bare values become a plain ***.
        if (value.startsWith(u"\\\""))
            result += QStringLiteral("\\\"***\\\"");
        else if (value.startsWith(u'"'))
            result += QStringLiteral("\"***\"");
        else
            result += QStringLiteral("***");
        last = match.capturedEnd(3);
    }
    result += QStringView(text).mid(last);
    return result;
}

std::optional<QString> redactorTextOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return std::nullopt;
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // A QJsonDocument needs an array or object at its root, so 5 is written as [5] and the two
        // brackets are cut off.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
    }
    }
    return std::nullopt;
}
} // namespace

QString LogRedactor::redact(const QString &text)
{
    QString result = redactSecretFields(text);
    for (const RedactionRule &rule : redactionRules())
        result.replace(rule.pattern, rule.replacement);
    return result;
}

QMap<QString, QString> LogRedactor::redactHeaders(const QMap<QString, QString> &headers)
{
    QMap<QString, QString> result = headers;
    for (auto it = result.begin(); it != result.end(); ++it) {
        // Lower-casing a copy of the name makes the test ignore case, so X-Refresh-Token is masked
        // too, while the key itself stays as it was.
        const QString name = it.key().toLower();
        if (name == u"authorization" || name == u"cookie" || name == u"x-api-key" ||
            name.contains(u"token"))
            it.value() = QStringLiteral("***");
    }
    return result;
}

QString LogRedactor::summarizeBody(const QJsonValue &value, bool redact)
{
    const std::optional<QString> text = redactorTextOf(value);
    // Null and undefined give "", whereas an empty string goes on and reads "[omitted]" when
    // redaction is off.
    if (!text)
        return {};
    return summarizeBody(*text, redact);
}

QString LogRedactor::summarizeBody(const QString &text, bool redactText)
{
    constexpr qsizetype maxRedactedLength = 2000;
    constexpr qsizetype maxOmittedLength = 64;
    if (redactText) {
        // Cutting first could split a secret so that its pattern no longer matches. A longer
        // result keeps 2000 characters plus an ellipsis.
        const QString redacted = redact(text);
        if (redacted.size() > maxRedactedLength)
            return redacted.left(maxRedactedLength) + QChar(0x2026);
        return redacted;
    }
    // A text of 64 characters reads "[omitted]", one of 65 reads "65 bytes".
    if (text.size() <= maxOmittedLength)
        return QStringLiteral("[omitted]");
    return QString::number(text.size()) + QStringLiteral(" bytes");
}
