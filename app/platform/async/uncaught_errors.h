#pragma once

#include <QString>
#include <exception>
#include <functional>

// The one place every error that nobody caught ends up: exceptions from event handlers,
// detached coroutines and std::terminate. Start-up installs the handler that records them.
class UncaughtErrors
{
public:
    using Handler = std::function<void(std::exception_ptr error, const QString &stackTrace)>;

    static void setHandler(Handler handler);
    // Runs after the handler when std::terminate is about to end the process (to let the
    // handler's work finish).
    static void setBeforeAbort(std::function<void()> beforeAbort);

    // Hands the error to the handler; without one it is written to the log.
    static void report(std::exception_ptr error, const QString &stackTrace = {});

    // Routes std::terminate and exceptions escaping Qt event delivery to report().
    static void installProcessHooks();

    // A readable one-line description of an exception, for logs and reports.
    static QString describe(const std::exception_ptr &error);

    // A symbolic stack trace of the calling thread, best effort.
    static QString currentStackTrace();
};
