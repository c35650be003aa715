// The notifications data source, repository and state holder over the real REST client against
// the in-process stand-in service.
#include "core/di/service_registry.h"
#include "core/network/failures.h"
#include "core/network/network_test_support.h"
#include "features/notifications/data/datasources/notification_data_source.h"
#include "features/notifications/data/repositories/notifications_repository_impl.h"
#include "features/notifications/presentation/cubits/notification_card.h"
#include "features/notifications/presentation/cubits/notification_listing_cubit.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends real requests through the data source and repository, and in the last two tests through
// the state holder, to see what comes out of good answers, faults and a stopped server. SetUp
// gives each test its own signed-in environment, so faults and recorded requests do not carry
// over. The tests without a state holder call fetch(), which flattens the repository's either-or
// answer into a list and a message. Faults are set by path and must be in place before the request
// they are meant for.
class NotificationsIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
        dataSource = std::make_shared<NotificationDataSource>(env->api());
        repository = std::make_shared<NotificationsRepositoryImpl>(dataSource);
    }

    void TearDown() override
    {
        // Released in the reverse order of building: the repository was given the data source, and
        // the data source the environment's API, so the environment goes last.
        repository.reset();
        dataSource.reset();
        env.reset();
    }

    // The notifications read, or the message of the repository's failure.
    struct Outcome
    {
        QList<AppNotification> notifications;
        QString failure;
    };
    // Test bodies are plain functions and cannot co_await, so the coroutine is separate and this
    // runs an event loop until it is done.
    Outcome fetch() { return QCoro::waitFor(fetchTask()); }
    QCoro::Task<Outcome> fetchTask()
    {
        Outcome outcome;
        const Either<Failure, QList<AppNotification>> answer =
            co_await repository->getNotifications();
        // Only one side is filled, so an empty failure text is how the tests recognise success.
        if (answer.isLeft())
            outcome.failure = answer.leftValue().message;
        else
            outcome.notifications = answer.rightValue();
        co_return outcome;
    }

    static QStringList idsOf(const QList<AppNotification> &notifications)
    {
        QStringList ids;
        for (const AppNotification &notification : notifications)
            ids.append(notification.id);
        return ids;
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<NotificationDataSource> dataSource;
    std::shared_ptr<NotificationsRepositoryImpl> repository;
};

TEST_F(NotificationsIntegrationTest, AsksOnceForFiftyAndReadsTheListNewestFirst)
{
    const Outcome outcome = fetch();
    ASSERT_TRUE(outcome.failure.isEmpty()) << outcome.failure.toStdString();

    const auto requests = env->requestsTo(QStringLiteral("/notifications"));
    // Exactly one request: no second page and no repeat.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().methodName, QByteArrayLiteral("GET"));
    // The whole query is compared, so an extra parameter fails this as much as a wrong limit.
    EXPECT_EQ(requests.first().query.queryItems(),
              (QList<QPair<QString, QString>>{{QStringLiteral("limit"), QStringLiteral("50")}}));

    // The order follows age, not id: 5 is 8 hours old and 3, at the end, is 21 days old. Ids 1 and
    // 2 both show "4d ago" below, so only this check tells which of them comes first.
    EXPECT_EQ(idsOf(outcome.notifications),
              (QStringList{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("1"),
                           QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("3")}));
    const QDateTime now = QDateTime::currentDateTime();
    QStringList ages;
    for (const AppNotification &notification : outcome.notifications)
        ages.append(notificationAgeText(notification.createdAt, now));
    EXPECT_EQ(ages, (QStringList{QStringLiteral("8h ago"), QStringLiteral("1d ago"),
                                 QStringLiteral("4d ago"), QStringLiteral("4d ago"),
                                 QStringLiteral("5d ago"), QStringLiteral("21d ago")}));
    EXPECT_EQ(outcome.notifications.last().data.value(u"animal").toString(),
              QStringLiteral("Buffalo"));
}

TEST_F(NotificationsIntegrationTest, FailedRequestIsAnErrorNeverStandInItems)
{
    // An empty message means that some text is required but its wording is left open. The 503 row
    // expects the service's own words to reach the user, while the HTML bodies must give a general
    // text and not the page itself.
    const struct
    {
        const char *name;
        Fault fault;
        QString message;
    } cases[] = {
        {"error status", Fault{.status = 503, .message = QStringLiteral("Service unavailable")},
         QStringLiteral("Service unavailable")},
        {"server error", Fault{.status = 500}, QString()},
        {"dropped connection", Fault{.dropConnection = true, .times = 2},
         QStringLiteral("Please check your internet connection")},
        {"malformed body", Fault{.status = 502, .malformedBody = "<html>502 Bad Gateway</html>"},
         QStringLiteral("Could not load notifications")},
        {"page that is not JSON, as a success",
         Fault{.malformedBody = "<html>Log in to the shop Wi-Fi</html>"},
         QStringLiteral("Could not load notifications")},
        {"a list of the wrong shape", Fault{.malformedBody = R"({"notifications": "none"})"},
         QString()},
    };
    for (const auto &c : cases) {
        // Names the case in any failure, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        env->server().server().injectFault(QStringLiteral("/notifications"), c.fault);
        const Outcome outcome = fetch();
        EXPECT_TRUE(outcome.notifications.isEmpty());
        EXPECT_FALSE(outcome.failure.isEmpty());
        // Skips the exact comparison for rows that leave the wording open; the check above has
        // already asked for some text.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(outcome.failure, c.message);
        }
        // Removes what is left of this case's fault, so that the next row meets only its own.
        env->server().server().clearFaults();
    }
}

TEST_F(NotificationsIntegrationTest, OfflineScreenShowsTheErrorPageNotDemoCards)
{
    env->stopServer();
    NotificationListingCubit cubit(repository);
    QCoro::waitFor(cubit.loadNotifications());
    EXPECT_EQ(cubit.body(), ListBody::Error);
    EXPECT_EQ(cubit.errorMessage(), QStringLiteral("Please check your internet connection"));
    // Gives the model its turn to catch up, so that a count of zero means no cards and not cards
    // still on their way.
    QCoreApplication::processEvents();
    EXPECT_EQ(cubit.notifications()->count(), 0);
}

TEST_F(NotificationsIntegrationTest, RefreshThatFailsKeepsTheServedCards)
{
    NotificationListingCubit cubit(repository);
    QCoro::waitFor(cubit.loadNotifications());
    QCoreApplication::processEvents();
    // The starting point has to be certain: without six cards here, the count after the failed
    // refresh would prove nothing.
    ASSERT_EQ(cubit.notifications()->count(), 6);

    // Set only after the first load has finished, so that the refresh is the request that meets
    // the 500.
    env->server().server().injectFault(QStringLiteral("/notifications"),
                                       Fault{.status = 500, .delayMs = 20});
    QCoro::waitFor(cubit.loadNotifications());
    QCoreApplication::processEvents();
    EXPECT_EQ(cubit.notifications()->count(), 6);
    EXPECT_EQ(cubit.body(), ListBody::Rows);
    // Cards and error exist side by side after a failed refresh; only the presence of a message is
    // required, not its wording.
    EXPECT_FALSE(cubit.errorMessage().isEmpty());
}

} // namespace
