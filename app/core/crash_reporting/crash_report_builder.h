#pragma once

#include "core/crash_reporting/crash_report.h"
#include "platform/app_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AuthLocalProvider;
class DeviceIdentityService;
class LastApiBreadcrumbStore;

// What the machine says about itself; each text or none.
struct DeviceSnapshot
{
    std::optional<QString> brand;
    std::optional<QString> model;
    std::optional<QString> osName;
    std::optional<QString> osVersion;
    std::optional<QString> cpuInfo;
};

// The kinds of connection the machine has right now.
enum class ConnectionKind { none, wifi, mobile, ethernet, other };

// Turns an error into a crash report: device, session, screen and the last REST call, every
// text redacted and bounded.
class CrashReportBuilder
{
public:
    // Each reader may throw; the builder then uses its fallback.
    using DeviceInfoReader = std::function<DeviceSnapshot()>;
    using ConnectivityCheck = std::function<QList<ConnectionKind>()>;
    using VersionReader = std::function<AppVersion()>;

    // Null identity, breadcrumbs or session are allowed; empty readers use the platform's.
    CrashReportBuilder(std::shared_ptr<DeviceIdentityService> identity,
                       std::shared_ptr<LastApiBreadcrumbStore> breadcrumbs,
                       std::shared_ptr<AuthLocalProvider> session, DeviceInfoReader deviceInfo = {},
                       ConnectivityCheck connectivity = {}, VersionReader version = {});

    // Throws std::invalid_argument when the error text is blank.
    QCoro::Task<CrashReport> build(QString error, bool fatal, std::optional<QString> reason,
                                   std::optional<QString> stackTrace);

    // Trimmed, none when empty, cut to maxLength characters.
    static std::optional<QString> clamp(const std::optional<QString> &text, int maxLength);
    static QString fallbackBrand(const QString &platform);
    static QString networkStatusFor(const QList<ConnectionKind> &kinds);

    // The platform's readers.
    static DeviceSnapshot readPlatformDevice();
    static QList<ConnectionKind> checkPlatformConnectivity();

    // The prefix of the reason given for errors reported by state holders.
    static QString stateHolderReasonPrefix() { return QStringLiteral("StateHolderError"); }

private:
    QCoro::Task<QString> platformName();
    QCoro::Task<std::optional<QString>> installationId();

    std::shared_ptr<DeviceIdentityService> m_identity;
    std::shared_ptr<LastApiBreadcrumbStore> m_breadcrumbs;
    std::shared_ptr<AuthLocalProvider> m_session;
    DeviceInfoReader m_deviceInfo;
    ConnectivityCheck m_connectivity;
    VersionReader m_version;
};
