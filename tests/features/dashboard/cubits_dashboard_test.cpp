/*
 * Drives the real dashboard data cubit and filter cubit against a repository that answers only
 * when told to, so a test decides what happens while a load is open. Choosing a shop on the filter
 * and opening the load gate lead to a repository call; calls are recorded in order and answered by
 * index. Tests settle queued work after a shop change before they look at the cubit. They count
 * calls as well as states, because a load too many or too few does not have to show in the state.
 */
#include "core/network/app_failure.h"
#include "core/network/failures.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/sync/product_catalogue_changes.h"
#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"
#include "platform/async/detach.h"
#include "platform/http/http_error.h"
#include "platform/testing/test_wait.h"

#include <QSignalSpy>
#include <coroutine>
#include <gtest/gtest.h>

namespace {

// A repository whose calls stay open until the test answers them.
class HeldDashboardRepository : public DashboardRepository
{
public:
    // One recorded request, shared by the list of calls and the coroutine waiting on it. The
    // waiter stays null until that coroutine suspends.
    struct Call
    {
        QString shopId;
        bool answered = false;
        std::optional<DashboardStats> stats;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
    };

    // Suspends getDashboardData until its call is answered. A call already answered does not
    // suspend at all; otherwise the handle is left in the call for answer() to resume. Nothing is
    // returned through the wait, as the result is read from the call afterwards.
    struct Answer
    {
        std::shared_ptr<Call> call;
        bool await_ready() const noexcept { return call->answered; }
        void await_suspend(std::coroutine_handle<> handle) { call->waiter = handle; }
        void await_resume() const noexcept {}
    };

    // An error is answered as the repository tells it: its text key or the service's words.
    QCoro::Task<Either<Failure, DashboardStats>> getDashboardData(QString shopId) override
    {
        using Result = Either<Failure, DashboardStats>;
        auto call = std::make_shared<Call>();
        call->shopId = shopId;
        // Recorded before the wait, so a test sees the request as soon as the cubit has made it.
        calls.append(call);
        Answer answer{call};
        co_await answer;
        // An error wins over statistics. With neither, the failure has an empty text, and the
        // cubit then shows its own dash_error_load.
        if (call->error)
            co_return Result::left(
                Failure::server(AppFailureMapper::from(call->error, QString()).displayMessage()));
        if (!call->stats)
            co_return Result::left(Failure::server(QString()));
        co_return Result::right(*call->stats);
    }

    // Fills in the result before resuming, because resume() runs the waiting coroutine inside this
    // call and it reads the result straight away. That is also why some tests can check the cubit
    // right after answering, without settling first.
    void answer(qsizetype index, std::optional<DashboardStats> stats,
                std::exception_ptr error = nullptr)
    {
        const std::shared_ptr<Call> call = calls.at(index);
        call->stats = std::move(stats);
        call->error = std::move(error);
        call->answered = true;
        // The handle is cleared before it is resumed, so answering the same call again cannot
        // resume a coroutine that has already moved on.
        if (call->waiter)
            std::exchange(call->waiter, nullptr).resume();
    }

    QStringList shopsAsked() const
    {
        QStringList shops;
        for (const auto &call : calls)
            shops.append(call->shopId);
        return shops;
    }

