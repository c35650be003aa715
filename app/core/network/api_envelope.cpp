/*
 * Turns the bodies of service answers into data, texts to show and yes/no classifications. The
 * ApiEnvelope readers give up with nullopt, false or a fallback when the shape is wrong.
 * validationSummaryOf sits in the middle: it orders the failed fields through
 * EnvelopeKeyOrderScanner and words them through formatValidationIssue, and its "Unauthorized"
 * result feeds isUnauthorizedSecurityError, which extractErrorMessage asks first. The message
 * texts compared here must match the service's wording, or the classification changes.
 * ErrorResponse is a separate reading that takes none of these steps.
 */
#include "core/network/api_envelope.h"

#include "core/utils/json_reader.h"
#include "platform/http/http_error.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// Reads the keys of the object under a top-level member in the order the JSON text has them
// (QJsonObject keeps its keys sorted, but validation lines follow the server's order).
class EnvelopeKeyOrderScanner
{
public:
    explicit EnvelopeKeyOrderScanner(const QByteArray &text)
        : m_text(text)
    {
    }

    // Walks the whole text from the start and gathers keys on the way, so one scanner can be asked
    // repeatedly. For {"errors":{"b":1,"a":2}} and "errors" it gives b, a, where
    // QJsonObject::keys() gives a, b. An object that breaks off gives an empty list, not a partial
    // one.
    QStringList keysOf(const QString &member)
    {
        m_target = member;
        m_keys.clear();
        m_pos = 0;
        skipSpace();
        if (!value(0))
            return {};
        return m_keys;
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size() && QChar::isSpace(uchar(m_text.at(m_pos))))
            ++m_pos;
    }

    // Steps over one JSON string and leaves m_pos just after its closing quote. A null out skips
    // the decoding, which is enough for values, as only keys are compared.
    bool string(QString *out)
    {
        if (m_pos >= m_text.size() || m_text.at(m_pos) != '"')
            return false;
        const qsizetype start = m_pos++;
        // A backslash takes the following character with it, so the escaped quote in "a\"b" does
        // not end the string. The double step can pass the end of the text, which the next check
        // treats as unterminated.
        while (m_pos < m_text.size() && m_text.at(m_pos) != '"')
            m_pos += m_text.at(m_pos) == '\\' ? 2 : 1;
        if (m_pos >= m_text.size())
            return false;
        ++m_pos;
        if (out) {
            const QJsonDocument decoded =
                QJsonDocument::fromJson('[' + m_text.mid(start, m_pos - start) + ']');
            *out = decoded.array().at(0).toString();
        }
        return true;
    }

    // depth 0: the top-level value; collecting: this object's keys are the ones asked for.
    bool value(int depth, bool collecting = false)
    {
        skipSpace();
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text.at(m_pos);
        if (c == '{')
            return object(depth, collecting);
        if (c == '[') {
            ++m_pos;
            skipSpace();
            if (m_pos < m_text.size() && m_text.at(m_pos) == ']') {
                ++m_pos;
                return true;
            }
            while (true) {
                if (!value(depth + 1))
                    return false;
                skipSpace();
                if (m_pos >= m_text.size())
                    return false;
                if (m_text.at(m_pos++) == ']')
                    return true;
            }
        }
        if (c == '"')
            return string(nullptr);
        // Numbers, true, false and null are skipped up to the next delimiter without being
        // checked; validationSummaryOf compares the keys with the parsed object afterwards.
        while (m_pos < m_text.size() && !QByteArrayView(",}] \t\r\n").contains(m_text.at(m_pos)))
            ++m_pos;
        return true;
    }

    bool object(int depth, bool collecting)
    {
        ++m_pos;
        skipSpace();
        if (m_pos < m_text.size() && m_text.at(m_pos) == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            skipSpace();
            QString key;
            if (!string(&key))
                return false;
            if (collecting)
                m_keys.append(key);
            skipSpace();
            if (m_pos >= m_text.size() || m_text.at(m_pos++) != ':')
                return false;
            // Only a member at depth 0 can switch collecting on, so for
            // {"data":{"errors":{"x":1}},"errors":{"y":1}} the result is y alone.
            if (!value(depth + 1, depth == 0 && key == m_target))
                return false;
            skipSpace();
            if (m_pos >= m_text.size())
                return false;
            const char next = m_text.at(m_pos++);
            if (next == '}')
                return true;
            if (next != ',')
                return false;
        }
    }

    QByteArray m_text;
    qsizetype m_pos = 0;
    QString m_target;
    QStringList m_keys;
};

