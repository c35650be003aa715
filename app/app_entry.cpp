#include "app_entry.h"

#include "bootstrap.h"
#include "core/crash_reporting/firebase_crashlytics_service.h"
#include "core/router/app_router.h"
#include "platform/async/detach.h"
#include "platform/async/uncaught_errors.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTimer>

namespace {
QStringList &handedLaunchArguments()
{
    static QStringList arguments;
    return arguments;
}
} // namespace

AppEntry::AppEntry(QObject *parent)
    : QObject(parent)
{
}

QStringList AppEntry::launchArguments()
{
    return handedLaunchArguments();
}

void AppEntry::main(const QStringList &launchArguments)
{
    if (m_started)
        return;
    m_started = true;
    handedLaunchArguments() = launchArguments;
    FirebaseCrashlyticsService::installGuardedZone();
    // Errors of this engine's views count as the toolkit's errors once the hooks are installed.
    FirebaseCrashlyticsService::watchQmlEngine(qmlEngine(this));
    // Start once the engine has finished loading, so the host has placed the window first.
    QTimer::singleShot(0, this, [this] { detach(run()); });
}

QCoro::Task<void> AppEntry::run()
{
    try {
        co_await bootstrap();
        // The route table follows the session settled by start-up.
        createAppRouter();
    } catch (...) {
        // Start-up failed: the root view is not shown. Record the error and end the program
        // instead of leaving a process without a window behind.
        UncaughtErrors::report(std::current_exception(), UncaughtErrors::currentStackTrace());
        FirebaseCrashlyticsService::waitForPendingRecords(std::chrono::seconds(3));
        QCoreApplication::exit(1);
        co_return;
    }
    m_ready = true;
    emit readyChanged();
}
