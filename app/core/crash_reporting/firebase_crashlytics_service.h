#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class CrashReportingService;
class QQmlEngine;

// The process-wide entry point for recorded errors. Reports go to the local crash reporting
// service once registration has set it as the target; earlier errors make no report. Nothing
// is sent to any outside crash service.
class FirebaseCrashlyticsService
{
public:
    // Installs the hooks once: QML engine errors of the watched engine and Qt's critical and
    // fatal messages (a message handler chained to the one before it).
    static QCoro::Task<void> initialize();
    static bool isInitialized();

    // The guarded zone around the whole program: every error that nobody caught (event
    // handlers, detached coroutines, std::terminate) becomes a fatal report. Called by main.
    static void installGuardedZone();

    static QCoro::Task<void> recordError(QString error, std::optional<QString> stackTrace,
                                         bool fatal, std::optional<QString> reason = {});
    // Records an exception without waiting (the guarded zone's handler).
    static void recordException(std::exception_ptr error, const QString &stackTrace, bool fatal,
                                const std::optional<QString> &reason = {});

    static void setTarget(std::shared_ptr<CrashReportingService> target);
    static std::shared_ptr<CrashReportingService> target();

    // The engine whose errors count as the toolkit's errors; watched from initialize() on.
    static void watchQmlEngine(QQmlEngine *engine);

    // For a process about to end: runs the event loop until the reports being recorded are
    // queued, at most for `limit`. UI thread only; false when some were left unfinished.
    static bool waitForPendingRecords(std::chrono::milliseconds limit);

    static void resetForTesting();
};