// The body of an error answer when it is an object.
std::optional<QJsonObject> envelopeErrorBody(const HttpError &error)
{
    const QJsonValue data = error.responseData();
    if (!data.isObject())
        return std::nullopt;
    return data.toObject();
}

QByteArray envelopeRawBody(const HttpError &error)
{
    return error.response ? error.response->rawBody : QByteArray();
}

// A non-empty JSON text member.
std::optional<QString> envelopeNonEmptyText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

// Both the message and an errors object are needed before a body counts as a validation failure.
// raw is the unparsed text of the same body; it affects only the order of fields, and with it
// which two lines survive.
std::optional<QString> validationSummaryOf(const QJsonValue &body, const QByteArray &raw)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject envelope = body.toObject();
    const QJsonValue message = envelope.value(QStringLiteral("message"));
    const QJsonValue errorsValue = envelope.value(QStringLiteral("errors"));
    if (!message.isString() || message.toString() != u"Validation failed" ||
        !errorsValue.isObject())
        return std::nullopt;
    const QJsonObject errors = errorsValue.toObject();

    QStringList order;
    if (!raw.isEmpty()) {
        order = EnvelopeKeyOrderScanner(raw).keysOf(QStringLiteral("errors"));
        // Only trust the scan when it found exactly the parsed keys.
        const QStringList parsedKeys = errors.keys();
        // Sets are compared so that order and repeated keys do not matter, while a scan that
        // failed or missed a field is dropped. A key repeated in the text visits its field twice,
        // and removeDuplicates below drops the double lines.
        if (QSet<QString>(order.begin(), order.end()) !=
            QSet<QString>(parsedKeys.begin(), parsedKeys.end()))
            order.clear();
    }
    if (order.isEmpty())
        order = errors.keys();

    bool deviceFieldFailed = false;
    QStringList lines;
    for (const QString &field : order) {
        const QString normalized = field.trimmed().toLower();
        // The names are compared in lower case, so deviceId and appVersion match too. One such
        // field decides the whole result, whatever its value and whatever other fields failed.
        if (normalized == u"platform" || normalized == u"deviceid" || normalized == u"appversion") {
            deviceFieldFailed = true;
            continue;
        }
        // The lookup takes the field as the server wrote it, since a trimmed or lower-cased name
        // could miss its entry.
        const QJsonValue value = errors.value(field);
        if (value.isArray()) {
            for (const QJsonValue &element : value.toArray()) {
                const QString line = ApiEnvelope::formatValidationIssue(field, Json::text(element));
                if (!line.isEmpty())
                    lines.append(line);
            }
        } else if (!Json::isMissing(value)) {
            const QString line = ApiEnvelope::formatValidationIssue(field, Json::text(value));
            if (!line.isEmpty())
                lines.append(line);
        }
    }
    if (deviceFieldFailed)
        return QStringLiteral("Unauthorized");
    // Duplicates go before the cut to two lines, so issues A, A, B show A and B rather than A
    // twice.
    lines.removeDuplicates();
    if (lines.isEmpty())
        return std::nullopt;
    return lines.mid(0, 2).join(u'\n');
}

} // namespace

