// The one-day calendar selection: a day picked between the first and last selectable days, the
// month paged no further than the months that hold them, and the picked day marked.
#include "core/widgets/date_selection.h"

#include <gtest/gtest.h>

TEST(DateSelection, PicksOneDayBetweenItsBoundsAndRefusesTheRest)
{
    DateSelection selection;
    const QDate first(2000, 1, 1);
    const QDate last(2101, 1, 1);
    selection.reset(QDate(2100, 12, 20), first, last);
    EXPECT_EQ(selection.date(), QDate(2100, 12, 20));
    EXPECT_EQ(selection.shownYear(), 2100);
    EXPECT_EQ(selection.shownMonth(), 11);

    // January 2101 is the last month offered; of it only the 1st is selectable.
    selection.showNext();
    EXPECT_FALSE(selection.canShowNext());
    selection.showNext();
    EXPECT_EQ(selection.shownYear(), 2101);
    EXPECT_EQ(selection.shownMonth(), 0);
    ASSERT_EQ(selection.dayStates().size(), 31);
    EXPECT_EQ(selection.dayStates().at(0), CalendarMonth::Outside);
    EXPECT_EQ(selection.dayStates().at(1), CalendarMonth::Unavailable);
    selection.pickDay(2);
    EXPECT_EQ(selection.date(), QDate(2100, 12, 20));
    selection.pickDay(1);
    EXPECT_EQ(selection.date(), last);
    EXPECT_EQ(selection.dayStates().at(0), CalendarMonth::Endpoint);

    // January 2000 is the first month offered.
    selection.reset(QDate(2000, 1, 10), first, last);
    EXPECT_FALSE(selection.canShowPrevious());
    selection.showPrevious();
    EXPECT_EQ(selection.shownYear(), 2000);
    selection.pick(QDate(1999, 12, 31));
    EXPECT_EQ(selection.date(), QDate(2000, 1, 10));
    selection.pickDay(1);
    EXPECT_EQ(selection.date(), first);
}

TEST(DateSelection, ADayOutsideItsBoundsIsNotPickedAndTheNearestMonthIsShown)
{
    DateSelection selection;
    selection.reset(QDate(1999, 6, 15), QDate(2000, 1, 1), QDate(2101, 1, 1));
    EXPECT_FALSE(selection.picked());
    EXPECT_EQ(selection.shownYear(), 2000);
    EXPECT_EQ(selection.shownMonth(), 0);
}

TEST(DateSelection, BeforeAMonthIsShownItHasNoCellsToDraw)
{
    DateSelection selection;
    EXPECT_EQ(selection.leadingBlanks() + selection.daysInMonth(), 0);
}
