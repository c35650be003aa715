// The notifications screen offscreen over a scripted repository.
#include "core/di/service_registry.h"
#include "features/notifications/stub_notifications_repository.h"
#include "platform/testing/test_wait.h"
#include "ui/kit/kit_scene.h"

#include <QQuickItem>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

namespace {

QJsonObject orderPayload(const QString &title)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("message"), QStringLiteral("Body")}};
}

// Each test fills the stub's script before open(), since the page starts its first load without
// being asked. Each load then takes the next scripted answer, and the tests look at the items that
// are visible.
class NotificationPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceRegistry::instance().resetForTesting();
        // The factory captures a copy of the shared pointer, not the fixture. Each lookup of the
        // repository gets this one stub, so its counters cover all loads of the test.
        const auto stub = repository;
        ServiceRegistry::instance().registerFactory<NotificationsRepository>(
            [stub]() -> std::shared_ptr<NotificationsRepository> { return stub; });
    }
    void TearDown() override
    {
        // The page goes first, while the repository is still registered; the reset then keeps this
        // stub from reaching the next test in the process.
        scene.reset();
        ServiceRegistry::instance().resetForTesting();
    }

    void open()
    {
        scene = std::make_unique<KitScene>(
            QStringLiteral("NotificationPage { anchors.fill: parent }"), 400, 800);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
    }

    // The shown item of that name (the skeleton's header shares names with the list's).
    QQuickItem *shown(const QString &objectName) const
    {
        // isVisible() takes hidden ancestors into account but not scrolling: an item under a
        // hidden skeleton is passed over, while a card scrolled out of the view still counts.
        for (QQuickItem *item : scene->findAll(objectName)) {
            if (item->isVisible())
                return item;
        }
        return nullptr;
    }
    bool waitShown(const QString &objectName)
    {
        return TestWait::until([&] { return shown(objectName) != nullptr; });
    }
    QStringList shownTexts(const QString &objectName) const
    {
        QStringList texts;
        // The texts keep the order in which the scene finds the items, and the ages are compared
        // in that order.
        for (QQuickItem *item : scene->findAll(objectName)) {
            if (item->isVisible())
                texts.append(item->property("text").toString());
        }
        return texts;
    }

    std::shared_ptr<StubNotificationsRepository> repository =
        std::make_shared<StubNotificationsRepository>();
    std::unique_ptr<KitScene> scene;
};

TEST_F(NotificationPageTest, PlaceholderThenOneCardPerNotificationChosenByExactType)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Takes the notification by value and sets only its time. The ages sit at whole hours or days,
    // so the moments the test itself takes do not move them to the next unit: 26 * 3600 seconds is
    // a day and two hours and reads 1d ago.
    auto dated = [&](AppNotification model, qint64 secondsAgo) {
        model.createdAt = now.addSecs(-secondsAgo);
        return model;
    };
    // The 150 ms delay leaves time to see the skeleton before the answer comes.
    repository->script = {
        {.notifications =
             {dated(stubNotification(QStringLiteral("a"), QStringLiteral("OrderDelivered"),
                                     orderPayload(QStringLiteral("Delivered"))),
                    8 * 3600),
              dated(stubNotification(QStringLiteral("b"), QStringLiteral("orderdelivered"),
                                     orderPayload(QStringLiteral("Lower case"))),
                    26 * 3600),
              dated(stubNotification(QStringLiteral("c"), QStringLiteral("OrderPreparing"),
                                     orderPayload(QStringLiteral("Preparing"))),
                    4 * 86400),
              dated(stubNotification(QStringLiteral("d"), QStringLiteral("MilkCollected"),
                                     {{QStringLiteral("quantity"), QStringLiteral("8 L")}}),
                    21 * 86400)},
         .delayMs = 150}};
    open();
    EXPECT_TRUE(shown(QStringLiteral("notificationsSkeleton")));
    ASSERT_TRUE(waitShown(QStringLiteral("notificationsList")));
    EXPECT_FALSE(shown(QStringLiteral("notificationsSkeleton")));

    // Names the style of a card by the marker item found inside it. A missing card and a card
    // without a marker give different words, so a failure tells which it was.
    const auto styleOf = [&](const QString &id) -> QString {
        QQuickItem *item = shown(QStringLiteral("notificationItem_") + id);
        if (!item)
            return QStringLiteral("missing");
        QList<QQuickItem *> stack{item};
        while (!stack.isEmpty()) {
            // Taking from the front and appending children at the back searches level by level, so
            // the marker nearest the card wins.
            QQuickItem *next = stack.takeFirst();
            for (const char *name : {"deliveredIcon", "preparingIcon", "milkNotificationCard"}) {
                if (next->objectName() == QLatin1String(name))
                    return next->objectName();
            }
            stack.append(next->childItems());
        }
        return QStringLiteral("none");
    };
    EXPECT_EQ(styleOf(QStringLiteral("a")), QStringLiteral("deliveredIcon"));
    // The type of b differs from that of a only in letter case, yet it gets the preparing icon:
    // the match is case sensitive.
    EXPECT_EQ(styleOf(QStringLiteral("b")), QStringLiteral("preparingIcon"));
    EXPECT_EQ(styleOf(QStringLiteral("c")), QStringLiteral("preparingIcon"));
    EXPECT_EQ(styleOf(QStringLiteral("d")), QStringLiteral("milkNotificationCard"));
    EXPECT_EQ(shownTexts(QStringLiteral("notificationAge")),
              (QStringList{QStringLiteral("8h ago"), QStringLiteral("1d ago"),
                           QStringLiteral("4d ago"), QStringLiteral("21d ago")}));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