namespace ApiEnvelope {

std::optional<QJsonObject> unwrapData(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject envelope = body.toObject();
    const QJsonValue data = envelope.value(QStringLiteral("data"));
    if (data.isObject())
        return data.toObject();
    return envelope;
}

std::optional<QString> extractApiMessage(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const std::optional<QString> message =
        Json::optionalText(body.toObject().value(QStringLiteral("message")));
    if (!message || message->isEmpty())
        return std::nullopt;
    return message;
}

// With no raw text the fields are taken in sorted key order.
std::optional<QString> validationSummary(const QJsonValue &body)
{
    return validationSummaryOf(body, {});
}

// Returns an empty string for a blank message, which validationSummaryOf skips. The field is
// matched in its exact case after trimming, but the message in lower case, so the words in the
// lists must be lower case.
QString formatValidationIssue(const QString &field, const QString &message)
{
    const QString name = field.trimmed();
    const QString text = message.trimmed();
    if (text.isEmpty())
        return {};
    const QString m = text.toLower();
    const auto mentions = [&m](std::initializer_list<const char16_t *> words) {
        for (const char16_t *word : words) {
            if (m.contains(QStringView(word)))
                return true;
        }
        return false;
    };
    // Substrings are enough: "Invalid email" contains "valid" and gets the fixed sentence, while
    // "is required" falls through to the label and becomes "Phone or email: is required".
    if (name == u"identifier" && mentions({u"valid", u"phone", u"email"}))
        return QStringLiteral("Enter a valid phone number or email address.");
    if (name == u"password" && mentions({u"required", u"empty", u"min", u"least", u"small"}))
        return QStringLiteral("Please enter your password.");
    if (name == u"pincode" && mentions({u"digit", u"small", u"min", u"least", u"6"}))
        return QStringLiteral("Pincode must be 6 digits.");

    static const QHash<QString, QString> labels = {
        {QStringLiteral("identifier"), QStringLiteral("Phone or email")},
        {QStringLiteral("phoneOrEmail"), QStringLiteral("Phone or email")},
        {QStringLiteral("phone"), QStringLiteral("Phone number")},
        {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("password"), QStringLiteral("Password")},
        {QStringLiteral("firstName"), QStringLiteral("First name")},
        {QStringLiteral("lastName"), QStringLiteral("Last name")},
        {QStringLiteral("storeTypeId"), QStringLiteral("Store type")},
        {QStringLiteral("pincode"), QStringLiteral("Pincode")},
        {QStringLiteral("address"), QStringLiteral("Address")},
        {QStringLiteral("name"), QStringLiteral("Name")},
        {QStringLiteral("gstin"), QStringLiteral("GSTIN")},
        {QStringLiteral("company"), QStringLiteral("Company")},
        {QStringLiteral("cityId"), QStringLiteral("City")},
        {QStringLiteral("stateId"), QStringLiteral("State")},
        {QStringLiteral("notes"), QStringLiteral("Notes")},
    };
    if (name.isEmpty())
        return text;
    // An unlisted field serves as its own label, as in "color: is required".
    return labels.value(name, name) + QStringLiteral(": ") + text;
}

// The security check runs first, because a 401 or 403 that mentions a security verification would
// otherwise show its raw message.
QString extractErrorMessage(const HttpError &error, const QString &fallback)
{
    if (isUnauthorizedSecurityError(error))
        return QStringLiteral("Unauthorized");
    const std::optional<QJsonObject> body = envelopeErrorBody(error);
    if (!body)
        return fallback;
    // A "Validation failed" body without usable lines yields no summary, so the text shown is then
    // "Validation failed" itself, taken from the message.
    if (const auto summary = validationSummaryOf(*body, envelopeRawBody(error)))
        return *summary;
    if (const auto message = envelopeNonEmptyText(*body, QStringLiteral("message")))
        return *message;
    if (const auto text = envelopeNonEmptyText(*body, QStringLiteral("error")))
        return *text;
    return fallback;
}

bool isUnauthorizedSecurityError(const HttpError &error)
{
    const std::optional<QJsonObject> body = envelopeErrorBody(error);
    if (!body)
        return false;
    // A failed device field counts at any status, even 400; the message texts below count only
    // with 401 or 403. An empty optional equals no string.
    if (validationSummaryOf(*body, envelopeRawBody(error)) == QStringLiteral("Unauthorized"))
        return true;
    const int status = error.statusCode().value_or(0);
    if (status != 401 && status != 403)
        return false;
    const QString message = extractApiMessage(*body).value_or(QString()).toLower();
    return message.contains(u"security verification") || message.contains(u"unsupported platform");
}

bool isExpiredAccessTokenError(const HttpError &error)
{
    if (error.statusCode() != 401)
        return false;
    const std::optional<QJsonObject> body = envelopeErrorBody(error);
    if (!body)
        return false;
    // Only a boolean true rules the error out; with success absent or of another type the message
    // still decides.
    const QJsonValue success = body->value(QStringLiteral("success"));
    if (success.isBool() && success.toBool())
        return false;
    return extractApiMessage(*body) == QStringLiteral("Invalid or expired token");
}

bool isShopAccessInvalidatingError(const HttpError &error)
{
    // An error without a status compares unequal to 403 and is refused here.
    if (error.statusCode() != 403)
        return false;
    const std::optional<QString> message = extractApiMessage(error.responseData());
    return message == QStringLiteral("No access to this shop") ||
           message == QStringLiteral("Shop context required");
}

QString shopAccessLogoutMessage(const HttpError &error)
{
    // Looks at the message and not at the status, so a known text gets its sentence even when the
    // status is not 403.
    const std::optional<QString> message = extractApiMessage(error.responseData());
    if (message == QStringLiteral("No access to this shop"))
        return QStringLiteral("No access to this shop. Please sign in again.");
    if (message == QStringLiteral("Shop context required"))
        return QStringLiteral("No shop selected. Please sign in again.");
    return extractErrorMessage(
        error, QStringLiteral("Your account no longer has access. Please sign in again."));
}

void markSessionErrorHandled(HttpError &error)
{
    // wasSessionErrorHandled reads the flag under this same key, so the two strings must change
    // together.
    error.request.extras.insert(QStringLiteral("session_error_handled"), true);
}

bool wasSessionErrorHandled(const HttpError &error)
{
    return error.request.extraFlag(QStringLiteral("session_error_handled"));
}

} // namespace ApiEnvelope

