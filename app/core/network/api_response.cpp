/*
 * Supplies the non-template half of ApiResponse: typed reads of a JSON value, decoding of JSON
 * text and the debug lines. The read overloads are picked by the type of out, convert nothing and
 * return false without touching *out on a mismatch, so bodyOf can try the value itself and then
 * the decoded text with one target.
 */
#include "core/network/api_response.h"

#include "core/crash_reporting/log_redactor.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcApiResponse, "network")

namespace ApiBody {

bool read(const QJsonValue &data, QJsonValue *out)
{
    // JSON null passes here; undefined alone is refused.
    if (data.isUndefined())
        return false;
    *out = data;
    return true;
}

bool read(const QJsonValue &data, QJsonObject *out)
{
    if (!data.isObject())
        return false;
    *out = data.toObject();
    return true;
}

bool read(const QJsonValue &data, QJsonArray *out)
{
    if (!data.isArray())
        return false;
    *out = data.toArray();
    return true;
}

bool read(const QJsonValue &data, QString *out)
{
    if (!data.isString())
        return false;
    *out = data.toString();
    return true;
}

bool decodeText(const QString &text, QJsonValue *out)
{
    QJsonParseError error{};
    // fromJson works on UTF-8 bytes, hence the conversion. A parse error is logged and leaves *out
    // as it was.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        logDecodeFailure(error.errorString());
        return false;
    }
    *out = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    return true;
}

void logDecodeFailure(const QString &reason)
{
    qCDebug(lcApiResponse).noquote() << "Failed to decode json string:" << reason;
}

void logCastFailure(const QString &reason)
{
    qCDebug(lcApiResponse).noquote() << "Type cast failed in success constructor:" << reason;
}

void logFailure(const HttpError &error)
{
    qCDebug(lcApiResponse).noquote()
        << "Error =" << LogRedactor::summarizeBody(error.responseData(), false);
    qCDebug(lcApiResponse).noquote()
        << "Error Code ="
        << (error.statusCode() ? QString::number(*error.statusCode()) : QStringLiteral("none"));
}

} // namespace ApiBody
