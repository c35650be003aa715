/*
 * Drives the onboarding cubit through its pages and checks the button label, the stored completion
 * flag and the colours drawn during a swipe. The fixture points the data directory at a temporary
 * one and loads SharedPref from it, so a flag written by one test cannot reach the next. The
 * environment must be set before the load, and the reset on either side drops values held from
 * another directory.
 */
#include "core/storage/shared_pref.h"
#include "features/onboarding/presentation/cubits/onboarding_cubit.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OnboardingCubitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDataDir = qgetenv("QUILLO_DATA_DIR");
        qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
        SharedPref::resetForTesting();
        QCoro::waitFor(SharedPref::load());
    }
    void TearDown() override
    {
        SharedPref::resetForTesting();
        qputenv("QUILLO_DATA_DIR", m_previousDataDir);
    }

private:
    QTemporaryDir m_dataDir;
    QByteArray m_previousDataDir;
};

TEST_F(OnboardingCubitTest, NextMovesPageByPageAndCompletesOnTheLast)
{
    OnboardingCubit cubit;
    EXPECT_EQ(cubit.buttonLabel(), QStringLiteral("Next"));
    // nextPage() answers whether there is a page to move to; the test then reports the move
    // through updatePage().
    EXPECT_TRUE(cubit.nextPage());
    cubit.updatePage(1);
    EXPECT_TRUE(cubit.nextPage());
    cubit.updatePage(2);
    EXPECT_EQ(cubit.buttonLabel(), QStringLiteral("Get Started"));
    EXPECT_FALSE(SharedPref::getBool(QStringLiteral("onboarding_complete"), false));
    // On page 2 the same call answers false and stores the flag, which the line above found unset.
    EXPECT_FALSE(cubit.nextPage());
    EXPECT_TRUE(cubit.isCompleted());
    EXPECT_TRUE(SharedPref::getBool(QStringLiteral("onboarding_complete"), false));

    // Swiping back changes the label back.
    OnboardingCubit swiped;
    swiped.updatePage(2);
    swiped.updatePage(1);
    EXPECT_EQ(swiped.buttonLabel(), QStringLiteral("Next"));
}

TEST_F(OnboardingCubitTest, SkipCompletesFromAnyPage)
{
    OnboardingCubit cubit;
    cubit.complete();
    EXPECT_TRUE(cubit.isCompleted());
    EXPECT_EQ(cubit.currentPage(), 0);
    EXPECT_TRUE(SharedPref::getBool(QStringLiteral("onboarding_complete"), false));
}

TEST_F(OnboardingCubitTest, ColoursBlendWithTheSwipe)
{
    OnboardingCubit cubit;
    const QColor half = cubit.backgroundAt(0.5, false);
    // Halfway between two pages, red is (205 + 213) / 2 = 209 of 255. The tolerance of 0.003 is
    // under one 8-bit step (about 0.0039) but admits half a step of rounding.
    const QColor expected =
        QColor::fromRgbF((0xCD / 255.0 + 0xD5 / 255.0) / 2, (0xD9 / 255.0 + 0xCE / 255.0) / 2, 1.0);
    EXPECT_NEAR(half.redF(), expected.redF(), 0.003);
    EXPECT_NEAR(half.greenF(), expected.greenF(), 0.003);
    EXPECT_NEAR(half.blueF(), expected.blueF(), 0.003);
    for (const double position : {-1.0, 0.0, 0.7, 2.0, 5.0})
        EXPECT_EQ(cubit.backgroundAt(position, true), QColor(Qt::black)) << position;
    EXPECT_EQ(cubit.accentAt(1.0, true), QColor::fromRgba(0xFFA78BFA));
    EXPECT_EQ(cubit.accentAt(9.0, false), QColor::fromRgba(0xFF10B981));
}

} // namespace