    QList<std::shared_ptr<Call>> calls;
};

DashboardStats statsOfShop(double todayAmount, int orders = 3)
{
    DashboardStats stats;
    stats.revenue.todayAmount = todayAmount;
    stats.orders.total = orders;
    return stats;
}

void deliverDashboardStates()
{
    EXPECT_TRUE(TestWait::settleQueued());
}

// Lets a test see whether a detached task has ended: the flag is set only after the task
// completes. The flag is written through a pointer, so it must still exist at that moment.
QCoro::Task<void> markDashboardDone(QCoro::Task<void> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

using Kind = DashboardDataState::Kind;

class DashboardDataCubitTest : public ::testing::Test
{
protected:
    // Also called by hand in the table tests, where it replaces all three objects so that each
    // case starts with no calls and a closed gate.
    void SetUp() override
    {
        repository = std::make_shared<HeldDashboardRepository>();
        filter = std::make_shared<DashboardFilterCubit>();
        cubit = std::make_shared<DashboardDataCubit>(filter, repository);
    }

    void chooseShop(const QString &shopId)
    {
        filter->setShopId(shopId);
        deliverDashboardStates();
    }

    // Shop A loaded with the gate open.
    void loadShopA()
    {
        chooseShop(QStringLiteral("A"));
        cubit->setLoadEnabled(true);
        // The newest call is the one that opening the gate has just made.
        repository->answer(repository->calls.size() - 1, statsA);
        deliverDashboardStates();
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(cubit->state(), DashboardDataState::loaded(statsA));
    }

    const DashboardStats statsA = statsOfShop(100);
    const DashboardStats statsB = statsOfShop(200);
    std::shared_ptr<HeldDashboardRepository> repository;
    std::shared_ptr<DashboardFilterCubit> filter;
    std::shared_ptr<DashboardDataCubit> cubit;
};

// Two openings of the gate and two refreshes overlap, yet one request is made. The refreshes join
// the running load instead of starting their own, and each of them ends when its answer comes.
TEST_F(DashboardDataCubitTest, OverlappingLoadsOfOneShopShareOneRequest)
{
    chooseShop(QStringLiteral("A"));
    cubit->setLoadEnabled(true);
    cubit->setLoadEnabled(true);
    bool firstDone = false;
    bool secondDone = false;
    detach(markDashboardDone(cubit->refresh(), &firstDone));
    detach(markDashboardDone(cubit->refresh(), &secondDone));
    deliverDashboardStates();
    EXPECT_EQ(repository->shopsAsked(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(cubit->state().kind, Kind::loading);
    EXPECT_FALSE(firstDone || secondDone);

    repository->answer(0, statsA);
    // Both waiting refreshes were finished by the single answer, before answer() returned.
    EXPECT_TRUE(firstDone && secondDone);
    EXPECT_EQ(cubit->state(), DashboardDataState::loaded(statsA));
    EXPECT_EQ(cubit->todaySalesAmount(), 100);

    // A refresh after the load ends asks again and keeps the statistics meanwhile.
    detach(markDashboardDone(cubit->refresh(), &firstDone));
    EXPECT_EQ(repository->calls.size(), 2);
    EXPECT_EQ(cubit->state(), DashboardDataState::refreshing(statsA));
}

TEST_F(DashboardDataCubitTest, AnswerOfAShopNoLongerChosenIsDropped)
{
    chooseShop(QStringLiteral("A"));
    cubit->setLoadEnabled(true);
    chooseShop(QStringLiteral("B"));
    EXPECT_EQ(repository->shopsAsked(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // Call 0 belongs to shop A, which is no longer chosen. Its figures are dropped and the cubit
    // keeps waiting for call 1, the load of B.
    repository->answer(0, statsA);
    deliverDashboardStates();
    EXPECT_EQ(cubit->state().kind, Kind::loading);
    repository->answer(1, statsB);
    EXPECT_EQ(cubit->state(), DashboardDataState::loaded(statsB));

    // B, then back to A before B answers: only A's new load counts.
    chooseShop(QStringLiteral("C"));
    chooseShop(QStringLiteral("B"));
    // The calls are now A, B, C and B again. C's 300 arrives after the return to B and is dropped,
    // so B's failure decides the state. The error carries no statistics, neither C's nor those B
    // showed earlier.
    ASSERT_EQ(repository->calls.size(), 4);
    repository->answer(2, statsOfShop(300));
    repository->answer(3, std::nullopt,
                       std::make_exception_ptr(ServerException(QStringLiteral("down"))));
    EXPECT_EQ(cubit->state(), DashboardDataState::error(QStringLiteral("down"), std::nullopt));
}

// Call 0 is A's first load, call 1 its refresh, and call 2 the load of B. Call 1 is answered last
// on purpose.
TEST_F(DashboardDataCubitTest, AReloadEndingAfterAShopSwitchLeavesTheNewShop)
{
    loadShopA();
    detach(cubit->refresh());
    chooseShop(QStringLiteral("B"));
    ASSERT_EQ(repository->shopsAsked(),
              (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B")}));
    repository->answer(2, statsB);
    deliverDashboardStates();
    // A's reload answers (or fails) after B is shown: B stays, and A is not taken as loaded.
    repository->answer(1, statsA);
    deliverDashboardStates();
    EXPECT_EQ(cubit->state(), DashboardDataState::loaded(statsB));
    chooseShop(QStringLiteral("A"));
    // Going back to A makes a fourth call. Had the late answer marked A as loaded, no request
    // would follow and B's figures could be shown for A.
    EXPECT_EQ(repository->calls.size(), 4);
    EXPECT_EQ(cubit->state().kind, Kind::loading);
}

// A reset cannot take back a request already sent. The late answer must still end the waiting
// refresh, but it must not bring figures back into a cubit that has been cleared.
TEST_F(DashboardDataCubitTest, ResetDuringALoadStaysInitial)
{
    chooseShop(QStringLiteral("A"));
    cubit->setLoadEnabled(true);
    bool done = false;
    detach(markDashboardDone(cubit->refresh(), &done));
    cubit->reset();
    filter->reset();
    deliverDashboardStates();
    EXPECT_EQ(cubit->state(), DashboardDataState::initialState());
    EXPECT_FALSE(cubit->isLoadEnabled());

    repository->answer(0, statsA);
    deliverDashboardStates();
    EXPECT_TRUE(done);
    EXPECT_EQ(cubit->state(), DashboardDataState::initialState());
    EXPECT_FALSE(cubit->hasStats());
}

TEST_F(DashboardDataCubitTest, ClosedGateSendsNothing)
{
    chooseShop(QStringLiteral("A"));
    bool done = false;
    detach(markDashboardDone(cubit->refresh(), &done));
    // A refresh behind the closed gate ends at once, so a caller waiting for it does not hang.
    EXPECT_TRUE(done);
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_EQ(cubit->state(), DashboardDataState::initialState());

    // Statistics of the chosen shop already loaded: opening the gate again asks for nothing.
    cubit->setLoadEnabled(true);
    repository->answer(0, statsA);
    cubit->setLoadEnabled(false);
    cubit->setLoadEnabled(true);
    EXPECT_EQ(repository->calls.size(), 1);

    // Another shop chosen behind the closed gate: the shown statistics go; the gate loads it.
    cubit->setLoadEnabled(false);
    chooseShop(QStringLiteral("B"));
    // The change of shop takes effect even while the gate is closed: A's figures are removed at
    // once, and only the request for B waits.
    EXPECT_EQ(cubit->state(), DashboardDataState::initialState());
    EXPECT_EQ(repository->calls.size(), 1);
    cubit->setLoadEnabled(true);
    EXPECT_EQ(repository->shopsAsked(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(DashboardDataCubitTest, ACatalogueChangeReloadsTheShownFiguresOnceTheGateIsOpen)
{
    loadShopA();
    // A product added while the home tab shows (the add page pushed over it).
    ProductCatalogueChanges::instance().announce();
    // With the gate open, the announcement itself starts the reload: call 0 was the first load and
    // this is call 1.
    ASSERT_EQ(repository->calls.size(), 2);
    repository->answer(1, statsB);
    deliverDashboardStates();
    EXPECT_EQ(cubit->state(), DashboardDataState::loaded(statsB));

    // Behind the closed gate nothing is sent; opening it reloads the stale figures once.
    cubit->setLoadEnabled(false);
    // The closed gate holds the request back, but the figures are remembered as stale, which is
    // what makes the next opening ask again.
    ProductCatalogueChanges::instance().announce();
    EXPECT_EQ(repository->calls.size(), 2);
    cubit->setLoadEnabled(true);
    ASSERT_EQ(repository->calls.size(), 3);
    repository->answer(2, statsA);
    deliverDashboardStates();
    // Closing and opening once more shows that the answer to call 2 removed the stale mark; if it
    // had stayed, a fourth call would follow.
    cubit->setLoadEnabled(false);
    cubit->setLoadEnabled(true);
    EXPECT_EQ(repository->calls.size(), 3);
}

// A sale booked while the sale tab shows (the gate closed): the figures shown before it are
// not shown again as current when the home tab opens.
TEST_F(DashboardDataCubitTest, ASaleMakesTheFiguresStaleAndTheHomeTabReloadsThem)
{
    loadShopA();
    cubit->setLoadEnabled(false);
    ProductCatalogueChanges::instance().announceSold({QStringLiteral("1")});
    // Still only the first load; the sale has made the figures stale without sending anything.
    EXPECT_EQ(repository->calls.size(), 1);
    cubit->setLoadEnabled(true);
    ASSERT_EQ(repository->calls.size(), 2);
    repository->answer(1, statsB);
    deliverDashboardStates();
    EXPECT_EQ(cubit->state(), DashboardDataState::loaded(statsB));
}

// A load asked before a change answers with the figures from before it: whether the change
// comes with the gate open or closed, the figures are asked for again once it is open, and
// only the answer to the later load counts as current.
TEST_F(DashboardDataCubitTest, ALoadAskedBeforeASaleDoesNotCountAsCurrent)
{
    struct Case
    {
        const char *name;
        bool gateOpenAtTheSale;
    };
    for (const Case c :
         {Case{"gate open", true}, Case{"gate closed, opened while it runs", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        loadShopA();
        // Left unanswered while the sale is announced, so that its figures are older than the
        // sale.
        detach(cubit->refresh()); // asked before the sale
        ASSERT_EQ(repository->calls.size(), 2);
        if (!c.gateOpenAtTheSale)
            cubit->setLoadEnabled(false);
        ProductCatalogueChanges::instance().announceSold({QStringLiteral("1")});
        // In this case the gate opens while call 1 is still running. Joining that load must not be
        // taken as having fresh figures.
        if (!c.gateOpenAtTheSale)
            cubit->setLoadEnabled(true);

        repository->answer(1, statsA); // the figures from before the sale
        deliverDashboardStates();
        // Once the old answer is in, the cubit asks again by itself: call 0 was the first load,
        // call 1 the refresh from before the sale, and call 2 brings the current figures.
        ASSERT_EQ(repository->calls.size(), 3);
        repository->answer(2, statsB);
        deliverDashboardStates();
        EXPECT_EQ(cubit->state(), DashboardDataState::loaded(statsB));
        // Current now: opening the gate again asks for nothing.
        cubit->setLoadEnabled(false);
        cubit->setLoadEnabled(true);
        EXPECT_EQ(repository->calls.size(), 3);
    }
}

// Opening the gate without a shop gives the error at once, with a text key instead of a service
// message, and the repository is not called.
TEST_F(DashboardDataCubitTest, NoShopChosenIsAnErrorWithoutARequest)
{
    cubit->setLoadEnabled(true);
    deliverDashboardStates();
    EXPECT_EQ(cubit->state(),
              DashboardDataState::error(QStringLiteral("error_no_shop"), std::nullopt));
    EXPECT_TRUE(repository->calls.isEmpty());
}

// A failed reload keeps the figures already on screen, since they belong to the same shop; a
// failed first load has none to keep. The message is the service's own text if it sent one, a
// network key if it could not be reached, and a general key if there is no text.
TEST_F(DashboardDataCubitTest, FailedLoadsKeepOnlyTheSameShopsStatistics)
{
    struct Case
    {
        const char *name;
        bool reload; // of the shop already shown
        std::optional<DashboardStats> answer;
        std::exception_ptr error;
        QString message;
    };
    const Case cases[] = {
        {"no statistics", false, std::nullopt, nullptr, QStringLiteral("dash_error_load")},
        {"no statistics on reload", true, std::nullopt, nullptr, QStringLiteral("dash_error_load")},
        {"offline", true, std::nullopt,
         std::make_exception_ptr(
             HttpError(HttpErrorType::connectionError, {}, QStringLiteral("refused"))),
         QStringLiteral("error_network")},
        {"server text", false, std::nullopt,
         std::make_exception_ptr(ServerException(QStringLiteral("Shop closed"))),
         QStringLiteral("Shop closed")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.reload) {
            loadShopA();
            detach(cubit->refresh());
        } else {
            chooseShop(QStringLiteral("A"));
            cubit->setLoadEnabled(true);
        }
        // The newest call is call 1 after a reload and call 0 on a first load, so one line answers
        // both kinds of case.
        repository->answer(repository->calls.size() - 1, c.answer, c.error);
        EXPECT_EQ(cubit->state(), DashboardDataState::error(
                                      c.message, c.reload ? std::optional(statsA) : std::nullopt));
    }
}

// Both setters write the same value, so the second call with 7 changes nothing and emits nothing.
// Clearing the shop is a change again and leads back to the initial state.
TEST(DashboardFilterCubitTest, EmitsOnlyWhenTheShopChanges)
{
    DashboardFilterCubit filter;
    QSignalSpy changes(&filter, &CubitBase::stateChanged);
    filter.setShopId(QStringLiteral("7"));
    filter.setShop(QStringLiteral("7"));
    deliverDashboardStates();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(filter.shopId(), QStringLiteral("7"));

    filter.setShopId(QString());
    deliverDashboardStates();
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(filter.state(), DashboardFilterState{});
}

} // namespace
