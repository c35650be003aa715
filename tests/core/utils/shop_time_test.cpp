// Every date shown or printed is on the shop's clock (India), whatever the computer's zone: a
// moment at 23:30 UTC is 05:00 the next day in the shop.
#include "core/utils/shop_time.h"
#include "core/utils/shop_time_at.h"
#include "features/credit/presentation/widgets/credit_entry_row.h"
#include "features/customers/presentation/widgets/customer_card_row.h"
#include "features/pos/domain/entities/delivery_order.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "features/reports/domain/entities/selling_list.h"
#include "features/stock_transfer/presentation/widgets/transfer_format.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <time.h>

namespace {

// The computer keeps UTC for the test, as a server or a traveller's laptop may.
class ShopClock : public ::testing::Test
{
protected:
    // Puts the process on UTC before each test, so that a date formatted on the computer's clock
    // differs from one on the shop's clock and is noticed.
    void SetUp() override
    {
        m_zone = qgetenv("TZ");
        // qgetenv gives an empty array both for an unset variable and for an empty one, so whether
        // TZ existed is kept apart from its value.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "UTC");
        // The C library keeps the zone it has read; tzset makes it read TZ again.
        tzset();
    }
    // A TZ that was not there is removed, not set to empty, because an empty TZ is itself a
    // setting. The second tzset makes the restored zone take effect for the tests that follow.
    void TearDown() override
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }

    // 23:30 UTC plus 5:30 is 05:00 on the 17th in the shop, so both the day and the hour tell the
    // two clocks apart.
    const QDateTime lateEvening{QDate(2026, 12, 16), QTime(23, 30), Qt::UTC};

private:
    QByteArray m_zone;
    bool m_hadZone = false;
};

} // namespace

TEST_F(ShopClock, EveryScreenShowsTheShopsDayAndTime)
{
    // Proves that the fixture's zone took hold. On a computer set to India the checks below would
    // pass even for code that used the local clock.
    ASSERT_EQ(lateEvening.toLocalTime().date(), QDate(2026, 12, 16)) << "the computer is on UTC";
    EXPECT_EQ(ShopTime::local(lateEvening).time(), QTime(5, 0));
    EXPECT_EQ(ShopTime::date(lateEvening), QDate(2026, 12, 17));

    const CreditEntryRow entry{.entry = {.date = lateEvening}};
    EXPECT_EQ(entry.roleValue(2).toString(), QStringLiteral("17 Dec 2026")) << "ledger";

    Customer customer;
    customer.lastOrderDate = lateEvening;
    EXPECT_TRUE(CustomerCardRow::metaText(customer).contains(QStringLiteral("17 Dec")))
        << CustomerCardRow::metaText(customer).toStdString();

    const DeliveryOrder delivery{.createdAt = lateEvening};
    EXPECT_EQ(delivery.formattedDateTime(), QStringLiteral("17 Dec 2026, 5:00 am"));

    // This one starts from the ISO text, whose Z marks it as UTC, and not from a QDateTime.
    EXPECT_EQ(PurchaseTexts::localDate(QStringLiteral("2026-12-16T23:30:00.000Z"),
                                       QStringLiteral("dd MMM yyyy, HH:mm")),
              QStringLiteral("17 Dec 2026, 05:00"));
    EXPECT_EQ(TransferFormat::listDate(lateEvening), QStringLiteral("Dec 17, 2026"));
}

TEST_F(ShopClock, TheSellingListsTodayIsTheShopsDay)
{
    // The instant passed in is still the 16th in UTC, so the range has to take its day from the
    // shop's clock.
    const SellingDateRange today = presetRange(SellingDatePreset::today, lateEvening);
    ASSERT_TRUE(today.start && today.end);
    EXPECT_EQ(ShopTime::local(*today.start), ShopTime::at(QDate(2026, 12, 17), QTime(0, 0)));
    EXPECT_EQ(ShopTime::local(*today.end).date(), QDate(2026, 12, 17));
    // The shop's midnight on the 17th is 5:30 earlier in UTC, which is 18:30 on the 16th.
    EXPECT_EQ(today.start->toUTC(), QDateTime(QDate(2026, 12, 16), QTime(18, 30), Qt::UTC));
}

