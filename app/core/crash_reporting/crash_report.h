#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// One crash report as it is queued and uploaded. Texts are redacted and bounded by the builder.
struct CrashReport
{
    QString reportId;
    QDateTime occurredAt; // UTC
    bool fatal = true;
    bool recovered = false;
    QString errorMessage;
    std::optional<QString> stackTrace;
    QString screen;
    std::optional<qint64> userId;
    std::optional<qint64> shopId;
    std::optional<QString> deviceId;
    QString deviceBrand;
    std::optional<QString> deviceModel;
    std::optional<QString> osName;
    std::optional<QString> osVersion;
    QString appVersion;
    std::optional<QString> buildNumber;
    QString platform;
    std::optional<qint64> ramMb;
    std::optional<QString> cpuInfo;
    std::optional<qint64> storageFreeMb;
    std::optional<qint64> storageTotalMb;
    QString networkStatus;
    std::optional<QString> apiMethod;
    std::optional<QString> apiUrl;
    std::optional<qint64> apiStatusCode;
    std::optional<QString> apiRequestHeaders;
    std::optional<QString> apiRequestBody;
    std::optional<QString> apiResponseHeaders;
    std::optional<QString> apiResponseBody;
    std::optional<QString> contextJson;

    // Compact JSON with the members in their fixed order; optional members that are none are
    // left out, except userId and shopId, which are written as null.
    QByteArray toJson() const;
    QJsonObject toJsonObject() const;
    // None when reportId or occurredAt is missing or not a text, occurredAt is not a time, or
    // an integer member holds something else.
    static std::optional<CrashReport> fromJson(const QJsonObject &json);

    bool operator==(const CrashReport &) const = default;
};
