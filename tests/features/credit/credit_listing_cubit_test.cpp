// The credit accounts' listing against the in-process stand-in service: the shop's figures are
// asked for beside the first page, and the search text alone is the list's query.
#include "core/network/network_test_support.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/repositories/credit_repository_impl.h"
#include "features/credit/presentation/cubits/credit_listing_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"
#include "platform/testing/test_wait.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh signed-in environment and a listing over a real repository. The listing
// takes the search cubit as a bare pointer, so the fixture owns it and has to keep it alive
// longer.
class CreditListingCubitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
        search = std::make_unique<SearchTextCubit>();
        listing = std::make_unique<CreditListingCubit>(
            search.get(),
            std::make_shared<CreditRepositoryImpl>(
                std::make_shared<CreditRemoteDataSource>(env->api()), env->session()));
    }
    // Closes the listing before the search cubit it was built on. The members are then destroyed
    // in reverse order of declaration, so the environment goes last.
    void TearDown() override
    {
        listing->close();
        search->close();
    }

    QStringList names() const
    {
        QStringList shown;
        for (const CreditAccount &account : listing->state().rows)
            shown.append(account.name);
        return shown;
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::unique_ptr<SearchTextCubit> search;
    std::unique_ptr<CreditListingCubit> listing;
};

} // namespace

TEST_F(CreditListingCubitTest, TheFiguresArriveWhileTheFirstPageIsStillOnItsWay)
{
    // Holds the first page back for two seconds; the figures come from another path. Without the
    // delay, which answer lands first would be chance.
    env->server().server().injectFault(QStringLiteral("/customers"), {.delayMs = 2000});
    bool figuresBeforeRows = false;
    // The flag is set from the state changes as they happen, because the state wanted here is gone
    // once the rows arrive.
    listing->listen(listing.get(), [&](const CreditListingState &shown) {
        if (shown.summary && shown.rows.isEmpty() && shown.paging.isLoading)
            figuresBeforeRows = true;
    });
    detach(listing->loadInitialData());
    ASSERT_TRUE(TestWait::until([&] { return !listing->state().rows.isEmpty(); }));
    EXPECT_TRUE(figuresBeforeRows);
    ASSERT_TRUE(listing->state().summary.has_value());
    EXPECT_GT(listing->state().summary->customersWithDue, 0);
}

TEST_F(CreditListingCubitTest, TheSearchTextIsTheQueryAndClearingItShowsEveryAccount)
{
    QCoro::waitFor(listing->loadInitialData());
    const QStringList everyone = names();
    // With a single account the filtered list could equal the full one, and the search would prove
    // nothing.
    ASSERT_GT(everyone.size(), 1);

    search->submit(QStringLiteral("Sunita"));
    // The rows change some time after submit returns, so they are polled for.
    ASSERT_TRUE(TestWait::until([&] {
        return names() == QStringList{QStringLiteral("Sunita Pawar")};
    })) << names().join(u", ").toStdString();
    EXPECT_EQ(listing->state().query, QStringLiteral("Sunita"));

    search->clearSearch();
    EXPECT_TRUE(TestWait::until([&] { return names() == everyone; }))
        << names().join(u", ").toStdString();
}
