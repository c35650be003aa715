#include "app_entry.h"

#include "bootstrap.h"
#include "platform/async/detach.h"
#include "platform/async/uncaught_errors.h"

#include <QCoreApplication>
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
    UncaughtErrors::installProcessHooks();
    // Start once the engine has finished loading, so the host has placed the window first.
    QTimer::singleShot(0, this, [this] { detach(run()); });
}

QCoro::Task<void> AppEntry::run()
{
    try {
        co_await bootstrap();
    } catch (...) {
        // Start-up failed: the root view is not shown. Record the error and end the program
        // instead of leaving a process without a window behind.
        UncaughtErrors::report(std::current_exception(), UncaughtErrors::currentStackTrace());
        QCoreApplication::exit(1);
        co_return;
    }
    m_ready = true;
    emit readyChanged();
}
