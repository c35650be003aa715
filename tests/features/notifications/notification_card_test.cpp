// What each notification card shows: its style by exact type, its own age, its payload texts.
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "features/notifications/presentation/cubits/notification_card.h"
#include "platform/testing/test_wait.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

// Checks what a notification card says, in three layers: the age text from two instants, the style
// from the type string, and the whole card map, which needs both plus the payload. The age tests
// use a fixed noon UTC as the current time, so each boundary is exact. The card tests take the
// clock once and pass that same value in, so time spent in the test does not count. One test
// changes the language the whole app follows and has to undo that before it ends.
TEST(NotificationAge, CountsWholeMinutesHoursOrDays)
{
    const QDateTime now(QDate(2026, 6, 12), QTime(12, 0), Qt::UTC);
    // The rows sit on both sides of each step: 59 s is "just now" and 60 s is "1m ago", 3599 s is
    // 59m and 3600 s is 1h, 86399 s is 23h and 86400 s is 1d. Remainders are dropped, so 4 days 23
    // hours stays "4d ago". Days do not roll over into weeks, months or years, as 400 days shows.
    const struct
    {
        qint64 secondsAgo;
        const char *text;
    } cases[] = {
        {-7200, "just now"}, // a clock ahead of ours
        {0, "just now"},
        {59, "just now"},
        {60, "1m ago"},
        {59 * 60 + 59, "59m ago"},
        {3600, "1h ago"},
        {8 * 3600, "8h ago"},
        {24 * 3600 - 1, "23h ago"},
        {24 * 3600, "1d ago"},
        {4 * 24 * 3600 + 23 * 3600, "4d ago"},
        {21 * 24 * 3600, "21d ago"},
        {400 * 24 * 3600, "400d ago"},
    };
    // Subtracting the row's seconds means -7200 gives a creation time two hours after now, which
    // must not show as a negative age.
    for (const auto &c : cases)
        EXPECT_EQ(notificationAgeText(now.addSecs(-c.secondsAgo), now), QLatin1String(c.text))
            << c.secondsAgo;
}

