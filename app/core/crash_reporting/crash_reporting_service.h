#pragma once

#include "core/crash_reporting/crash_report.h"
#include "core/crash_reporting/crash_report_uploader.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class AuthLocalProvider;
class CrashReportBuilder;
class CrashReportQueue;
class CrashReportUploader;

// Turns recorded errors into queued reports and uploads them; the queue is flushed at start-up.
// Recording never raises and never shows anything to the user.
class CrashReportingService
{
public:
    CrashReportingService(std::shared_ptr<CrashReportBuilder> builder,
                          std::shared_ptr<CrashReportQueue> queue,
                          std::shared_ptr<CrashReportUploader> uploader,
                          std::shared_ptr<AuthLocalProvider> session);

    // Builds the report, queues it, then tries to upload it.
    QCoro::Task<void> recordError(QString error, std::optional<QString> stackTrace, bool fatal,
                                  std::optional<QString> reason);
    // Uploads every queued report once, oldest first; a second call while one runs returns.
    QCoro::Task<void> flushQueue();

    bool isFlushing() const { return m_flushing; }

private:
    // Removes the report from the queue when the service accepts it. A report already on its
    // way is not sent a second time.
    QCoro::Task<CrashUploadOutcome> upload(CrashReport report);

    std::shared_ptr<CrashReportBuilder> m_builder;
    std::shared_ptr<CrashReportQueue> m_queue;
    std::shared_ptr<CrashReportUploader> m_uploader;
    std::shared_ptr<AuthLocalProvider> m_session;
    bool m_flushing = false;
    QSet<QString> m_uploading;
};
