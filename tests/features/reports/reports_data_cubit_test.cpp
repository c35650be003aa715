// The reports' shop choice and figures: which answer is shown when loads overlap, and what a
// failed load shows.
#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "features/reports/domain/repositories/reports_repository.h"
#include "features/reports/presentation/cubits/reports_data_cubit.h"
#include "platform/async/detach.h"
#include "platform/testing/test_wait.h"

#include <coroutine>
#include <gtest/gtest.h>

namespace {

// A repository whose calls stay open until the test answers them.
class HeldReportsRepository : public ReportsRepository
{
public:
    // One request and its later answer, shared by the list the test reads, the awaiter and the
    // suspended coroutine, so it lives as long as any of them needs it.
    struct Call
    {
        std::optional<QString> shopId;
        bool answered = false;
        ShopReports reports;
        std::optional<Failure> error;
        std::coroutine_handle<> waiter;
    };

    // Awaiting this goes straight on if the call is already answered; otherwise the coroutine's
    // handle is left in the call for answer() to resume. The result is read from the call, not
    // from await_resume.
    struct Answer
    {
        std::shared_ptr<Call> call;
        bool await_ready() const noexcept { return call->answered; }
        void await_suspend(std::coroutine_handle<> handle) { call->waiter = handle; }
        void await_resume() const noexcept {}
    };

    QCoro::Task<Either<Failure, ShopReports>> getShopReports(QList<AccessibleShop>,
                                                             std::optional<QString> shopId) override
    {
        auto call = std::make_shared<Call>();
        call->shopId = shopId;
        // Listed before the coroutine suspends, so the test can find the open call by its index.
        // The list of shops passed in is ignored.
        calls.append(call);
        Answer answer{call};
        co_await answer;
        if (call->error)
            co_return Either<Failure, ShopReports>::left(*call->error);
        co_return Either<Failure, ShopReports>::right(call->reports);
    }

    // The index is the order in which the calls were made, from 0, and calls may be answered in
    // any order. With an error given, the reports are not used.
    void answer(qsizetype index, ShopReports reports, std::optional<Failure> error = {})
    {
        const std::shared_ptr<Call> call = calls.at(index);
        call->reports = std::move(reports);
        call->error = std::move(error);
        // Everything is stored before the resume, because resume() runs the waiting coroutine
        // right here and it reads the call at once.
        call->answered = true;
        if (call->waiter)
            std::exchange(call->waiter, nullptr).resume();
    }

    QList<std::shared_ptr<Call>> calls;
};

void deliverReportStates()
{
    // Tests call this after a step and before reading the state. A queue that does not settle
    // fails the test.
    EXPECT_TRUE(TestWait::settleQueued());
}

ShopReports reportsOf(const QString &revenue)
{
    ShopReports reports;
    // A is at index 0 and B at index 1, which currentShopIndex is checked against. The reports
    // differ only in the revenue text.
    reports.shops = {{"A", "Shop A", ""}, {"B", "Shop B", ""}};
    reports.summaryCards.revenue.value = revenue;
    return reports;
}

class ReportsDataCubitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        repository = std::make_shared<HeldReportsRepository>();
        filter = std::make_shared<ReportsFilterCubit>(nullptr);
        // The shop is chosen and the change delivered before the cubit exists, so it cannot start
        // a load; the tests count calls from 0 on that basis.
        filter->setShopId(QStringLiteral("A"));
        deliverReportStates(); // nobody listens yet
        cubit = std::make_shared<ReportsDataCubit>(repository, filter, nullptr);
    }

    void choose(const QString &shopId)
    {
        filter->setShopId(shopId);
        deliverReportStates();
    }

    void loadA()
    {
        cubit->load();
        deliverReportStates();
        repository->answer(repository->calls.size() - 1, reportsA);
        deliverReportStates();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(cubit->state().status, ActionStatus::Success);
    }

    static Failure failure(const char *message)
    {
        return Failure::server(QString::fromLatin1(message));
    }

    const ShopReports reportsA = reportsOf("₹100");
    const ShopReports reportsB = reportsOf("₹200");
    std::shared_ptr<HeldReportsRepository> repository;
    std::shared_ptr<ReportsFilterCubit> filter;
    std::shared_ptr<ReportsDataCubit> cubit;
};

TEST_F(ReportsDataCubitTest, MakingThePairLoadsNothingUntilThePageAsks)
{
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_EQ(cubit->state().status, ActionStatus::Initial);
    cubit->load();
    deliverReportStates();
    ASSERT_EQ(repository->calls.size(), 1);
    EXPECT_EQ(repository->calls[0]->shopId, QStringLiteral("A"));
    EXPECT_EQ(cubit->state().status, ActionStatus::Loading);
}

TEST_F(ReportsDataCubitTest, AnotherShopShowsNoFiguresOfTheFormerWhileItLoads)
{
    loadA();
    choose(QStringLiteral("B"));
    EXPECT_EQ(cubit->state().status, ActionStatus::Loading);
    EXPECT_FALSE(cubit->state().data);
    EXPECT_EQ(cubit->state().shops, reportsA.shops); // the selector stays
    EXPECT_EQ(cubit->currentShopIndex(), 1);

    // Call 0 was made by loadA, so the choice of B is call 1.
    repository->answer(1, reportsB);
    deliverReportStates();
    EXPECT_EQ(cubit->state().data, reportsB);
}