// On the Hindi screen the ages are Hindi too.
TEST(NotificationAge, IsSaidInTheLanguageShown)
{
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    // The guard also runs when the ASSERT below returns early. It is declared after the cubit, so
    // it is destroyed first and the singleton lets go of the cubit while it still exists.
    const auto unfollow = qScopeGuard([] { AppLanguage::instance().follow(nullptr); });
    language.setLanguage(QStringLiteral("hi"));
    // The new code is waited for, not read at once. If it never arrives the test stops here
    // instead of comparing the ages in another language.
    ASSERT_TRUE(TestWait::until([] { return AppLanguage::currentCode() == u"hi"; }));
    const QDateTime now(QDate(2026, 6, 12), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(notificationAgeText(now, now), QString::fromUtf8("अभी"));
    EXPECT_EQ(notificationAgeText(now.addSecs(-8 * 3600), now), QString::fromUtf8("8 घंटे पहले"));
    EXPECT_EQ(notificationAgeText(now.addSecs(-4 * 24 * 3600), now),
              QString::fromUtf8("4 दिन पहले"));
}

TEST(NotificationAge, ComparesInstantsNotWallClocks)
{
    const QDateTime now(QDate(2026, 6, 12), QTime(12, 0), Qt::UTC);
    // 19800 s is 5 h 30 min, so 09:00 UTC is held here as 14:30 at +05:30. Read as a wall clock it
    // would lie after noon and give "just now"; as an instant it is three hours old.
    const QDateTime sameInstantInIndia = now.addSecs(-3 * 3600).toOffsetFromUtc(19800);
    EXPECT_EQ(notificationAgeText(sameInstantInIndia, now), QStringLiteral("3h ago"));
}

TEST(NotificationCardStyle, ChosenByTheExactType)
{
    // Matching is case sensitive and does not trim, so a leading space is enough to miss. Whatever
    // misses, the empty type included, gets the preparing style, which is both a style of its own
    // and the fallback.
    const struct
    {
        const char *type;
        NotificationCardStyle style;
    } cases[] = {
        {"OrderDelivered", NotificationCardStyle::delivered},
        {"OrderPreparing", NotificationCardStyle::preparing},
        {"MilkCollected", NotificationCardStyle::milkCollected},
        {"orderDelivered", NotificationCardStyle::preparing},
        {"ORDERDELIVERED", NotificationCardStyle::preparing},
        {"milkcollected", NotificationCardStyle::preparing},
        {" OrderDelivered", NotificationCardStyle::preparing},
        {"PaymentReceived", NotificationCardStyle::preparing},
        {"", NotificationCardStyle::preparing},
    };
    for (const auto &c : cases)
        EXPECT_EQ(notificationCardStyle(QLatin1String(c.type)), c.style) << c.type;
}

TEST(NotificationCardData, OrderCardCarriesTitleMessageAndOwnAge)
{
    const QDateTime now = QDateTime::currentDateTime();
    const AppNotification notification{
        .id = QStringLiteral("4"),
        .type = QStringLiteral("OrderDelivered"),
        .createdAt = now.addDays(-1),
        .data = QJsonObject{{QStringLiteral("title"), QStringLiteral("Order delivered")},
                            {QStringLiteral("message"), QStringLiteral("Your order is here.")}}};
    const QVariantMap card = notificationCardData(notification, now);
    EXPECT_EQ(card.value(QStringLiteral("id")).toString(), QStringLiteral("4"));
    EXPECT_EQ(card.value(QStringLiteral("style")).toString(), QStringLiteral("delivered"));
    EXPECT_EQ(card.value(QStringLiteral("age")).toString(), QStringLiteral("1d ago"));
    EXPECT_EQ(card.value(QStringLiteral("title")).toString(), QStringLiteral("Order delivered"));
    EXPECT_EQ(card.value(QStringLiteral("message")).toString(),
              QStringLiteral("Your order is here."));

    AppNotification bare = notification;
    // A number in a text member is turned into text, 42 into "42", and does not fail the card.
    bare.data = QJsonObject{{QStringLiteral("title"), 42}};
    const QVariantMap bareCard = notificationCardData(bare, now);
    EXPECT_EQ(bareCard.value(QStringLiteral("title")).toString(), QStringLiteral("42"));
    // An absent key in a QVariantMap also reads as empty text, so this holds whether the card has
    // an empty message or none.
    EXPECT_EQ(bareCard.value(QStringLiteral("message")).toString(), QString());
}

TEST(NotificationCardData, MilkCardLinesJoinThePayload)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The amount is text and the rate a JSON number; both must come out as plain decimals behind
    // the rupee sign.
    AppNotification entry{.id = QStringLiteral("3"),
                          .type = QStringLiteral("MilkCollected"),
                          .createdAt = now.addDays(-21),
                          .data =
                              QJsonObject{{QStringLiteral("animal"), QStringLiteral("Buffalo")},
                                          {QStringLiteral("quantity"), QStringLiteral("5 L")},
                                          {QStringLiteral("fat"), QStringLiteral("5%")},
                                          {QStringLiteral("amount"), QStringLiteral("175.25")},
                                          {QStringLiteral("snf"), QStringLiteral("8%")},
                                          {QStringLiteral("rate"), 34.05},
                                          {QStringLiteral("date"), QStringLiteral("2026-05-26")},
                                          {QStringLiteral("shift"), QStringLiteral("Morning")}}};
    QVariantMap card = notificationCardData(entry, now);
    EXPECT_EQ(card.value(QStringLiteral("style")).toString(), QStringLiteral("milkCollected"));
    EXPECT_EQ(card.value(QStringLiteral("age")).toString(), QStringLiteral("21d ago"));
    EXPECT_EQ(card.value(QStringLiteral("quantity")).toString(), QStringLiteral("5 L"));
    EXPECT_EQ(card.value(QStringLiteral("fat")).toString(), QStringLiteral("5%"));
    EXPECT_EQ(card.value(QStringLiteral("amount")).toString(), QStringLiteral("₹175.25"));
    EXPECT_EQ(card.value(QStringLiteral("summary")).toString(),
              QStringLiteral("2026-05-26 • Morning • Buffalo"));
    EXPECT_EQ(card.value(QStringLiteral("details")).toString(),
              QStringLiteral("Buffalo • 5 L • 5% • SNF 8% • Rate ₹34.05/L"));

    // Replaces the whole payload, so shift, quantity, fat, amount, SNF and rate are all absent
    // now.
    entry.data = QJsonObject{{QStringLiteral("animal"), QStringLiteral("Cow")},
                             {QStringLiteral("date"), QStringLiteral("2026-06-10")}};
    card = notificationCardData(entry, now);
    EXPECT_EQ(card.value(QStringLiteral("amount")).toString(), QStringLiteral("₹-"));
    // Gaps are handled in two ways. The summary drops the missing shift together with its bullet,
    // while the amount and the details put a dash in each gap, so the details still have five
    // parts.
    EXPECT_EQ(card.value(QStringLiteral("summary")).toString(), QStringLiteral("2026-06-10 • Cow"));
    EXPECT_EQ(card.value(QStringLiteral("details")).toString(),
              QStringLiteral("Cow • - • - • SNF - • Rate ₹-/L"));
}

} // namespace
