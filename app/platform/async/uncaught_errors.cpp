/*
 * Collects uncaught exceptions and passes them, with a stack trace where one was taken, to one
 * process-wide handler, or to the log when there is none. installProcessHooks() connects two
 * sources: std::terminate, and the host program, which calls in through a function address stored
 * on the application object. The handler and the before-abort hook live in function-local statics
 * that the setters replace.
 */
#include "platform/async/uncaught_errors.h"

#include "platform/async/host_bridge.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <QVariant>
#include <cstdlib>
#include <typeinfo>

#if __has_include(<execinfo.h>)
#include <cxxabi.h>
#include <execinfo.h>
#define QUILLO_HAS_EXECINFO 1
#endif

Q_LOGGING_CATEGORY(lcUncaught, "app.uncaught")

namespace {
UncaughtErrors::Handler &uncaughtHandler()
{
    static UncaughtErrors::Handler handler;
    return handler;
}

std::function<void()> &beforeAbortHook()
{
    static std::function<void()> hook;
    return hook;
}

void reportCurrentException()
{
    // Both calls depend on running inside the catch block or terminate handler that holds the
    // exception.
    UncaughtErrors::report(std::current_exception(), UncaughtErrors::currentStackTrace());
}

[[noreturn]] void onTerminate()
{
    // std::terminate can also run with no active exception; a made-up runtime_error then gives the
    // handler something to describe.
    if (auto error = std::current_exception())
        reportCurrentException();
    else
        UncaughtErrors::report(std::make_exception_ptr(std::runtime_error("std::terminate called")),
                               UncaughtErrors::currentStackTrace());
    // An exception from the hook is swallowed so that control still reaches abort().
    if (const auto &beforeAbort = beforeAbortHook()) {
        try {
            beforeAbort();
        } catch (...) {
        }
    }
    std::abort();
}

QString exceptionTypeName()
{
#ifdef QUILLO_HAS_EXECINFO
    // Answers only while an exception is being handled, which is why describe() rethrows its
    // argument before asking for the name.
    if (const std::type_info *type = abi::__cxa_current_exception_type()) {
        int status = 0;
        char *demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type->name());
        std::free(demangled);
        return name;
    }
#endif
    return QStringLiteral("unknown exception");
}
} // namespace

void UncaughtErrors::setHandler(Handler handler)
{
    uncaughtHandler() = std::move(handler);
}

void UncaughtErrors::setBeforeAbort(std::function<void()> beforeAbort)
{
    beforeAbortHook() = std::move(beforeAbort);
}

void UncaughtErrors::report(std::exception_ptr error, const QString &stackTrace)
{
    if (const auto &handler = uncaughtHandler()) {
        try {
            handler(error, stackTrace);
            return;
        } catch (...) {
            // A throwing handler does not lose the error: its own failure is logged here, then the
            // original one below.
            qCCritical(lcUncaught).noquote()
                << "[Zone] The error handler failed:" << describe(std::current_exception());
        }
    }
    qCCritical(lcUncaught).noquote() << "[Zone] Uncaught error:" << describe(error);
}

void UncaughtErrors::installProcessHooks()
{
    std::set_terminate(&onTerminate);
    if (auto *application = QCoreApplication::instance()) {
        // The address travels as a plain integer, so the host needs no shared type or linked
        // symbol. Without an application object this step is skipped, so the object must exist
        // first.
        const auto hook = reinterpret_cast<quintptr>(
            static_cast<HostBridge::ReportCurrentException>(&reportCurrentException));
        application->setProperty(HostBridge::reportCurrentExceptionProperty,
                                 QVariant::fromValue(hook));
    }
}

QString UncaughtErrors::describe(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("no error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return exceptionTypeName() + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) {
        return exceptionTypeName();
    }
}

QString UncaughtErrors::currentStackTrace()
{
#ifdef QUILLO_HAS_EXECINFO
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return {};
    QStringList lines;
    // Frame 0 is this function itself, so it is left out and symbols[1] is printed as #0.
    for (int i = 1; i < count; ++i)
        lines << QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i]));
    // The strings share one allocation with the array, so a single free releases them all.
    std::free(symbols);
    return lines.join(u'\n');
#else
    return {};
#endif
}
