// Ledger answers whose paging figures lie beyond what their types hold, read as the service
// sent them: whether another page follows is counted in whole pages, never by a product that
// wraps. The sanitized build runs these too (QUILLO_SANITIZE=1), where a wrapped product aborts.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/repositories/credit_repository_impl.h"
#include "platform/testing/settled_task.h"

#include <gtest/gtest.h>

TEST(OutOfRangeCreditFigures, ALedgerPageFarPastItsTotalHasNoMore)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
    CreditRepositoryImpl repository(std::make_shared<CreditRemoteDataSource>(env.api()),
                                    env.session());
    const struct
    {
        const char *meta;
        bool hasMore;
    } pages[] = {
        {R"({"total":100,"page":4611686018427387904,"limit":4})", false},
        {R"({"total":100,"page":2,"limit":4611686018427387904})", false},
        {R"({"total":4611686018427387904,"page":2,"limit":4611686018427387904})", false},
        {R"({"total":4611686018427387904,"page":1,"limit":4611686018427387904})", false},
        {R"({"total":4611686018427387904,"page":1,"limit":1024})", true},
        {R"({"total":100,"page":24,"limit":4})", true},
        {R"({"total":100,"page":25,"limit":4})", false},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.meta);
        env.server().server().injectFault(
            QStringLiteral("/customers/5/credit-account/transactions"),
            Fault{.malformedBody = QByteArray(R"({"data":[],"meta":)") + page.meta + "}"});
        const auto ledger = settled(repository.getTransactions(QStringLiteral("5")));
        ASSERT_TRUE(ledger.isRight()) << ledger.leftValue().message.toStdString();
        EXPECT_EQ(ledger.rightValue().hasMore(), page.hasMore);
    }
}