TEST_F(ShopClock, TodayTheHourAndTheirWeekAndMonthTurnAtTheShopsMidnight)
{
    // One instant in UTC and what the shop's calendar must say at that instant. The expected weeks
    // start on a Monday: Thursday 17 December 2026 belongs to the week of the 14th, and Friday 1
    // January 2027 to that of 28 December, although the month and year have turned.
    struct Case
    {
        QDateTime utc;
        QDate today;
        int hour;
        QDate weekStart;
        QDate monthStart;
    };
    const auto utc = [](int year, int month, int day, int hour, int minute) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
    };
    const Case cases[] = {
        // A minute before and after the shop's midnight, which is 18:30 UTC.
        {utc(2026, 12, 17, 18, 29), QDate(2026, 12, 17), 23, QDate(2026, 12, 14),
         QDate(2026, 12, 1)},
        {utc(2026, 12, 17, 18, 31), QDate(2026, 12, 18), 0, QDate(2026, 12, 14),
         QDate(2026, 12, 1)},
        // Late evening in UTC is the next morning in the shop.
        {utc(2026, 12, 17, 23, 30), QDate(2026, 12, 18), 5, QDate(2026, 12, 14),
         QDate(2026, 12, 1)},
        // The last day of a month, and of a year, ends at 18:30 UTC.
        {utc(2026, 11, 30, 18, 29), QDate(2026, 11, 30), 23, QDate(2026, 11, 30),
         QDate(2026, 11, 1)},
        {utc(2026, 11, 30, 18, 31), QDate(2026, 12, 1), 0, QDate(2026, 11, 30), QDate(2026, 12, 1)},
        {utc(2026, 12, 31, 18, 29), QDate(2026, 12, 31), 23, QDate(2026, 12, 28),
         QDate(2026, 12, 1)},
        {utc(2026, 12, 31, 18, 31), QDate(2027, 1, 1), 0, QDate(2026, 12, 28), QDate(2027, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utc.toString(Qt::ISODate).toStdString());
        // Lives for one pass of the loop, so each row sets its own instant and the computer's
        // clock is back even when an ASSERT leaves the test early.
        const ShopTimeAt at(c.utc);
        // QDateTime compares instants and not the written time, so a value on the shop's offset
        // can equal one in UTC.
        EXPECT_EQ(ShopTime::now(), c.utc);
        EXPECT_EQ(ShopTime::today(), c.today);
        EXPECT_EQ(ShopTime::hour(), c.hour);
        EXPECT_EQ(ShopTime::startOfWeek(ShopTime::today()), c.weekStart);
        EXPECT_EQ(ShopTime::startOfMonth(ShopTime::today()), c.monthStart);

        const SellingDateRange today = presetRange(SellingDatePreset::today, ShopTime::now());
        // Both ends are optional; the dereferences below need them to be present.
        ASSERT_TRUE(today.start && today.end);
        EXPECT_EQ(ShopTime::date(*today.start), c.today);
        EXPECT_EQ(ShopTime::date(*today.end), c.today);
        EXPECT_LE(*today.start, c.utc);
        EXPECT_GE(*today.end, c.utc);
    }
}

TEST_F(ShopClock, ADayRunsFromTheShopsMidnightToItsLastMillisecond)
{
    const QDate newYear(2027, 1, 1);
    EXPECT_EQ(ShopTime::startOfDay(newYear).toUTC(),
              QDateTime(QDate(2026, 12, 31), QTime(18, 30), Qt::UTC));
    EXPECT_EQ(ShopTime::endOfDay(newYear).toUTC(),
              QDateTime(QDate(2027, 1, 1), QTime(18, 29, 59, 999), Qt::UTC));
    // The end is the last millisecond inside the day, not the next midnight, so the following day
    // starts exactly 1 ms later with neither a gap nor an overlap.
    EXPECT_EQ(ShopTime::endOfDay(newYear).msecsTo(ShopTime::startOfDay(newYear.addDays(1))), 1);
}

TEST_F(ShopClock, WithoutATestsInstantItReadsTheComputersClock)
{
    {
        // The inner block ends the set instant before the real clock is read below.
        const ShopTimeAt at(lateEvening);
        EXPECT_EQ(ShopTime::now(), lateEvening);
    }
    // The computer's clock can't be predicted, so now() is held between a reading taken before it
    // and one taken after.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime now = ShopTime::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTimeUtc());
    // The result carries the shop's offset of 19,800 seconds, although the process is on UTC.
    EXPECT_EQ(now.offsetFromUtc(), 5 * 3600 + 30 * 60);
}