TEST_F(ReportsDataCubitTest, TheNewestLoadWins)
{
    loadA();
    // To B and back to A before B answers: B's answer is dropped whenever it comes.
    choose(QStringLiteral("B"));
    choose(QStringLiteral("A"));
    // Calls so far: 0 for A, 1 for B, 2 for A again. The newest is answered first, so B's late
    // answer would overwrite the right figures if it were not dropped.
    repository->answer(2, reportsA);
    repository->answer(1, reportsB);
    deliverReportStates();
    EXPECT_EQ(cubit->state().status, ActionStatus::Success);
    EXPECT_EQ(cubit->state().data, reportsA);

    // A pull followed at once by a shop change: the pull's answer is dropped.
    cubit->load();
    deliverReportStates();
    EXPECT_EQ(cubit->state().status, ActionStatus::Loading);
    choose(QStringLiteral("B"));
    // Call 3 is the pull and call 4 the load of B. ₹999 belongs to neither fixture report, and the
    // state has to stay Loading until call 4 is answered.
    repository->answer(3, reportsOf("₹999"));
    deliverReportStates();
    EXPECT_EQ(cubit->state().status, ActionStatus::Loading);
    repository->answer(4, reportsB);
    deliverReportStates();
    EXPECT_EQ(cubit->state().data, reportsB);
}

TEST_F(ReportsDataCubitTest, AFailedLoadIsAnErrorNeverZeroFigures)
{
    // First load: the error and nothing else (the page shows Retry).
    cubit->load();
    deliverReportStates();
    repository->answer(0, {}, failure("error_network"));
    deliverReportStates();
    EXPECT_EQ(cubit->state().status, ActionStatus::Failure);
    EXPECT_FALSE(cubit->state().data);
    // The repository's text key is shown as its text; the service's refusal as written.
    EXPECT_EQ(cubit->errorMessage(), AppLocalizations::tr(QStringLiteral("error_network")));
    // Without this, the check above would also pass if the key had no translation and came back
    // unchanged.
    EXPECT_NE(cubit->errorMessage(), QStringLiteral("error_network"));

    // Retry, then a failed reload of the same shop keeps its figures beside the error.
    cubit->load();
    deliverReportStates();
    repository->answer(1, reportsA);
    deliverReportStates();
    cubit->load();
    deliverReportStates();
    repository->answer(2, {}, failure("Shop is closed for audit"));
    deliverReportStates();
    EXPECT_EQ(cubit->state().status, ActionStatus::Failure);
    EXPECT_EQ(cubit->state().data, reportsA);
    EXPECT_EQ(cubit->errorMessage(), QStringLiteral("Shop is closed for audit"));

    // A failed load of another shop shows no figures at all, not the former shop's.
    choose(QStringLiteral("B"));
    // A failure without a message falls back to the general text for loading reports, so the page
    // never shows an empty error.
    repository->answer(3, {}, Failure::server(QString()));
    deliverReportStates();
    EXPECT_EQ(cubit->errorMessage(), AppLocalizations::tr(QStringLiteral("error_loading_reports")));
    EXPECT_EQ(cubit->state().status, ActionStatus::Failure);
    EXPECT_FALSE(cubit->state().data);
    EXPECT_EQ(cubit->state().shops, reportsA.shops);
    EXPECT_EQ(cubit->summaryCards()->count(), 0);
}

TEST_F(ReportsDataCubitTest, ClosingDropsTheRunningLoadAndTheFilter)
{
    cubit->load();
    deliverReportStates();
    cubit->close();
    // The held call still resumes after the close, but its answer must not reach the state, which
    // stays at Loading.
    repository->answer(0, reportsA);
    deliverReportStates();
    EXPECT_EQ(cubit->state().status, ActionStatus::Loading);
    EXPECT_TRUE(filter->isClosed());
    filter->setShopId(QStringLiteral("B"));
    deliverReportStates();
    // The closed filter's new shop has started no load: the one call is the one made before the
    // close.
    EXPECT_EQ(repository->calls.size(), 1);
}

TEST(ReportsFilterCubit, ChoosingTheChosenShopAgainReloadsOnlyTheFirstTime)
{
    auto repository = std::make_shared<HeldReportsRepository>();
    auto filter = std::make_shared<ReportsFilterCubit>(nullptr);
    ReportsDataCubit cubit(repository, filter, nullptr);
    EXPECT_EQ(filter->state().shopId, std::nullopt);
    // load() is not called here: the choice itself starts the load. The empty id reaches the
    // repository as no shop id, and choosing it a second time adds no call.
    filter->setShopId(QString());
    deliverReportStates();
    filter->setShopId(QString());
    deliverReportStates();
    EXPECT_EQ(repository->calls.size(), 1);
    EXPECT_EQ(repository->calls[0]->shopId, std::nullopt);
}

} // namespace
