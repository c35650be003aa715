/*
 * Runs the crash path end to end against a local development server: an error is recorded, built
 * into a report, saved in the queue, uploaded, and removed once the server accepts it. The errors
 * come from direct calls, a coroutine that throws and a state holder, and the last two reach the
 * service through the target set on FirebaseCrashlyticsService. The tests look at the two ends,
 * the stored queue and the requests the server received. Target, error handler, observer and
 * settings are shared by the process, so they must not carry over from one test to the next.
 */
#include "core/crash_reporting/app_bloc_observer.h"
#include "core/crash_reporting/crash_report_builder.h"
#include "core/crash_reporting/crash_report_queue.h"
#include "core/crash_reporting/crash_report_uploader.h"
#include "core/crash_reporting/crash_reporting_service.h"
#include "core/crash_reporting/firebase_crashlytics_service.h"
#include "core/di/service_registry.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/network/network_test_support.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "dev_server.h"
#include "platform/async/detach.h"
#include "platform/async/uncaught_errors.h"
#include "platform/state/cubit.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Nothing listens here: every upload fails as it does without a network.
const QString offlineBaseUrl = QStringLiteral("http://127.0.0.1:9/api/v1/");

// The registry must already hold the breadcrumb store and the auth provider. Queue and uploader
// are new on each call, so two services share reports just through the settings. The connection
// reads wifi even for the offline address.
std::shared_ptr<CrashReportingService> crashService(const QString &uploadBaseUrl)
{
    auto builder = std::make_shared<CrashReportBuilder>(
        nullptr, sl<LastApiBreadcrumbStore>(), sl<AuthLocalProvider>(),
        [] { return DeviceSnapshot{}; },
        [] { return QList<ConnectionKind>{ConnectionKind::wifi}; });
    return std::make_shared<CrashReportingService>(
        builder, std::make_shared<CrashReportQueue>(),
        std::make_shared<CrashReportUploader>(uploadBaseUrl), sl<AuthLocalProvider>());
}

// A new queue object reads what was saved, not what the service under test holds in memory.
QList<CrashReport> queued()
{
    CrashReportQueue queue;
    return QCoro::waitFor(queue.load());
}

void restartSettings()
{
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
}

