/*
 * Checks the parts a crash report passes through before it is uploaded: masking of log text, the
 * record of the latest API call, the builder that gathers these into a report, the current screen
 * and the stored queue. The queue tests save through one queue object, then drop the loaded
 * settings and read them back through a new one, so they judge what reached storage. Settings and
 * screen are static state, which is why tests reset them before use.
 */
#include "core/crash_reporting/crash_report.h"
#include "core/crash_reporting/crash_report_builder.h"
#include "core/crash_reporting/crash_report_queue.h"
#include "core/crash_reporting/crash_screen_tracker.h"
#include "core/crash_reporting/log_redactor.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/storage/shared_pref.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// The fixed answers make reports predictable: a connection of kind none gives "offline", and with
// no breadcrumb store a report has no API fields.
CrashReportBuilder offlineBuilder(std::shared_ptr<LastApiBreadcrumbStore> breadcrumbs = {})
{
    return CrashReportBuilder(
        nullptr, std::move(breadcrumbs), nullptr, [] { return DeviceSnapshot{}; },
        [] { return QList<ConnectionKind>{ConnectionKind::none}; },
        [] {
            return AppVersion{QStringLiteral("1.0.10"), QStringLiteral("4")};
        });
}

// Blocks until the report is built. The arguments after the text mark it fatal and leave the
// optional details out.
CrashReport buildReport(const QString &error)
{
    CrashReportBuilder builder = offlineBuilder();
    return QCoro::waitFor(builder.build(error, true, std::nullopt, std::nullopt));
}

// Starts with freshly loaded settings and an emptied queue, so reports saved by an earlier test
// cannot change the counts.
struct CrashQueueTest : ::testing::Test
{
    CrashQueueTest()
    {
        SharedPref::resetForTesting();
        m_store = QCoro::waitFor(SharedPref::load());
        QCoro::waitFor(SharedPref::setString(CrashReportQueue::storageKey(), QString()));
    }
    ~CrashQueueTest() override { SharedPref::resetForTesting(); }

    // What a fresh process finds in the settings file.
    QList<CrashReport> reloaded()
    {
        SharedPref::resetForTesting();
        m_store = QCoro::waitFor(SharedPref::load());
        CrashReportQueue queue;
        return QCoro::waitFor(queue.load());
    }

    std::shared_ptr<PreferencesStore> m_store;
};
} // namespace