TEST_F(NotificationPageTest, FailedFirstLoadShowsErrorAndRetryLoadsAgain)
{
    repository->script = {
        {.failure = QStringLiteral("Please check your internet connection")},
        {.notifications = {stubNotification(QStringLiteral("x"), QStringLiteral("OrderPreparing"),
                                            orderPayload(QStringLiteral("Back online")))}}};
    open();
    ASSERT_TRUE(waitShown(QStringLiteral("notificationsErrorPage")));
    EXPECT_EQ(shownTexts(QStringLiteral("notificationsErrorText")),
              QStringList{QStringLiteral("Please check your internet connection")});
    EXPECT_FALSE(shown(QStringLiteral("notificationsHeader")));
    EXPECT_TRUE(shown(QStringLiteral("notificationItem_x")) == nullptr);

    QQuickItem *retry = shown(QStringLiteral("notificationsRetryButton"));
    ASSERT_NE(retry, nullptr);
    scene->click(retry);
    ASSERT_TRUE(waitShown(QStringLiteral("notificationItem_x")));
    EXPECT_FALSE(shown(QStringLiteral("notificationsErrorPage")));
    EXPECT_EQ(shownTexts(QStringLiteral("notificationTitle")),
              QStringList{QStringLiteral("Back online")});
    // One call from opening and one from the retry; a third would mean a load nobody asked for.
    EXPECT_EQ(repository->calls, 2);
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

TEST_F(NotificationPageTest, RefreshThatFailsKeepsTheCards)
{
    repository->script = {
        {.notifications = {stubNotification(QStringLiteral("k"), QStringLiteral("OrderDelivered"),
                                            orderPayload(QStringLiteral("Kept")))}},
        {.failure = QStringLiteral("oops"), .delayMs = 30}};
    open();
    ASSERT_TRUE(waitShown(QStringLiteral("notificationItem_k")));
    QQuickItem *refresh = shown(QStringLiteral("notificationsRefreshButton"));
    ASSERT_NE(refresh, nullptr);
    scene->click(refresh);
    // Waits for the second answer, not just the second call: during the 30 ms delay the card would
    // be there whatever the page does with a failure.
    ASSERT_TRUE(TestWait::until([&] { return repository->answered == 2; }));
    EXPECT_TRUE(shown(QStringLiteral("notificationItem_k")));
    EXPECT_FALSE(shown(QStringLiteral("notificationsErrorPage")));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

TEST_F(NotificationPageTest, HeaderCollapsesAndTitleShrinksAsTheListScrolls)
{
    QList<AppNotification> many;
    for (int index = 0; index < 12; ++index)
        many.append(stubNotification(QString::number(index), QStringLiteral("OrderDelivered"),
                                     orderPayload(QStringLiteral("Order"))));
    repository->script = {{.notifications = many}};
    open();
    ASSERT_TRUE(waitShown(QStringLiteral("notificationsList")));
    QQuickItem *list = shown(QStringLiteral("notificationsList"));
    QQuickItem *header = shown(QStringLiteral("notificationsHeader"));
    QQuickItem *title = shown(QStringLiteral("notificationsTitle"));
    ASSERT_TRUE(list && header && title);

    // The header gives up one pixel for each pixel scrolled, from 100 down to 56: at 30 it is 70,
    // and at 400 it stays at 56. The title is still 18 pixels at 10 and already 15 at 14. The last
    // case returns to 0 to show that both grow back.
    const struct
    {
        double contentY;
        double headerHeight;
        int titlePixels;
    } cases[] = {{0, 100, 18}, {10, 90, 18},  {14, 86, 15},
                 {30, 70, 15}, {400, 56, 15}, {0, 100, 18}};
    for (const auto &c : cases) {
        // Height and font are read at once, so they have to follow contentY directly, with no
        // animation in between.
        list->setProperty("contentY", c.contentY);
        EXPECT_DOUBLE_EQ(header->height(), c.headerHeight) << c.contentY;
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), c.titlePixels) << c.contentY;
    }
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

TEST_F(NotificationPageTest, ARefreshWithTheSameNotificationsKeepsTheScrollPositionAndCards)
{
    QList<AppNotification> many;
    for (int index = 0; index < 12; ++index)
        many.append(stubNotification(QString::number(index), QStringLiteral("OrderDelivered"),
                                     orderPayload(QStringLiteral("Order"))));
    // The same twelve notifications answer both loads, so the refresh brings nothing new.
    repository->script = {{.notifications = many}, {.notifications = many, .delayMs = 30}};
    open();
    // Card 11 is the last of the twelve, so the list is filled before it is scrolled.
    ASSERT_TRUE(waitShown(QStringLiteral("notificationItem_11")));
    QQuickItem *list = shown(QStringLiteral("notificationsList"));
    ASSERT_NE(list, nullptr);
    list->setProperty("contentY", 400.0);
    QQuickItem *card = shown(QStringLiteral("notificationItem_7"));

    QQuickItem *refresh = shown(QStringLiteral("notificationsRefreshButton"));
    ASSERT_NE(refresh, nullptr);
    scene->click(refresh);
    ASSERT_TRUE(TestWait::until([&] { return repository->answered == 2; }));
    // Items are laid out in the polish step, so a jump of the scroll position might show only
    // after it.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs()));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 400.0);
    // Compares addresses only; the old pointer is not followed, since a rebuilt list may have
    // deleted that card.
    EXPECT_EQ(shown(QStringLiteral("notificationItem_7")), card) << "the card was made again";
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

} // namespace
