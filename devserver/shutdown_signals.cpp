/*
 * Turns termination requests into a normal quit of the Qt event loop. On Unix the signal handler
 * writes a byte to a socket pair and a notifier in the event loop reads it and quits; on Windows a
 * console handler queues the quit. The application object must exist first.
 */
#include "shutdown_signals.h"

#include <QCoreApplication>

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int shutdownSignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: wake the event loop through the pipe.
void shutdownSignalHandler(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(shutdownSignalPipe[0], &byte, 1);
}
} // namespace

void quitOnTerminationSignals()
{
    // The pair must exist before the handlers are installed, as they write to it. On failure the
    // signals keep their previous effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, shutdownSignalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(shutdownSignalPipe[1], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
        char byte = 0;
        // Takes the byte out, or the notifier would keep firing.
        [[maybe_unused]] const auto read = ::read(shutdownSignalPipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = shutdownSignalHandler;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls resume where possible instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

#elif defined(Q_OS_WIN)
#include <qt_windows.h>

namespace {
// Runs on a thread of its own: only queue the quit.
BOOL WINAPI shutdownConsoleHandler(DWORD)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
    // Marks the event as handled, so the default handler doesn't end the process.
    return TRUE;
}
} // namespace

void quitOnTerminationSignals()
{
    SetConsoleCtrlHandler(shutdownConsoleHandler, TRUE);
}

#else
void quitOnTerminationSignals() {}
#endif
