/*
 * Builds a report, stores it in the queue and only then uploads it, so a report whose upload fails
 * is still there for the next flush. recordError and flushQueue both go through upload, which
 * takes a report out of the queue only after the service accepted it. m_uploading holds the ids on
 * their way and is shared by both paths.
 */
#include "core/crash_reporting/crash_reporting_service.h"

#include "core/crash_reporting/crash_report_builder.h"
#include "core/crash_reporting/crash_report_queue.h"
#include "core/crash_reporting/crash_report_uploader.h"
#include "core/storage/auth_local_provider.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCrashReporting, "app.crash")

CrashReportingService::CrashReportingService(std::shared_ptr<CrashReportBuilder> builder,
                                             std::shared_ptr<CrashReportQueue> queue,
                                             std::shared_ptr<CrashReportUploader> uploader,
                                             std::shared_ptr<AuthLocalProvider> session)
    : m_builder(std::move(builder))
    , m_queue(std::move(queue))
    , m_uploader(std::move(uploader))
    , m_session(std::move(session))
{
}

QCoro::Task<void> CrashReportingService::recordError(QString error,
                                                     std::optional<QString> stackTrace, bool fatal,
                                                     std::optional<QString> reason)
{
    try {
        CrashReport report = co_await m_builder->build(error, fatal, reason, stackTrace);
        co_await m_queue->enqueue(report);
        co_await upload(report);
    } catch (...) {
        qCDebug(lcCrashReporting).noquote() << "[CrashReporting] A report could not be recorded";
    }
}

QCoro::Task<void> CrashReportingService::flushQueue()
{
    if (m_flushing)
        co_return;
    // Set before the first co_await, so a second call made while the queue is loading already sees
    // it.
    m_flushing = true;
    try {
        // A snapshot: reports queued while the loop runs are not visited, since recordError
        // uploads those itself.
        const QList<CrashReport> reports = co_await m_queue->load();
        for (const CrashReport &report : reports) {
            // Without an answer the rest would only wait out their time-outs too, holding up
            // start-up; they stay queued for the next start.
            if (co_await upload(report) == CrashUploadOutcome::unreachable)
                break;
        }
    } catch (...) {
        qCDebug(lcCrashReporting).noquote() << "[CrashReporting] Flushing the queue stopped";
    }
    // Reached after an exception too, because the catch swallows it; a flag left set would turn
    // every later flush away.
    m_flushing = false;
}

QCoro::Task<CrashUploadOutcome> CrashReportingService::upload(CrashReport report)
{
    // A report already on its way counts as refused here: it stays queued until that upload ends.
    if (m_uploading.contains(report.reportId))
        co_return CrashUploadOutcome::refused;
    // Must be taken out again on both ways out: an id left behind would make later uploads of this
    // report return refused without sending.
    m_uploading.insert(report.reportId);
    const QString token = m_session ? m_session->accessToken() : QString();
    CrashUploadOutcome outcome = CrashUploadOutcome::refused;
    try {
        outcome = co_await m_uploader->upload(report, token);
        if (outcome == CrashUploadOutcome::accepted)
            co_await m_queue->remove(report.reportId);
    } catch (...) {
        m_uploading.remove(report.reportId);
        throw;
    }
    m_uploading.remove(report.reportId);
    co_return outcome;
}
