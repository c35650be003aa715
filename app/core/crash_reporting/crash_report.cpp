#include "core/crash_reporting/crash_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace crash_report_detail {
// Members in the order the service expects them.
struct OrderedJsonWriter
{
    QByteArray out = QByteArrayLiteral("{");

    void value(const char *key, const QJsonValue &v)
    {
        if (out.size() > 1)
            out += ',';
        const QByteArray wrapped =
            QJsonDocument(QJsonArray{QJsonValue(QString::fromLatin1(key)), v})
                .toJson(QJsonDocument::Compact);
        // "[\"key\",value]" -> "\"key\":value"
        const QByteArray inner = wrapped.mid(1, wrapped.size() - 2);
        const qsizetype split = inner.indexOf("\",") + 1;
        out += inner.left(split) + ':' + inner.mid(split + 1);
    }
    void text(const char *key, const std::optional<QString> &v)
    {
        if (v)
            value(key, *v);
    }
    void integer(const char *key, const std::optional<qint64> &v, bool always = false)
    {
        if (v)
            value(key, QJsonValue(*v));
        else if (always)
            value(key, QJsonValue(QJsonValue::Null));
    }
};

std::optional<QString> optionalText(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

// False when the member holds something other than an integer or nothing.
bool readInteger(const QJsonObject &json, const char *key, std::optional<qint64> &target)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        target.reset();
        return true;
    }
    if (!v.isDouble())
        return false;
    const double number = v.toDouble();
    if (number != static_cast<double>(static_cast<qint64>(number)))
        return false;
    target = static_cast<qint64>(number);
    return true;
}
} // namespace crash_report_detail

QByteArray CrashReport::toJson() const
{
    crash_report_detail::OrderedJsonWriter w;
    w.value("reportId", reportId);
    w.value("occurredAt", occurredAt.toUTC().toString(Qt::ISODateWithMs));
    w.value("fatal", fatal);
    w.value("recovered", recovered);
    w.value("errorMessage", errorMessage);
    w.text("stackTrace", stackTrace);
    w.value("screen", screen);
    w.integer("userId", userId, true);
    w.integer("shopId", shopId, true);
    w.text("deviceId", deviceId);
    w.value("deviceBrand", deviceBrand);
    w.text("deviceModel", deviceModel);
    w.text("osName", osName);
    w.text("osVersion", osVersion);
    w.value("appVersion", appVersion);
    w.text("buildNumber", buildNumber);
    w.value("platform", platform);
    w.integer("ramMb", ramMb);
    w.text("cpuInfo", cpuInfo);
    w.integer("storageFreeMb", storageFreeMb);
    w.integer("storageTotalMb", storageTotalMb);
    w.value("networkStatus", networkStatus);
    w.text("apiMethod", apiMethod);
    w.text("apiUrl", apiUrl);
    w.integer("apiStatusCode", apiStatusCode);
    w.text("apiRequestHeaders", apiRequestHeaders);
    w.text("apiRequestBody", apiRequestBody);
    w.text("apiResponseHeaders", apiResponseHeaders);
    w.text("apiResponseBody", apiResponseBody);
    w.text("contextJson", contextJson);
    w.out += '}';
    return w.out;
}

QJsonObject CrashReport::toJsonObject() const
{
    return QJsonDocument::fromJson(toJson()).object();
}

std::optional<CrashReport> CrashReport::fromJson(const QJsonObject &json)
{
    using namespace crash_report_detail;
    const QJsonValue id = json.value(QLatin1String("reportId"));
    const QJsonValue at = json.value(QLatin1String("occurredAt"));
    if (!id.isString() || !at.isString())
        return std::nullopt;
    CrashReport report;
    report.reportId = id.toString();
    report.occurredAt = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
    if (!report.occurredAt.isValid())
        return std::nullopt;
    report.occurredAt = report.occurredAt.toUTC();
    report.fatal = json.value(QLatin1String("fatal")).toBool(true);
    report.recovered = json.value(QLatin1String("recovered")).toBool(false);
    report.errorMessage =
        optionalText(json, "errorMessage").value_or(QStringLiteral("Unknown error"));
    report.stackTrace = optionalText(json, "stackTrace");
    report.screen = optionalText(json, "screen").value_or(QString());
    report.deviceId = optionalText(json, "deviceId");
    report.deviceBrand = optionalText(json, "deviceBrand").value_or(QString());
    report.deviceModel = optionalText(json, "deviceModel");
    report.osName = optionalText(json, "osName");
    report.osVersion = optionalText(json, "osVersion");
    report.appVersion = optionalText(json, "appVersion").value_or(QString());
    report.buildNumber = optionalText(json, "buildNumber");
    report.platform = optionalText(json, "platform").value_or(QString());
    report.cpuInfo = optionalText(json, "cpuInfo");
    report.networkStatus = optionalText(json, "networkStatus").value_or(QString());
    report.apiMethod = optionalText(json, "apiMethod");
    report.apiUrl = optionalText(json, "apiUrl");
    report.apiRequestHeaders = optionalText(json, "apiRequestHeaders");
    report.apiRequestBody = optionalText(json, "apiRequestBody");
    report.apiResponseHeaders = optionalText(json, "apiResponseHeaders");
    report.apiResponseBody = optionalText(json, "apiResponseBody");
    report.contextJson = optionalText(json, "contextJson");
    const bool integersRead = readInteger(json, "userId", report.userId) &&
                              readInteger(json, "shopId", report.shopId) &&
                              readInteger(json, "ramMb", report.ramMb) &&
                              readInteger(json, "storageFreeMb", report.storageFreeMb) &&
                              readInteger(json, "storageTotalMb", report.storageTotalMb) &&
                              readInteger(json, "apiStatusCode", report.apiStatusCode);
    if (!integersRead)
        return std::nullopt;
    return report;
}
