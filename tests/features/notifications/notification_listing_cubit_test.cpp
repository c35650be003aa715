// The notifications state holder over a scripted repository.
#include "features/notifications/presentation/cubits/notification_listing_cubit.h"
#include "platform/testing/test_wait.h"
#include "stub_notifications_repository.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the list's state holder through loads whose answers and delays are scripted, and checks
// the body, rows and error it shows at each stage. A test fills the script before loading, because
// each request takes the next entry from it. The stub answers from a timer, so nothing arrives
// until the event loop runs; that lets a test look at the state between request and answer. Cubit
// and fixture share the repository, whose counters tell when an answer has really come.
class NotificationListingCubitTest : public ::testing::Test
{
protected:
    std::shared_ptr<StubNotificationsRepository> repository =
        std::make_shared<StubNotificationsRepository>();
    std::unique_ptr<NotificationListingCubit> cubit =
        std::make_unique<NotificationListingCubit>(repository);

    QStringList shownIds() const
    {
        QStringList ids;
        for (const AppNotification &notification : cubit->state().rows)
            ids.append(notification.id);
        return ids;
    }
    // Runs an event loop until the load has finished, for tests that do not look at the state in
    // between.
    void loadToEnd() { QCoro::waitFor(cubit->loadNotifications()); }
};

TEST_F(NotificationListingCubitTest, FirstLoadGoesFromSkeletonToList)
{
    repository->script = {
        {.notifications = {stubNotification(QStringLiteral("1"), QStringLiteral("OrderDelivered"))},
         .delayMs = 20}};
    EXPECT_EQ(cubit->body(), ListBody::Empty); // nothing asked yet: no cards, the header
    cubit->load();
    // No event loop has run since load(), so the answer cannot have arrived yet.
    EXPECT_NE(cubit->loading(), ListLoad::None);
    EXPECT_EQ(cubit->body(), ListBody::Skeleton);
    ASSERT_TRUE(TestWait::until([&] { return cubit->loading() == ListLoad::None; }));
    EXPECT_EQ(cubit->body(), ListBody::Rows);
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("1")});
    // Gives queued events a turn before the model is counted; shownIds() reads the state directly
    // and needs no such turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(cubit->notifications()->count(), 1);
}

TEST_F(NotificationListingCubitTest, FailedFirstLoadShowsTheErrorPageAndRetryRecovers)
{
    repository->script = {{.failure = QStringLiteral("Please check your internet connection")},
                          {.notifications = {stubNotification(QStringLiteral("5"),
                                                              QStringLiteral("OrderPreparing"))}}};
    loadToEnd();
    EXPECT_EQ(cubit->body(), ListBody::Error);
    EXPECT_EQ(cubit->errorMessage(), QStringLiteral("Please check your internet connection"));
    EXPECT_TRUE(cubit->state().rows.isEmpty());

    cubit->load();
    EXPECT_EQ(cubit->body(), ListBody::Skeleton); // retry clears the error
    ASSERT_TRUE(TestWait::until([&] { return cubit->loading() == ListLoad::None; }));
    EXPECT_EQ(cubit->body(), ListBody::Rows);
    EXPECT_EQ(cubit->errorMessage(), QString());
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("5")});
}

TEST_F(NotificationListingCubitTest, FailedRefreshKeepsTheCards)
{
    repository->script = {
        {.notifications = {stubNotification(QStringLiteral("1"), QStringLiteral("OrderDelivered")),
                           stubNotification(QStringLiteral("2"), QStringLiteral("MilkCollected"))}},
        {.failure = QStringLiteral("oops, something went wrong. Please try again later."),
         .delayMs = 10}};
    loadToEnd();
    cubit->load();
    EXPECT_NE(cubit->loading(), ListLoad::None);
    EXPECT_EQ(cubit->body(), ListBody::Rows); // refreshing over the cards
    ASSERT_TRUE(TestWait::until([&] { return cubit->loading() == ListLoad::None; }));
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Rows win over the error: the message is set, but the error page is for a list with nothing
    // to show.
    EXPECT_EQ(cubit->body(), ListBody::Rows);
    EXPECT_EQ(cubit->errorMessage(),
              QStringLiteral("oops, something went wrong. Please try again later."));
}

TEST_F(NotificationListingCubitTest, OlderAnswerArrivingLastIsDropped)
{
    // The first request answers after 120 ms and the second after 10 ms, so the answers arrive in
    // the opposite order to the requests.
    repository->script = {
        {.notifications = {stubNotification(QStringLiteral("old"), QStringLiteral("X"))},
         .delayMs = 120},
        {.notifications = {stubNotification(QStringLiteral("new"), QStringLiteral("X"))},
         .delayMs = 10}};
    cubit->load();
    cubit->load();
    ASSERT_TRUE(TestWait::until([&] { return cubit->loading() == ListLoad::None; }));
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("new")});
    // Loading already ended with the newer answer. Without waiting for the second one, the check
    // below would run before the old list had a chance to replace the new.
    ASSERT_TRUE(TestWait::until([&] { return repository->answered == 2; }));
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("new")});
    EXPECT_EQ(cubit->loading(), ListLoad::None);
}

TEST_F(NotificationListingCubitTest, ClosedHolderIgnoresTheAnswer)
{
    // Both holders in this test draw from this one script: the closed one gets the list, the
    // destroyed one the failure.
    repository->script = {
        {.notifications = {stubNotification(QStringLiteral("1"), QStringLiteral("X"))},
         .delayMs = 30},
        {.failure = QStringLiteral("late failure"), .delayMs = 30}};
    cubit->load();
    cubit->close();
    // Waits on the stub's counter because a closed holder's loading state does not return to None.
    ASSERT_TRUE(TestWait::until([&] { return repository->answered == 1; }));
    EXPECT_TRUE(cubit->state().rows.isEmpty());
    EXPECT_NE(cubit->loading(), ListLoad::None); // frozen as it was at close

    auto second = std::make_unique<NotificationListingCubit>(repository);
    second->load();
    second.reset(); // destroyed while its load runs
    // No holder is left to inspect, so time is simply allowed to pass for the late failure to
    // arrive without harm. The call count then shows that the second load did ask.
    TestWait::quietWindow();
    EXPECT_EQ(repository->calls, 2);
}

} // namespace
