#include "features/pos/presentation/screen/sale_notices.h"

#include <gtest/gtest.h>

namespace {

// A root view made after an outcome was told does not tell it again; it tells each later one,
// the same text twice included.
TEST(SaleNotices, AViewTellsOnlyTheOutcomesSinceItWasMade)
{
    SaleNotices::instance().fail(QStringLiteral("Maximum available stock is 2"));
    SaleOutcomes view;
    EXPECT_EQ(view.status(), ActionStatus::Initial);
    EXPECT_EQ(view.told(), 0);

    for (const int told : {1, 2}) {
        SaleNotices::instance().fail(QStringLiteral("Maximum available stock is 2"));
        EXPECT_EQ(view.told(), told);
        EXPECT_EQ(view.status(), ActionStatus::Failure);
        EXPECT_EQ(view.errorMessage(), QStringLiteral("Maximum available stock is 2"));
    }
    SaleNotices::instance().succeed(QStringLiteral("Order resumed"));
    EXPECT_EQ(view.told(), 3);
    EXPECT_EQ(view.status(), ActionStatus::Success);
    EXPECT_EQ(view.successText(), QStringLiteral("Order resumed"));
}

} // namespace
