/*
 * Passes errors of state holders on to the crash recorder, with a reason built from the holder's
 * type.
 */
#include "core/crash_reporting/app_bloc_observer.h"

#include "core/crash_reporting/crash_report_builder.h"
#include "core/crash_reporting/firebase_crashlytics_service.h"
#include "platform/state/cubit_base.h"

void AppBlocObserver::onError(CubitBase &holder, std::exception_ptr error,
                              const QString &stackTrace)
{
    // className() gives the nearest class declared with Q_OBJECT, so a holder without that macro
    // appears under its base's name.
    const QString reason = CrashReportBuilder::stateHolderReasonPrefix() + u':' +
                           QString::fromLatin1(holder.metaObject()->className());
    FirebaseCrashlyticsService::recordException(error, stackTrace, false, reason);
}

AppBlocObserver &AppBlocObserver::instance()
{
    static AppBlocObserver observer;
    return observer;
}