// Every line written while it lives, debug lines included.
class LogCapture
{
public:
    LogCapture()
    {
        lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // Returns the handler in force before, which the destructor needs.
        m_previous = qInstallMessageHandler(&collect);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // A Qt message handler is a plain function without a context pointer, so the lines are static
    // and one capture can live at a time.
    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        lines() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

struct CrashReportingFlow : ::testing::Test
{
    CrashReportingFlow()
    {
        QCoro::waitFor(SharedPref::setString(CrashReportQueue::storageKey(), QString()));
    }
    ~CrashReportingFlow() override { FirebaseCrashlyticsService::resetForTesting(); }

    QList<DevRequest> uploads() const { return env.requestsTo(QStringLiteral("/mobile-crashes")); }

    NetworkTestEnvironment env;
};
} // namespace

TEST_F(CrashReportingFlow, AReportRecordedOfflineSurvivesARestartAndIsSentOnce)
{
    QCoro::waitFor(
        crashService(offlineBaseUrl)
            ->recordError(QStringLiteral("printer thread died"), std::nullopt, true, std::nullopt));
    ASSERT_EQ(queued().size(), 1);

    restartSettings();
    const auto online = crashService(env.server().baseUrl().toString());
    QCoro::waitFor(online->flushQueue());
    // The first flush emptied the queue, so this one must send nothing; a second upload would show
    // in the count below.
    QCoro::waitFor(online->flushQueue());

    ASSERT_EQ(uploads().size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(uploads().first().body)
                  .object()
                  .value(QStringLiteral("errorMessage")),
              QStringLiteral("printer thread died"));
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(env.server().store().list(QStringLiteral("mobile_crashes")).size(), 1);
}

TEST_F(CrashReportingFlow, OnlyTwoHundredAndTwoHundredOneRemoveTheReport)
{
    // 204 also means success in HTTP, yet it keeps the report, as 500 does.
    for (const int status : {200, 201, 204, 500}) {
        DevServer service;
        ASSERT_TRUE(service.listen());
        service.addRoute(HttpMethod::Post, QStringLiteral("/mobile-crashes"),
                         [status](const DevRequest &) {
                             return DevResponse{status, {}};
                         });
        // The report kept for 204 would otherwise still be queued when 500 is tried.
        QCoro::waitFor(SharedPref::setString(CrashReportQueue::storageKey(), QString()));
        QCoro::waitFor(
            crashService(service.baseUrl().toString())
                ->recordError(QStringLiteral("failed"), std::nullopt, false, std::nullopt));
        EXPECT_EQ(queued().size(), status == 200 || status == 201 ? 0 : 1) << status;
    }
}

TEST_F(CrashReportingFlow, ASignInPasswordAndPhoneReachNeitherReportQueueNorLog)
{
    LogCapture log;
    const QString password = QStringLiteral("Demo@1234");
    const QString phone = QStringLiteral("9876543210");
    // The failing sign-in becomes the latest API call, so the report carries its address and its
    // masked body.
    env.server().server().injectFault(QStringLiteral("/auth/login"), Fault{.status = 500});
    const QJsonObject signIn{{QStringLiteral("phone"), phone},
                             {QStringLiteral("password"), password}};
    const CallOutcome outcome =
        settleNow(env.client()->post(QStringLiteral("/auth/login"), QJsonValue(signIn)));
    ASSERT_TRUE(outcome.error.has_value());

    // The first upload fails, so the report waits in the settings file.
    env.server().server().injectFault(QStringLiteral("/mobile-crashes"), Fault{.status = 503});
    const auto service = crashService(env.server().baseUrl().toString());
    QCoro::waitFor(service->recordError(
        QStringLiteral("Login failed for ") + phone + QStringLiteral(" with password: ") + password,
        QStringLiteral("at login(\"password\":\"Demo@1234\")"), false, std::nullopt));
    ASSERT_EQ(queued().size(), 1);
    QFile settings(QCoro::waitFor(SharedPref::load())->filePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // Read before the flush: the successful upload takes the report out of the queue, and its text
    // would no longer be there to check.
    const QByteArray settingsFile = settings.readAll();
    // Without the key in the file, the search for secrets below would pass on nothing.
    ASSERT_TRUE(settingsFile.contains("crash_report_queue_v1"));

    QCoro::waitFor(service->flushQueue());
    // The attempt answered with 503 counts too, so the accepted one is the last.
    ASSERT_EQ(uploads().size(), 2);
    const QByteArray uploaded = uploads().last().body;
    const QJsonObject report = QJsonDocument::fromJson(uploaded).object();
    EXPECT_TRUE(report.value(QStringLiteral("apiUrl")).toString().endsWith(u"/auth/login"));
    EXPECT_TRUE(report.value(QStringLiteral("apiRequestBody")).toString().contains(u"***"));
    EXPECT_TRUE(queued().isEmpty());

    for (const QString &secret : {password, phone}) {
        EXPECT_FALSE(uploaded.contains(secret.toUtf8())) << uploaded.toStdString();
        EXPECT_FALSE(settingsFile.contains(secret.toUtf8())) << settingsFile.toStdString();
        for (const QString &line : LogCapture::lines())
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

TEST_F(CrashReportingFlow, AnExceptionThrownInsideACoroutineBecomesAFatalReport)
{
    FirebaseCrashlyticsService::setTarget(crashService(offlineBaseUrl));
    FirebaseCrashlyticsService::installGuardedZone();
    // The wait moves the throw into the event loop, after detach() has returned, so no caller is
    // left to catch it.
    auto failLater = []() -> QCoro::Task<void> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(5);
        co_await timer;
        throw std::runtime_error("stock update failed");
    };
    detach(failLater());
    // Recording happens in the background, so the test polls the stored queue.
    EXPECT_TRUE(TestWait::until([] { return queued().size() == 1; }));
    // Cleared ahead of the assertions, because a failing ASSERT_EQ leaves the test at once and the
    // handler would stay.
    UncaughtErrors::setHandler({});
    const QList<CrashReport> reports = queued();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().fatal);
    EXPECT_EQ(reports.first().errorMessage,
              QStringLiteral("std::runtime_error: stock update failed"));
}

TEST_F(CrashReportingFlow, ErrorsBeforeRegistrationMakeNoReport)
{
    FirebaseCrashlyticsService::setTarget(nullptr);
    QCoro::waitFor(
        FirebaseCrashlyticsService::recordError(QStringLiteral("too early"), std::nullopt, true));
    EXPECT_TRUE(queued().isEmpty());
}

// Q_OBJECT gives this class its own name at run time, which the reason string ends with; without
// it the meta-object would name a base class. In a source file it also needs the .moc include
// further down.
class StockLevelCubit : public Cubit<int>
{
    Q_OBJECT

public:
    StockLevelCubit()
        : Cubit<int>(0)
    {
    }
};

TEST_F(CrashReportingFlow, AStateHolderErrorIsANonFatalReportNamingTheHolder)
{
    FirebaseCrashlyticsService::setTarget(crashService(offlineBaseUrl));
    CubitBase::setObserver(&AppBlocObserver::instance());
    StockLevelCubit holder;
    // The observer hears the error and hands it to the target as non-fatal, with the holder's
    // class in the reason.
    holder.addError(std::make_exception_ptr(std::logic_error("negative stock")));
    EXPECT_TRUE(TestWait::until([] { return queued().size() == 1; }));
    CubitBase::setObserver(nullptr);
    const QList<CrashReport> reports = queued();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(reports.first().fatal);
    EXPECT_EQ(reports.first().contextJson,
              QStringLiteral(R"({"fatal":false,"reason":"StateHolderError:StockLevelCubit"})"));
}

#include "crash_reporting_flow_test.moc"

TEST_F(CrashReportingFlow, FlushStopsAtTheFirstUploadThatGetsNoAnswer)
{
    const auto offline = crashService(offlineBaseUrl);
    for (const char *error : {"first", "second", "third"})
        QCoro::waitFor(
            offline->recordError(QString::fromUtf8(error), std::nullopt, false, std::nullopt));
    ASSERT_EQ(queued().size(), 3);

    // The connection drops without an answer; the client library sends the request once more.
    env.server().server().injectFault(QStringLiteral("/mobile-crashes"),
                                      Fault{.dropConnection = true, .times = 2});
    // The first report's request and its repeat use up both faults. Had the flush gone on to
    // "second", a third request would have been counted and answered, leaving fewer than three
    // reports.
    QCoro::waitFor(crashService(env.server().baseUrl().toString())->flushQueue());

    EXPECT_EQ(uploads().size(), 2);
    EXPECT_EQ(queued().size(), 3);
}