// A quoted value ends at its closing quote, so the comma and brace in "p,a}ss" are masked with the
// rest. In a query string the value ends at the ampersand, and x=1 survives.
TEST(LogRedactor, MasksSecretsTokensAddressesAndPhoneNumbers)
{
    const struct
    {
        QString input;
        QString expected;
    } cases[] = {
        {R"({"phone":"x","password":"Demo@1234"})", R"({"phone":"x","password":"***"})"},
        {R"({"newPassword": "p,a}ss"})", R"({"newPassword": "***"})"},
        {R"({"pin":"1234","confirmPin":"1234","currentPin":"9999"})",
         R"({"pin":"***","confirmPin":"***","currentPin":"***"})"},
        {R"({"otp":"482913"})", R"({"otp":"***"})"},
        {QStringLiteral("/auth/verify?otp=482913&x=1"), QStringLiteral("/auth/verify?otp=***&x=1")},
        {QStringLiteral("Password: hunter2 rejected"), QStringLiteral("Password: *** rejected")},
        {R"(body {\"pin\":\"1234\"})", R"(body {\"pin\":\"***\"})"},
        // Names that only look like secrets stay readable.
        {R"({"pincode":"560001","hasPin":true,"pinRequired":false})",
         R"({"pincode":"560001","hasPin":true,"pinRequired":false})"},
        {QStringLiteral("Authorization: Bearer abc.def"),
         QStringLiteral("Authorization: Bearer ***")},
        {QStringLiteral("accessToken: eyJabc"), QStringLiteral("accessToken: ***")},
        {QStringLiteral("mail owner@shop.in now"), QStringLiteral("mail ***@*** now")},
        {QStringLiteral("call +91 98765-43210."), QStringLiteral("call ***.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LogRedactor::redact(c.input), c.expected) << c.input.toStdString();
}

// The limit is 64: a body of 64 characters gives "[omitted]", one of 65 gives its size.
TEST(LogRedactor, SummarizesBodiesWithoutRedactionBySizeOnly)
{
    EXPECT_EQ(LogRedactor::summarizeBody(QString(64, u'a'), false), QStringLiteral("[omitted]"));
    EXPECT_EQ(LogRedactor::summarizeBody(QString(65, u'a'), false), QStringLiteral("65 bytes"));
}

TEST(LastApiBreadcrumbStore, KeepsNoSecretInTheAddressOrBodies)
{
    LastApiBreadcrumbStore store;
    store.record({.method = QStringLiteral("POST"),
                  .url = QStringLiteral("http://h/api/v1/auth/verify?phone=9876543210&otp=482913"),
                  .requestBody = QStringLiteral(R"({"password":"Demo@1234"})")});
    // The crash upload must not become the latest call; otherwise a report would describe its own
    // sending instead of the request before the failure.
    store.record({.method = QStringLiteral("POST"),
                  .url = QStringLiteral("http://h/api/v1/mobile-crashes")});
    const ApiBreadcrumb latest = *store.latest();
    EXPECT_EQ(latest.url, QStringLiteral("http://h/api/v1/auth/verify?phone=***&otp=***"));
    EXPECT_EQ(*latest.requestBody, QStringLiteral(R"({"password":"***"})"));
}

TEST(CrashReportBuilder, ReportWithoutSessionOrBreadcrumbWritesNullIdsAndLeavesOutTheCall)
{
    // The screen is static; without the reset another test's path could stand where "unknown" is
    // expected.
    CrashScreenTracker::resetForTesting();
    const CrashReport report = buildReport(QStringLiteral("boom for owner@shop.in"));
    const QJsonObject json = QJsonDocument::fromJson(report.toJson()).object();
    // isNull() is false for a missing key, so this also proves that userId is written, unlike the
    // keys in the loop below.
    EXPECT_TRUE(json.value(QStringLiteral("userId")).isNull());
    EXPECT_TRUE(json.value(QStringLiteral("shopId")).isNull());
    for (const char *absent : {"stackTrace", "apiMethod", "apiUrl", "apiStatusCode"})
        EXPECT_FALSE(json.contains(QLatin1String(absent))) << absent;
    EXPECT_EQ(json.value(QStringLiteral("errorMessage")), QStringLiteral("boom for ***@***"));
    EXPECT_EQ(json.value(QStringLiteral("screen")), QStringLiteral("unknown"));
    EXPECT_EQ(json.value(QStringLiteral("networkStatus")), QStringLiteral("offline"));
    EXPECT_EQ(json.value(QStringLiteral("deviceBrand")), QStringLiteral("Windows"));
    EXPECT_EQ(json.value(QStringLiteral("contextJson")), QStringLiteral(R"({"fatal":true})"));
    // QJsonObject sorts its keys, so the order in which they were written shows only in the raw
    // bytes.
    EXPECT_TRUE(report.toJson().startsWith(R"({"reportId":")"));
    EXPECT_EQ(CrashReport::fromJson(json), report);

    // A stored report whose user id lies beyond 64 bits is not taken.
    QJsonObject damaged = json;
    damaged.insert(QStringLiteral("userId"), 1e308);
    EXPECT_EQ(CrashReport::fromJson(damaged), std::nullopt);
}

// A none entry outweighs wifi, wifi outweighs mobile listed before it, and ethernet counts as
// wifi. An empty list means offline, while a kind such as other gives "unknown".
TEST(CrashReportBuilder, NetworkStatusFromConnectionKinds)
{
    using K = ConnectionKind;
    const struct
    {
        QList<K> kinds;
        const char *status;
    } cases[] = {
        {{}, "offline"},         {{K::wifi, K::none}, "offline"}, {{K::mobile, K::wifi}, "wifi"},
        {{K::mobile}, "mobile"}, {{K::ethernet}, "wifi"},         {{K::other}, "unknown"}};
    for (const auto &c : cases)
        EXPECT_EQ(CrashReportBuilder::networkStatusFor(c.kinds), QLatin1String(c.status));
}

TEST(CrashScreenTracker, CutsLongPathsAndIgnoresEmptyOnes)
{
    CrashScreenTracker::resetForTesting();
    CrashScreenTracker::ensureInitial();
    EXPECT_EQ(CrashScreenTracker::current(), QStringLiteral("/splash"));
    // One slash and 299 letters make 300 characters, of which 255 are kept.
    CrashScreenTracker::update(u'/' + QString(299, u'p'));
    // The size check below also shows that this left the long path in place.
    CrashScreenTracker::update(QString());
    EXPECT_EQ(CrashScreenTracker::current()->size(), 255);
    CrashScreenTracker::resetForTesting();
}

TEST_F(CrashQueueTest, KeepsTheNewestTwentyReports)
{
    CrashReportQueue queue;
    // One report more than the limit of 20: the oldest, "error 1", must go, and the order stays
    // oldest first.
    for (int i = 1; i <= 21; ++i)
        QCoro::waitFor(queue.enqueue(buildReport(QStringLiteral("error %1").arg(i))));
    const QList<CrashReport> kept = reloaded();
    ASSERT_EQ(kept.size(), 20);
    EXPECT_EQ(kept.first().errorMessage, QStringLiteral("error 2"));
    EXPECT_EQ(kept.last().errorMessage, QStringLiteral("error 21"));
}

TEST_F(CrashQueueTest, AnUnreadableEntryDropsOnlyItself)
{
    const CrashReport first = buildReport(QStringLiteral("first"));
    const CrashReport second = buildReport(QStringLiteral("second"));
    // Five entries go in: two good reports around an object without an id, a bare string and an
    // object with too few fields. The good ones must come back in their order.
    const QString stored =
        QStringLiteral("[%1,{\"occurredAt\":\"2024-01-01T00:00:00.000Z\"},"
                       "\"junk\",{\"reportId\":\"x\",\"occurredAt\":\"t\"},%2]")
            .arg(QString::fromUtf8(first.toJson()), QString::fromUtf8(second.toJson()));
    QCoro::waitFor(SharedPref::setString(CrashReportQueue::storageKey(), stored));
    const QList<CrashReport> kept = reloaded();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0], first);
    EXPECT_EQ(kept[1], second);
}

TEST_F(CrashQueueTest, OverlappingOperationsAreAllKept)
{
    CrashReportQueue queue;
    const CrashReport a = buildReport(QStringLiteral("a"));
    const CrashReport b = buildReport(QStringLiteral("b"));
    const CrashReport c = buildReport(QStringLiteral("c"));
    QCoro::waitFor(queue.enqueue(a));
    // A QCoro task starts running when called, so all three operations are under way before the
    // first co_await. Were they to load the same stored list, the last save would undo the others;
    // run in turn, they take the queue from a to a, b, then b, then b, c.
    auto both = [&]() -> QCoro::Task<void> {
        // Started together: each runs only after the one before it has saved.
        auto first = queue.enqueue(b);
        auto second = queue.remove(a.reportId);
        auto third = queue.enqueue(c);
        co_await std::move(first);
        co_await std::move(second);
        co_await std::move(third);
    };
    QCoro::waitFor(both());
    const QList<CrashReport> kept = reloaded();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].errorMessage, QStringLiteral("b"));
    EXPECT_EQ(kept[1].errorMessage, QStringLiteral("c"));
}

TEST_F(CrashQueueTest, AKillDuringAWriteLosesNothingAlreadyQueued)
{
    CrashReportQueue queue;
    QCoro::waitFor(queue.enqueue(buildReport(QStringLiteral("kept 1"))));
    QCoro::waitFor(queue.enqueue(buildReport(QStringLiteral("kept 2"))));
    // A write that was killed half-way leaves only its temporary file beside the settings.
    const QString settings = m_store->filePath();
    // A name beside the settings file, which the reload must pass over.
    QFile torn(settings + QStringLiteral(".a1B2c3"));
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
    QFile current(settings);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    const QByteArray complete = current.readAll();
    // Half the bytes are not a complete document, so reading this file instead would not bring
    // both reports back.
    torn.write(complete.left(complete.size() / 2));
    torn.close();

    const QList<CrashReport> kept = reloaded();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1].errorMessage, QStringLiteral("kept 2"));
    QFile::remove(torn.fileName());
}
