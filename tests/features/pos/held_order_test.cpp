// A held order's age as its card writes it, in both languages of the text table.
#include "features/pos/domain/entities/held_order.h"

#include <gtest/gtest.h>

namespace {

// Units are cut down and not rounded: 59 min 59 s is still 59 minutes, and 47 hours is 1 day. Days
// are the largest unit, so 400 days are not turned into months or years. Both languages change
// unit at the same second.
TEST(HeldOrderRelativeTime, CountsWholeMinutesHoursAndDaysInEitherLanguage)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(18, 30));
    const struct
    {
        qint64 secondsAgo;
        const char *english;
        const char *hindi;
    } cases[] = {
        {-300, "just now", "अभी-अभी"}, // held "later" than now: a clock set back
        {0, "just now", "अभी-अभी"},
        {59, "just now", "अभी-अभी"},
        {60, "1 min ago", "1 मिनट पहले"},
        {36 * 60 + 59, "36 min ago", "36 मिनट पहले"},
        {59 * 60 + 59, "59 min ago", "59 मिनट पहले"},
        {60 * 60, "1 hr ago", "1 घंटे पहले"},
        {23 * 3600 + 59 * 60, "23 hr ago", "23 घंटे पहले"},
        {24 * 3600, "1 day ago", "1 दिन पहले"},
        {47 * 3600, "1 day ago", "1 दिन पहले"},
        {48 * 3600, "2 days ago", "2 दिन पहले"},
        {400 * 24 * 3600, "400 days ago", "400 दिन पहले"},
    };
    for (const auto &c : cases) {
        HeldOrder order;
        // Subtracting the age places the order before `now`; the row with -300 gives a time five
        // minutes after it.
        order.heldAt = now.addSecs(-c.secondsAgo);
        EXPECT_EQ(order.relativeHeldTime(now, QStringLiteral("en")), QString::fromUtf8(c.english))
            << c.secondsAgo;
        EXPECT_EQ(order.relativeHeldTime(now, QStringLiteral("hi")), QString::fromUtf8(c.hindi))
            << c.secondsAgo;
    }
}

} // namespace
