/*
 * Drives an exception from a C++ method through a QML handler and checks that it ends as one fatal
 * report in the crash queue. The test builds a reporting service, makes it the process-wide target
 * and installs the guarded zone, and only then raises the error and hands it to the host
 * application. The report is read back through a separate queue object, so the check covers the
 * state that the two queues share.
 */
#include "core/crash_reporting/crash_report_builder.h"
#include "core/crash_reporting/crash_report_queue.h"
#include "core/crash_reporting/crash_report_uploader.h"
#include "core/crash_reporting/crash_reporting_service.h"
#include "core/crash_reporting/firebase_crashlytics_service.h"
#include "core/storage/shared_pref.h"
#include "host_application.h"
#include "platform/async/uncaught_errors.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

// Q_INVOKABLE makes fail() callable from QML. Since Q_OBJECT stands in a source file, the
// generated .moc has to be included at the end.
class QmlThrower : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void fail() { throw std::runtime_error("stock count rejected"); }
};

namespace {
QList<CrashReport> queuedReports()
{
    CrashReportQueue queue;
    return QCoro::waitFor(queue.load());
}
} // namespace

// A click whose QML handler calls a C++ method that throws: the host's application object
// catches the exception in event delivery and hands it to the module, which records it.
TEST(QmlInvokedError, AnExceptionFromACppMethodCalledByQmlBecomesAFatalReport)
{
    SharedPref::resetForTesting();
    // Written before the service exists, so that reports left under this key by earlier work
    // cannot add to the exact count of one expected below.
    QCoro::waitFor(SharedPref::setString(CrashReportQueue::storageKey(), QString()));
    auto builder = std::make_shared<CrashReportBuilder>(
        nullptr, nullptr, nullptr, [] { return DeviceSnapshot{}; },
        [] { return QList<ConnectionKind>{}; });
    FirebaseCrashlyticsService::setTarget(std::make_shared<CrashReportingService>(
        builder, std::make_shared<CrashReportQueue>(),
        std::make_shared<CrashReportUploader>(QStringLiteral("http://127.0.0.1:9/api/v1/")),
        nullptr));
    FirebaseCrashlyticsService::installGuardedZone();

    QQmlEngine engine;
    QmlThrower thrower;
    engine.rootContext()->setContextProperty(QStringLiteral("thrower"), &thrower);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { function tap() { thrower.fail() } }\n", QUrl());
    std::unique_ptr<QObject> view(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();

    try {
        QMetaObject::invokeMethod(view.get(), "tap");
    } catch (...) {
        // The call receives the application but not the exception, so it has to run inside the
        // handler, while the exception is still current.
        HostApplication::reportCurrentException(*QCoreApplication::instance());
    }

    // The report may reach the queue after the handler has returned, hence the polling.
    EXPECT_TRUE(TestWait::until([] { return queuedReports().size() == 1; }));
    const QList<CrashReport> reports = queuedReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().fatal);
    EXPECT_EQ(reports.first().errorMessage,
              QStringLiteral("std::runtime_error: stock count rejected"));
    UncaughtErrors::setHandler({});
    FirebaseCrashlyticsService::resetForTesting();
    SharedPref::resetForTesting();
}

#include "qml_invoked_error_test.moc"
