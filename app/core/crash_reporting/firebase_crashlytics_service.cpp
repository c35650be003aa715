/*
 * Gathers errors from Qt messages, QML warnings and uncaught exceptions and passes them through
 * recordError to the service set as target. The hooks share one HookState. initialize and
 * watchQmlEngine may come in either order, as both call connectEngine, which connects once both
 * have happened. Qt messages from other threads are posted to the application's thread. The
 * pending counter covers reports under way, so a process about to end can wait for them.
 */
#include "core/crash_reporting/firebase_crashlytics_service.h"

#include "core/crash_reporting/crash_reporting_service.h"
#include "platform/async/detach.h"
#include "platform/async/uncaught_errors.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QThread>

Q_LOGGING_CATEGORY(lcCrashHooks, "app.crash.hooks")

namespace crashlytics_detail {
struct HookState
{
    bool initialized = false;
    std::shared_ptr<CrashReportingService> target;
    // Turns null by itself when the engine is destroyed, so connectEngine does not touch a dead
    // engine.
    QPointer<QQmlEngine> engine;
    QMetaObject::Connection engineConnection;
    QtMessageHandler previousHandler = nullptr;
    bool messageHandlerInstalled = false;
    int pending = 0;
    // Kept when another engine is watched, so a text already seen is not reported again;
    // resetForTesting empties it.
    QSet<QString> seenQmlErrors;
};

HookState &hookState()
{
    static HookState state;
    return state;
}

// Set while a message is being turned into a report, so lines written meanwhile are not.
thread_local bool recordingMessage = false;

// The reporting code logs under names such as app.crash.upload. Reporting its own messages could
// set off one report after another. A null category counts as not own.
bool isOwnCategory(const char *category)
{
    const QByteArray name(category ? category : "");
    return name.startsWith("app.crash") || name == "app.uncaught";
}

void recordOnUiThread(QString text, bool fatal, std::optional<QString> reason)
{
    auto *application = QCoreApplication::instance();
    if (!application)
        return;
    // Started directly here, so recordError has already raised the pending counter when
    // crashMessageHandler goes on to wait for a fatal message.
    if (QThread::currentThread() == application->thread()) {
        detach(FirebaseCrashlyticsService::recordError(text, std::nullopt, fatal, reason));
        return;
    }
    // The lambda carries copies, because the caller may have returned long before the event loop
    // runs it.
    QMetaObject::invokeMethod(
        application,
        [text, fatal, reason] {
            detach(FirebaseCrashlyticsService::recordError(text, std::nullopt, fatal, reason));
        },
        Qt::QueuedConnection);
}

void crashMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    HookState &state = hookState();
    if (state.previousHandler)
        state.previousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
    // The thread-local flag also drops critical messages that arrive on this thread while the
    // fatal wait below processes events.
    if ((type != QtCriticalMsg && type != QtFatalMsg) || recordingMessage ||
        isOwnCategory(context.category))
        return;
    recordingMessage = true;
    const bool fatal = type == QtFatalMsg;
    const QString reason = QStringLiteral("Qt message: ") +
                           QString::fromLatin1(context.category ? context.category : "default");
    recordOnUiThread(message, fatal, reason);
    // Qt ends the process when a fatal message handler returns.
    if (fatal)
        FirebaseCrashlyticsService::waitForPendingRecords(std::chrono::seconds(3));
    recordingMessage = false;
}

void recordQmlErrors(const QList<QQmlError> &errors)
{
    for (const QQmlError &error : errors) {
        // The text contains the location as well as the description, so the same mistake on two
        // lines makes two reports.
        const QString text = error.toString();
        // A binding that fails on every frame is reported once.
        if (!hookState().seenQmlErrors.contains(text)) {
            hookState().seenQmlErrors.insert(text);
            const QString reason = QStringLiteral("QML: ") + error.url().fileName() + u':' +
                                   QString::number(error.line());
            detach(FirebaseCrashlyticsService::recordError(text, std::nullopt, true, reason));
        }
    }
}

