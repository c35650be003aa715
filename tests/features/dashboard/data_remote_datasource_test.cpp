// The dashboard's data source and repository over the real REST client against the in-process
// stand-in service.
#include "core/network/app_failure.h"
#include "core/network/failures.h"
#include "core/network/network_test_support.h"
#include "core/shop_figures/dashboard_remote_datasource.h"
#include "core/storage/auth_local_provider.h"
#include "features/dashboard/data/repositories/dashboard_repository_impl.h"
#include "orders/order_ledger.h"
#include "platform/testing/settled_task.h"

#include <QJsonArray>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Outcome of one data source call kept as plain values, so a test can compare a refusal as easily
// as an answer. A call that returns fills response and leaves the message empty; one that throws a
// ServerException does the reverse.
struct DashboardCallResult
{
    std::optional<ApiResponse<QJsonObject>> response;
    QString exceptionMessage; // of a ServerException
};

// Takes the task by value so that the coroutine frame owns it while the call is suspended. Just
// ServerException becomes a result; another exception type passes through to the waiting test and
// fails it.
QCoro::Task<DashboardCallResult> dashboardSettle(QCoro::Task<ApiResponse<QJsonObject>> call)
{
    DashboardCallResult result;
    try {
        result.response = co_await std::move(call);
    } catch (const ServerException &error) {
        result.exceptionMessage = error.message();
    }
    co_return result;
}

// Gives each test its own service, signed-in session and data source. The two active shop members
// steer what the data source's shop lookup answers, so a test sets them before it makes a call.
class DashboardRemoteDataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        // The lookup reads the members when it is called, not when it is created, so changing
        // activeShop between two calls takes effect without building a new data source.
        remote = std::make_shared<DashboardRemoteDataSource>(env->api(), [this] {
            if (activeShopFails)
                throw std::runtime_error("session store unavailable");
            return activeShop;
        });
    }

    // The signed-in session is stored on disk: leave none behind for later tests.
    void TearDown() override { QCoro::waitFor(env->session()->clearSession()); }

    // Blocks the test until the task has settled, which lets the test bodies stay ordinary
    // functions.
    DashboardCallResult call(QCoro::Task<ApiResponse<QJsonObject>> &&task)
    {
        return QCoro::waitFor(dashboardSettle(std::move(task)));
    }

    // The paths in the order of the log. Entries pile up until the log is cleared, so tests clear
    // it right before the calls they want to see.
    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const DevRequest &request : env->server().server().requestLog())
            paths.append(request.path);
        return paths;
    }

    // Declared before remote and therefore destroyed after it, since remote is built on this
    // environment's API client.
    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<DashboardRemoteDataSource> remote;
    QString activeShop;
    bool activeShopFails = false;
};

// A shop given as argument wins over the active one, and an empty argument falls back to it. The
// slash inside an id is sent as %2F, so "1/category-stats" stays one odd shop id and does not
// reach the category route.
TEST_F(DashboardRemoteDataSourceTest, RequestsTheResolvedShopAsOnePathSegment)
{
    struct Case
    {
        QString argument;
        QString active;
        bool categoryStats;
        QString path;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("2"), false, QStringLiteral("/dashboard/2")},
        {QStringLiteral("1"), QStringLiteral("2"), false, QStringLiteral("/dashboard/1")},
        {QString(), QStringLiteral("1"), true, QStringLiteral("/dashboard/1/category-stats")},
        {QStringLiteral("1/category-stats"), QString(), false,
         QStringLiteral("/dashboard/1%2Fcategory-stats")},
        {QStringLiteral("../auth ?x"), QString(), false,
         QStringLiteral("/dashboard/..%2Fauth%20%3Fx")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        env->server().server().clearRequestLog();
        activeShop = c.active;
        const DashboardCallResult result =
            call(c.categoryStats ? remote->getCategoryStats(c.argument)
                                 : remote->getDashboardData(c.argument));
        // Asks for an answer, not for a successful one: the path is what counts here, whatever the
        // service says to the odd ids.
        ASSERT_TRUE(result.response);
        EXPECT_EQ(requestedPaths(), QStringList{c.path});
    }
}

TEST_F(DashboardRemoteDataSourceTest, WithoutAShopNothingIsSent)
{
    // First the lookup returns an empty shop, then it throws. Both must end in the same
    // ServerException, because dashboardSettle would let the lookup's own runtime_error through.
    for (const bool storeFails : {false, true}) {
        activeShopFails = storeFails;
        activeShop.clear();
        env->server().server().clearRequestLog();
        EXPECT_EQ(call(remote->getDashboardData(QString())).exceptionMessage,
                  QStringLiteral("error_no_shop"));
        EXPECT_EQ(call(remote->getCategoryStats(QString())).exceptionMessage,
                  QStringLiteral("error_no_shop"));
        EXPECT_TRUE(requestedPaths().isEmpty());
    }
}

TEST_F(DashboardRemoteDataSourceTest, ReturnsTheUnwrappedStatisticsAndCategoryLists)
{
    // The stand-in's figures come from the orders it holds: book a sale first.
    OrderLedger::place(
        env->server().store(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("sale-1"),
        QJsonObject{
            {"product", QJsonArray{QJsonObject{{"id", "3"}, {"amount", 40}, {"quantity", 2}}}},
            {"paymentType", "cash"},
            {"recievedAmount", 84},
            {"orderType", "DINE_IN"}});
    const DashboardCallResult categories = call(remote->getCategoryStats(QStringLiteral("1")));
    ASSERT_TRUE(categories.response && categories.response->success());
    // Without a body this is an empty object, so the key checks below fail one by one with their
    // names.
    const QJsonObject lists = categories.response->body().value_or(QJsonObject());
    for (const char *key : {"salesByCategory", "topSelling", "leastSelling"})
        EXPECT_FALSE(lists.value(QLatin1String(key)).toArray().isEmpty()) << key;

    // The same figures now pass through the repository, which turns the JSON into DashboardStats
    // on the right side or a failure on the left.
    DashboardRepositoryImpl repository(remote);
    const auto answer = settled(repository.getDashboardData(QStringLiteral("1")));
    ASSERT_TRUE(answer.isRight()) << answer.leftValue().message.toStdString();
    const std::optional<DashboardStats> stats = answer.rightValue();
    EXPECT_GT(stats->revenue.todayAmount, 0);
    EXPECT_GT(stats->orders.total, 0);
    EXPECT_FALSE(stats->summaryCards.lowStock.isEmpty());
    EXPECT_FALSE(stats->salesByCategory.first().revenueLabel.isEmpty());
    EXPECT_EQ(stats->stores.size(), 2);
}

// A refusal is told in the service's words; a call without an answer by the offline text's key.
TEST_F(DashboardRemoteDataSourceTest, RepositoryFailsWithTheTextToShowOfAFailedCall)
{
    DashboardRepositoryImpl repository(remote);
    // An unexpected success yields "(answered)", which shows up as a plain mismatch and avoids
    // reading the left side of an answer that has none.
    const auto failureOf = [&](QString shopId) {
        const auto answer = settled(repository.getDashboardData(std::move(shopId)));
        return answer.isLeft() ? answer.leftValue().message : QStringLiteral("(answered)");
    };
    EXPECT_EQ(failureOf(QStringLiteral("99")), QStringLiteral("Shop not found"));

    // Comes last because nothing answers from here on. Shop "1" rules out an unknown id as the
    // cause, so the failure can come from the connection alone.
    env->stopServer();
    EXPECT_EQ(failureOf(QStringLiteral("1")), QStringLiteral("error_network"));
}

} // namespace
