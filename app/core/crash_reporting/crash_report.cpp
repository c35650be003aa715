/*
 * Converts a crash report to JSON text and back, for storage and upload. Writing goes through
 * OrderedJson, which keeps the members in insertion order. Reading is lenient with texts and
 * flags, which fall back to defaults, but strict with the id, the time and the integers, where one
 * bad value rejects the whole report. A member added to the struct has to be added to both
 * toJson() and fromJson(), or it is lost when a report is stored and read again.
 */
#include "core/crash_reporting/crash_report.h"

#include "core/utils/json_reader.h"
#include "platform/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace crash_report_detail {
// A missing member, a null and a value of another type all give none, so a wrong type in a text
// member never rejects the report.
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
    // value() returns Undefined for a missing key, which is treated like an explicit null: the
    // target is cleared and the read succeeds. This lets the null written for an unknown userId
    // come back as none.
    const QJsonValue v = json.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        target.reset();
        return true;
    }
    // A number in quotes, such as "42", is a string to QJsonValue and fails here; a plain 42
    // passes.
    if (!v.isDouble())
        return false;
    target = Json::integer(v);
    return target.has_value();
}
} // namespace crash_report_detail

QByteArray CrashReport::toJson() const
{
    // Members in the order the service expects them; the user and shop are null when unknown.
    const auto nullable = [](const std::optional<qint64> &value) {
        // insertIfPresent would drop an empty value, so these two members are turned into an
        // explicit null and inserted like the required ones.
        return value ? OrderedJson(*value) : OrderedJson();
    };
    OrderedJson json = OrderedJson::object();
    // The time is converted to UTC before it is formatted, so 14:00 at UTC+2 is written as
    // 12:00:00.000 with a trailing Z.
    json.insert(QStringLiteral("reportId"), reportId)
        .insert(QStringLiteral("occurredAt"), occurredAt.toUTC().toString(Qt::ISODateWithMs))
        .insert(QStringLiteral("fatal"), fatal)
        .insert(QStringLiteral("recovered"), recovered)
        .insert(QStringLiteral("errorMessage"), errorMessage)
        .insertIfPresent(QStringLiteral("stackTrace"), stackTrace)
        .insert(QStringLiteral("screen"), screen)
        .insert(QStringLiteral("userId"), nullable(userId))
        .insert(QStringLiteral("shopId"), nullable(shopId))
        .insertIfPresent(QStringLiteral("deviceId"), deviceId)
        .insert(QStringLiteral("deviceBrand"), deviceBrand)
        .insertIfPresent(QStringLiteral("deviceModel"), deviceModel)
        .insertIfPresent(QStringLiteral("osName"), osName)
        .insertIfPresent(QStringLiteral("osVersion"), osVersion)
        .insert(QStringLiteral("appVersion"), appVersion)
        .insertIfPresent(QStringLiteral("buildNumber"), buildNumber)
        .insert(QStringLiteral("platform"), platform)
        .insertIfPresent(QStringLiteral("ramMb"), ramMb)
        .insertIfPresent(QStringLiteral("cpuInfo"), cpuInfo)
        .insertIfPresent(QStringLiteral("storageFreeMb"), storageFreeMb)
        .insertIfPresent(QStringLiteral("storageTotalMb"), storageTotalMb)
        .insert(QStringLiteral("networkStatus"), networkStatus)
        .insertIfPresent(QStringLiteral("apiMethod"), apiMethod)
        .insertIfPresent(QStringLiteral("apiUrl"), apiUrl)
        .insertIfPresent(QStringLiteral("apiStatusCode"), apiStatusCode)
        .insertIfPresent(QStringLiteral("apiRequestHeaders"), apiRequestHeaders)
        .insertIfPresent(QStringLiteral("apiRequestBody"), apiRequestBody)
        .insertIfPresent(QStringLiteral("apiResponseHeaders"), apiResponseHeaders)
        .insertIfPresent(QStringLiteral("apiResponseBody"), apiResponseBody)
        .insertIfPresent(QStringLiteral("contextJson"), contextJson);
    return json.toJson();
}

QJsonObject CrashReport::toJsonObject() const
{
    // Parsing the text again keeps toJson() the single list of members. QJsonObject sorts its
    // keys, so the fixed order holds only in the bytes from toJson().
    return QJsonDocument::fromJson(toJson()).object();
}

std::optional<CrashReport> CrashReport::fromJson(const QJsonObject &json)
{
    using namespace crash_report_detail;
    const QJsonValue id = json.value(QLatin1String("reportId"));
    const QJsonValue at = json.value(QLatin1String("occurredAt"));
    // These two have no usable default: the queue replaces and removes reports by their id, and a
    // report without a time would be misleading.
    if (!id.isString() || !at.isString())
        return std::nullopt;
    CrashReport report;
    report.reportId = id.toString();
    report.occurredAt = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
    // fromString() signals a malformed text through an invalid QDateTime, not an exception.
    if (!report.occurredAt.isValid())
        return std::nullopt;
    // A text with another offset is brought to UTC, as the field requires; the moment itself stays
    // the same.
    report.occurredAt = report.occurredAt.toUTC();
    // toBool() returns its argument for a missing member and for a value that is not a boolean;
    // both defaults match the struct's initialisers.
    report.fatal = json.value(QLatin1String("fatal")).toBool(true);
    report.recovered = json.value(QLatin1String("recovered")).toBool(false);
    report.errorMessage =
        optionalText(json, "errorMessage").value_or(QStringLiteral("Unknown error"));
    report.stackTrace = optionalText(json, "stackTrace");
    // Members that are not optional in the struct become empty texts, so toJson() writes them as
    // "" and does not leave them out.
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
    // The chain stops at the first bad integer and leaves the later fields unread. That does no
    // harm, because the partly filled report is then discarded.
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