ErrorResponse ErrorResponse::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return {.message = Json::text(json)};
    const QJsonObject body = json.toObject();
    // An array becomes one comma-separated text: ["too short","no digit"] gives "too short, no
    // digit".
    const auto textOf = [](const QJsonValue &value) -> std::optional<QString> {
        if (Json::isMissing(value))
            return std::nullopt;
        if (value.isArray()) {
            QStringList parts;
            for (const QJsonValue &element : value.toArray())
                parts.append(Json::text(element, QStringLiteral("null")));
            return parts.join(QStringLiteral(", "));
        }
        return Json::text(value);
    };
    const QJsonValue messageValue = body.value(QStringLiteral("message"));
    std::optional<QString> message = !Json::isMissing(messageValue)
                                         ? textOf(messageValue)
                                         : textOf(body.value(QStringLiteral("error")));
    // The object iterates in sorted key order. Message "Bad" with errors {"a":["x","y"],"b":"z"}
    // gives "Bad: a: x, y; b: z;", the trim taking only the last space.
    const QJsonValue errors = body.value(QStringLiteral("errors"));
    if (errors.isObject()) {
        QString combined;
        if (message && !message->isEmpty())
            combined = *message + QStringLiteral(": ");
        const QJsonObject map = errors.toObject();
        for (auto it = map.begin(); it != map.end(); ++it)
            combined += it.key() + QStringLiteral(": ") + textOf(it.value()).value_or(QString()) +
                        QStringLiteral("; ");
        message = combined.trimmed();
    }
    return {.message = message};
}

QJsonObject ErrorResponse::toJson() const
{
    // A missing message is written as JSON null, so the key is present either way.
    return {{QStringLiteral("message"), message ? QJsonValue(*message) : QJsonValue()}};
}
