/*
 * Gathers everything known about an error into one CrashReport. build() asks the identity service,
 * the device, connectivity and version readers, the breadcrumb store, the screen tracker and the
 * session in turn, then fills the report and passes its texts through clamp(). A failing reader or
 * identity service costs only its own details, because its exception is caught and a fallback is
 * used. The static helpers hold the mapping rules and keep no state, so they can be called without
 * a builder.
 */
#include "core/crash_reporting/crash_report_builder.h"

#include "core/crash_reporting/crash_screen_tracker.h"
#include "core/crash_reporting/log_redactor.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/services/security/device_identity_service.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/uuid_utils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInformation>
#include <QSysInfo>
#include <QThread>
#include <stdexcept>

namespace crash_builder_detail {
// Upper bounds in QChar units as counted by QString::left(), not in UTF-8 bytes.
constexpr int maxErrorLength = 65000;
constexpr int maxHeadersOrBodyLength = 32768;
constexpr int maxContextLength = 16384;

// The session keeps its ids as text: " 42 " gives 42, while an empty, non-numeric or overflowing
// text gives none and is later written as null.
std::optional<qint64> sessionNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
} // namespace crash_builder_detail

// Empty std::function arguments are replaced here, so the three reader members can be called
// without a check. The pointers stay as given and are tested for null at each use.
CrashReportBuilder::CrashReportBuilder(std::shared_ptr<DeviceIdentityService> identity,
                                       std::shared_ptr<LastApiBreadcrumbStore> breadcrumbs,
                                       std::shared_ptr<AuthLocalProvider> session,
                                       DeviceInfoReader deviceInfo, ConnectivityCheck connectivity,
                                       VersionReader version)
    : m_identity(std::move(identity))
    , m_breadcrumbs(std::move(breadcrumbs))
    , m_session(std::move(session))
    , m_deviceInfo(deviceInfo ? std::move(deviceInfo) : DeviceInfoReader(&readPlatformDevice))
    , m_connectivity(connectivity ? std::move(connectivity)
                                  : ConnectivityCheck(&checkPlatformConnectivity))
    , m_version(version ? std::move(version) : VersionReader(&AppInfo::version))
{
}

// The texts are taken by value because the coroutine may suspend before it reads them, and a
// reference to a caller's temporary could dangle by then.
QCoro::Task<CrashReport> CrashReportBuilder::build(QString error, bool fatal,
                                                   std::optional<QString> reason,
                                                   std::optional<QString> stackTrace)
{
    using namespace crash_builder_detail;
    // Thrown inside a coroutine, so the exception reaches the caller when the task is awaited, not
    // at the call itself.
    if (error.trimmed().isEmpty())
        throw std::invalid_argument("a crash report needs an error message");

    // Stays none when the reader throws; the report then says "unknown" for the version and has no
    // build number.
    std::optional<AppVersion> version;
    try {
        version = m_version();
    } catch (...) {
    }
    // Needed before the device is read, since the fallback brand is chosen from the platform name.
    const QString platform = co_await platformName();
    const std::optional<QString> deviceId = co_await installationId();
    DeviceSnapshot device;
    try {
        device = m_deviceInfo();
    } catch (...) {
        // When the reader throws, model, system and processor stay none and only a brand derived
        // from the platform is kept.
        device = DeviceSnapshot{.brand = fallbackBrand(platform)};
    }
    // This value remains when the check throws, which separates "could not tell" from a real
    // "offline".
    QString network = QStringLiteral("unknown");
    try {
        network = networkStatusFor(m_connectivity());
    } catch (...) {
    }

    const std::optional<ApiBreadcrumb> breadcrumb =
        m_breadcrumbs ? m_breadcrumbs->latest() : std::nullopt;

    // QJsonObject writes its keys sorted, so a non-fatal error with reason "x" gives
    // {"fatal":false,"reason":"x"}. An empty reason is left out.
    QJsonObject context;
    if (reason && !reason->isEmpty())
        context.insert(QStringLiteral("reason"), LogRedactor::redact(*reason));
    context.insert(QStringLiteral("fatal"), fatal);

    CrashReport report;
    report.reportId = UuidUtils::generateV4();
    report.occurredAt = QDateTime::currentDateTimeUtc();
    report.fatal = fatal;
    report.recovered = !fatal;
    // Redacted before the cut, so the redactor sees the whole text and not one broken off at the
    // limit. The same order is used for the stack trace and the address.
    report.errorMessage = clamp(LogRedactor::redact(error), maxErrorLength).value_or(QString());
    if (stackTrace)
        report.stackTrace = clamp(LogRedactor::redact(*stackTrace), maxErrorLength);
    // The first fallback covers a tracker without a screen, the second a screen text that is blank
    // after trimming.
    report.screen = clamp(CrashScreenTracker::current().value_or(QStringLiteral("unknown")),
                          CrashScreenTracker::maxPathLength)
                        .value_or(QStringLiteral("unknown"));
    if (m_session) {
        report.userId = sessionNumber(m_session->userId());
        report.shopId = sessionNumber(m_session->activeShopId());
    }
    report.deviceId = clamp(deviceId, 64);
    // A missing or blank brand is filled from the platform name; off Windows, readPlatformDevice()
    // leaves it unset, so this is its usual path.
    const bool brandBlank = !device.brand || device.brand->trimmed().isEmpty();
    report.deviceBrand =
        clamp(brandBlank ? fallbackBrand(platform) : *device.brand, 64).value_or(QString());
    report.deviceModel = clamp(device.model, 128);
    report.osName = clamp(device.osName, 32);
    report.osVersion = clamp(device.osVersion, 64);
    report.cpuInfo = clamp(device.cpuInfo, 255);
    const bool versionBlank = !version || version->version.trimmed().isEmpty();
    report.appVersion =
        clamp(versionBlank ? QStringLiteral("unknown") : version->version, 32).value_or(QString());
    if (version)
        report.buildNumber = clamp(version->build, 32);
    report.platform = clamp(platform, 16).value_or(QString());
    report.networkStatus = network;
    // Without a recorded REST call the api members stay none and toJson() leaves them out.
    if (breadcrumb) {
        report.apiMethod = clamp(breadcrumb->method, 16);
        report.apiUrl = clamp(LogRedactor::redact(breadcrumb->url), 512);
        if (breadcrumb->statusCode)
            report.apiStatusCode = *breadcrumb->statusCode;
        report.apiRequestHeaders = clamp(breadcrumb->requestHeaders, maxHeadersOrBodyLength);
        report.apiRequestBody = clamp(breadcrumb->requestBody, maxHeadersOrBodyLength);
        report.apiResponseHeaders = clamp(breadcrumb->responseHeaders, maxHeadersOrBodyLength);
        report.apiResponseBody = clamp(breadcrumb->responseBody, maxHeadersOrBodyLength);
    }
    // The context travels as a text holding JSON, not as a nested object.
    report.contextJson = clamp(
        QString::fromUtf8(QJsonDocument(context).toJson(QJsonDocument::Compact)), maxContextLength);
    co_return report;
}