void connectEngine()
{
    HookState &state = hookState();
    // Dropping the old connection first means repeated calls, or a change of engine, never leave
    // two connections reporting the same warnings.
    QObject::disconnect(state.engineConnection);
    if (state.engine && state.initialized)
        state.engineConnection =
            QObject::connect(state.engine.data(), &QQmlEngine::warnings, &recordQmlErrors);
}
} // namespace crashlytics_detail

QCoro::Task<void> FirebaseCrashlyticsService::initialize()
{
    auto &state = crashlytics_detail::hookState();
    if (state.initialized)
        co_return;
    // Must be set before connectEngine, which connects nothing while it is false.
    state.initialized = true;
    crashlytics_detail::connectEngine();
    if (!state.messageHandlerInstalled) {
        state.previousHandler = qInstallMessageHandler(&crashlytics_detail::crashMessageHandler);
        state.messageHandlerInstalled = true;
    }
    co_return;
}

void FirebaseCrashlyticsService::installGuardedZone()
{
    UncaughtErrors::setHandler([](std::exception_ptr error, const QString &stackTrace) {
        recordException(error, stackTrace, true);
    });
    // recordException only starts a record, so this wait gives it up to three seconds to finish
    // before the process aborts.
    UncaughtErrors::setBeforeAbort([] { waitForPendingRecords(std::chrono::seconds(3)); });
    UncaughtErrors::installProcessHooks();
}

bool FirebaseCrashlyticsService::isInitialized()
{
    return crashlytics_detail::hookState().initialized;
}

QCoro::Task<void> FirebaseCrashlyticsService::recordError(QString error,
                                                          std::optional<QString> stackTrace,
                                                          bool fatal, std::optional<QString> reason)
{
    auto &state = crashlytics_detail::hookState();
    // A pointer of its own keeps the service alive until its coroutine ends, even if setTarget
    // replaces it meanwhile.
    const std::shared_ptr<CrashReportingService> target = state.target;
    if (!target)
        co_return;
    // Counts the whole run of the service, upload included. The decrement relies on the service
    // swallowing its exceptions; a skipped one would make every later wait run to its limit.
    ++state.pending;
    co_await target->recordError(error, stackTrace, fatal, reason);
    --state.pending;
}

void FirebaseCrashlyticsService::recordException(std::exception_ptr error,
                                                 const QString &stackTrace, bool fatal,
                                                 const std::optional<QString> &reason)
{
    const QString text = UncaughtErrors::describe(error);
    const std::optional<QString> trace =
        stackTrace.isEmpty() ? std::nullopt : std::optional<QString>(stackTrace);
    detach(recordError(text, trace, fatal, reason));
}

void FirebaseCrashlyticsService::setTarget(std::shared_ptr<CrashReportingService> target)
{
    crashlytics_detail::hookState().target = std::move(target);
}

std::shared_ptr<CrashReportingService> FirebaseCrashlyticsService::target()
{
    return crashlytics_detail::hookState().target;
}

void FirebaseCrashlyticsService::watchQmlEngine(QQmlEngine *engine)
{
    crashlytics_detail::hookState().engine = engine;
    crashlytics_detail::connectEngine();
}

bool FirebaseCrashlyticsService::waitForPendingRecords(std::chrono::milliseconds limit)
{
    auto *application = QCoreApplication::instance();
    auto &state = crashlytics_detail::hookState();
    // Another thread cannot drive the application's events, so it gets the present state without
    // waiting.
    if (!application || QThread::currentThread() != application->thread())
        return state.pending == 0;
    const QDeadlineTimer deadline(limit);
    // The recording coroutines need the event loop to go on; merely sleeping here would keep the
    // counter from falling.
    while (state.pending > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return state.pending == 0;
}

void FirebaseCrashlyticsService::resetForTesting()
{
    auto &state = crashlytics_detail::hookState();
    QObject::disconnect(state.engineConnection);
    // Must come before the state is replaced, which would lose the handler to restore. A null one
    // brings back Qt's default.
    if (state.messageHandlerInstalled)
        qInstallMessageHandler(state.previousHandler);
    state = crashlytics_detail::HookState();
}
