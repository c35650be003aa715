#pragma once

#include "core/crash_reporting/crash_report.h"
#include "platform/http/http_client.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <memory>

// Posts crash reports to "/mobile-crashes" on a client of its own: 15 s time-outs, JSON, and
// none of the REST client's interceptors (a failing upload never records a breadcrumb).
// How one upload ended: taken by the service, refused (any other answer), or no answer at all
// (offline, unreachable, or the answer stalled past the time-out).
enum class CrashUploadOutcome { accepted, refused, unreachable };

class CrashReportUploader
{
public:
    // tlsPeerCheck: the certificate pins of the service (none when empty).
    explicit CrashReportUploader(QString baseUrl, HttpClient::TlsPeerCheck tlsPeerCheck = {});

    // Accepted exactly when the service answered 200 or 201.
    QCoro::Task<CrashUploadOutcome> upload(CrashReport report, QString accessToken);

    static constexpr std::chrono::milliseconds timeout{15000};
    static QString path() { return QStringLiteral("/mobile-crashes"); }

private:
    std::shared_ptr<HttpClient> m_client;
};