std::optional<QString> CrashReportBuilder::clamp(const std::optional<QString> &text, int maxLength)
{
    if (!text)
        return std::nullopt;
    // Trimming comes before the cut, so outer blanks do not use up the limit: "  abcdef " with a
    // limit of 4 gives "abcd".
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed.left(maxLength);
}

QString CrashReportBuilder::fallbackBrand(const QString &platform)
{
    // The comparisons are case-sensitive and rely on platformName() having lower-cased its result.
    if (platform == u"android")
        return QStringLiteral("Android");
    if (platform == u"ios" || platform == u"macos")
        return QStringLiteral("Apple");
    if (platform == u"windows")
        return QStringLiteral("Windows");
    if (platform == u"linux")
        return QStringLiteral("Linux");
    if (platform == u"web")
        return QStringLiteral("Web");
    return QStringLiteral("unknown");
}

QString CrashReportBuilder::networkStatusFor(const QList<ConnectionKind> &kinds)
{
    // The order of the tests decides mixed lists: none beside wifi gives "offline", and mobile
    // beside wifi gives "wifi". An empty list also counts as offline.
    if (kinds.isEmpty() || kinds.contains(ConnectionKind::none))
        return QStringLiteral("offline");
    if (kinds.contains(ConnectionKind::wifi))
        return QStringLiteral("wifi");
    if (kinds.contains(ConnectionKind::mobile))
        return QStringLiteral("mobile");
    // A wired connection is reported under the same word as wifi; only a list with nothing but
    // other ends as "unknown".
    if (kinds.contains(ConnectionKind::ethernet))
        return QStringLiteral("wifi");
    return QStringLiteral("unknown");
}

DeviceSnapshot CrashReportBuilder::readPlatformDevice()
{
    DeviceSnapshot snapshot;
#ifdef Q_OS_WIN
    snapshot.brand = QStringLiteral("Windows");
    snapshot.osName = QStringLiteral("Windows");
#else
    snapshot.osName = QSysInfo::productType();
#endif
    // The model member carries the machine's host name, and cpuInfo below the number of threads
    // the machine can run at once, for example "8".
    snapshot.model = QSysInfo::machineHostName();
    snapshot.osVersion = QSysInfo::productVersion();
    snapshot.cpuInfo = QString::number(QThread::idealThreadCount());
    return snapshot;
}

QList<ConnectionKind> CrashReportBuilder::checkPlatformConnectivity()
{
    // The backend is loaded on first use and then shared by the process. Without one, instance()
    // would stay null and the calls below would dereference it, hence the exception, which build()
    // turns into "unknown".
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        throw std::runtime_error("no connectivity information");
    const QNetworkInformation *info = QNetworkInformation::instance();
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
        throw std::runtime_error("connectivity unknown");
    case QNetworkInformation::Reachability::Disconnected:
        return {ConnectionKind::none};
    // Local, Site and Online all count as connected; the medium then decides the kind.
    default:
        break;
    }
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return {ConnectionKind::wifi};
    case QNetworkInformation::TransportMedium::Cellular:
        return {ConnectionKind::mobile};
    case QNetworkInformation::TransportMedium::Ethernet:
        return {ConnectionKind::ethernet};
    default:
        return {ConnectionKind::other};
    }
}

QCoro::Task<QString> CrashReportBuilder::platformName()
{
    QString platform;
    try {
        if (m_identity)
            platform = (co_await m_identity->getPlatform()).trimmed().toLower();
    } catch (...) {
        platform.clear();
    }
    // Covers a null identity service, one that threw and one that returned a blank text, so the
    // result is never empty.
    if (platform.isEmpty())
        platform = QStringLiteral("windows");
    co_return platform;
}

// A null service, an exception and a blank id all give none, and the report is then built without
// a device id.
QCoro::Task<std::optional<QString>> CrashReportBuilder::installationId()
{
    std::optional<QString> id;
    try {
        if (m_identity) {
            const QString value = (co_await m_identity->getOrCreateDeviceId()).trimmed();
            if (!value.isEmpty())
                id = value;
        }
    } catch (...) {
        id.reset();
    }
    co_return id;
}
