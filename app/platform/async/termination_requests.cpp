/*
 * Turns SIGTERM into the requested() signal on the event loop. The signal handler writes one byte
 * into a socket pair, and a QSocketNotifier on the other end reads it and emits, so no Qt code
 * runs in signal context.
 */
#include "platform/async/termination_requests.h"

#include <QQmlEngine>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The handler only writes a byte here; the notifier reads it on the event loop.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[0], &byte, sizeof byte);
}
} // namespace
#endif

TerminationRequests &TerminationRequests::instance()
{
    static TerminationRequests requests;
    return requests;
}

TerminationRequests *TerminationRequests::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(qmlEngine)
    Q_UNUSED(jsEngine)
    TerminationRequests *requests = &instance();
    // The object is a function-local static, so the engine must not delete it.
    QQmlEngine::setObjectOwnership(requests, QQmlEngine::CppOwnership);
    return requests;
}

void TerminationRequests::install()
{
#ifdef Q_OS_UNIX
    // The notifier doubles as the installed flag, so a second call changes nothing.
    if (m_notifier)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(terminationPipe[1], &byte, sizeof byte);
        emit requested();
    });
    // Registered last, so the handler cannot run while the descriptors are still -1.
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
#endif
}
