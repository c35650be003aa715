/*
 * Start-up coroutine that writes one debug line and finishes without suspending, so awaiting it
 * adds no wait.
 */
#include "core/crash_reporting/firebase_initializer.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCrashInitializer, "app.crash.initializer")

QCoro::Task<void> FirebaseInitializer::initialize()
{
    qCDebug(lcCrashInitializer).noquote()
        << "[Firebase] Skipped: the outside crash service is not configured; crash reports go "
           "to the REST service";
    co_return;
}
