/*
 * Tests a state holder that delivers its states to listeners through the event loop and runs
 * coroutines whose outcome becomes the next state. Small holders each wrap one way of running
 * work: a plain action, an action guarded by a request generation, a call that answers with a
 * value or a refusal, and the reload of a record. PendingAnswer lets a test decide when the work
 * ends, so that it can close, reset or overtake the holder in between. The observer and the
 * handler for uncaught errors are process-wide, so tests that set them also clear them.
 */
#include "platform/async/uncaught_errors.h"
#include "platform/either.h"
#include "platform/state/cubit.h"
#include "platform/state/expected_failure.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {
struct CounterState
{
    int count = 0;
    // With equality defined, the holder can recognise a repeated state and drop it.
    bool operator==(const CounterState &) const = default;
};

class CounterCubit : public Cubit<CounterState>
{
public:
    CounterCubit()
        : Cubit(CounterState{})
    {
    }
    // Gives the tests a public way to emit.
    void set(int count) { emitState({.count = count}); }
};

// A state with no value equality: every emit is a new state.
struct EventState
{
    int id = 0;
};

class EventCubit : public Cubit<EventState>
{
public:
    EventCubit()
        : Cubit(EventState{})
    {
    }
    void fire(int id) { emitState({.id = id}); }
};

// Returns the counts delivered for what act emits, by listening first and then running the event
// loop once. The listener keeps a reference to the local list, so the holder must not deliver
// anything more after this returns.
std::vector<int> deliveredCounts(CounterCubit &cubit, const std::function<void()> &act)
{
    std::vector<int> seen;
    cubit.listen(&cubit, [&seen](const CounterState &state) { seen.push_back(state.count); });
    act();
    QCoreApplication::processEvents();
    return seen;
}

// An answer the test hands over when it chooses: answer() ends every await of it.
class PendingAnswer : public QObject
{
    Q_OBJECT
public:
    // Waits for one emission of the signal. An answer given earlier is not remembered, so a load
    // has to be started before answer() is called.
    QCoro::Task<int> wait(int value)
    {
        co_await qCoro(this, &PendingAnswer::answered);
        co_return value;
    }
    void answer() { emit answered(); }

signals:
    void answered();
};

// Loads that may overlap: each takes a ticket; -1 marks a failure.
class OverlappingLoadCubit : public Cubit<CounterState>
{
public:
    OverlappingLoadCubit()
        : Cubit(CounterState{})
    {
    }
    // Shows 0 while loading, then the answer or -1. The generation decides whether this load may
    // still apply its outcome once it ends.
    QCoro::Task<void> load(PendingAnswer *pending, int value, bool fails = false)
    {
        return runAction(
            m_generation, CounterState{.count = 0},
            [pending, value, fails]() -> QCoro::Task<CounterState> {
                const int answer = co_await pending->wait(value);
                // Thrown only after the wait, so that a failing load can be overtaken or reset
                // while it runs, just like one that succeeds.
                if (fails)
                    throw std::runtime_error("load failed");
                co_return CounterState{.count = answer};
            },
            [](std::exception_ptr) { return CounterState{.count = -1}; });
    }
    // Makes every running load out of date without starting a new one.
    void reset() { m_generation.invalidate(); }

private:
    RequestGeneration m_generation;
};

// Keeps the kinds of events in order, so a test can compare a whole history at once. It is
// installed by plain pointer and has to be removed before it goes out of scope.
class RecordingObserver : public CubitObserver
{
public:
    void onCreate(CubitBase &) override { events.push_back("create"); }
    void onChange(CubitBase &) override { events.push_back("change"); }
    void onError(CubitBase &, std::exception_ptr, const QString &) override
    {
        events.push_back("error");
    }
    void onClose(CubitBase &) override { events.push_back("close"); }
    std::vector<std::string> events;
};

// What a holder's action gets from the outside world: shown, never reported.
class RefusedByService : public std::runtime_error, public ExpectedFailure
{
public:
    RefusedByService()
        : std::runtime_error("refused")
    {
    }
};

// Runs one action whose work throws `error`; the failure state carries -1.
class ThrowingActionCubit : public Cubit<CounterState>
{
public:
    ThrowingActionCubit()
        : Cubit(CounterState{})
    {
    }
    // The states tell the stages apart: 1 while running, -1 after the failure.
    QCoro::Task<void> act(std::exception_ptr error)
    {
        return runAction(
            CounterState{.count = 1},
            [error]() -> QCoro::Task<CounterState> {
                std::rethrow_exception(error);
                // Never reached, but co_return is what makes this lambda a coroutine, so the error
                // travels in its task instead of escaping from the call itself.
                co_return CounterState{.count = 2};
            },
            [](std::exception_ptr) { return CounterState{.count = -1}; });
    }
    void detachThrowing(std::exception_ptr error)
    {
        // The error is passed as a parameter, not captured. The lambda object is gone at the end
        // of this statement, while the coroutine goes on with its own copy of the parameter.
        detachReported([](std::exception_ptr thrown) -> QCoro::Task<void> {
            // Suspends first, so that the error is thrown after detachThrowing has returned and no
            // caller is left to catch it.
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            std::rethrow_exception(thrown);
        }(error));
    }
};

// A repository call on a status pair: the failure it may answer is read only for its message.
struct Refusal
{
    QString message;
};

struct CallState
{
    ActionStatus::Value loadStatus = ActionStatus::Initial;
    QString loadErrorMessage;
    int value = 0;
    // No call writes this field; it shows that the rest of the state is carried over.
    int untouched = 0;
    bool operator==(const CallState &) const = default;
};

enum class CallOutcome { Value, Refused, Throws };
// Differs from the 1 that the holders below start with, so an applied answer can be seen.
constexpr int answeredValue = 7;

// The call's answer once `pending` answers: the value, a refusal or a thrown error.
QCoro::Task<Either<Refusal, int>> scriptedAnswer(PendingAnswer *pending, CallOutcome outcome)
{
    // Every outcome waits here first, which gives the tests time to look at the loading state or
    // close the holder.
    const int value = co_await pending->wait(answeredValue);
    // A thrown error bypasses the Either, unlike a refusal, which is an ordinary return value.
    if (outcome == CallOutcome::Throws)
        throw std::runtime_error("connection lost");
    if (outcome == CallOutcome::Refused)
        co_return Either<Refusal, int>::left({.message = QStringLiteral("not found")});
    co_return Either<Refusal, int>::right(value);
}

class CallCubit : public Cubit<CallState>
{
public:
    // Starts with an old error message and a value, so that a load can be seen clearing the one at
    // its start and leaving the other until it succeeds.
    CallCubit()
        : Cubit(CallState{
              .loadErrorMessage = QStringLiteral("earlier failure"), .value = 1, .untouched = 5})
    {
    }
    QCoro::Task<void> load(PendingAnswer *pending, CallOutcome outcome)
    {
        // The member pointers tell runCall which status and message fields to maintain. The last
        // lambda fills in the next state for a value only; for a refusal the message is taken from
        // the Refusal.
        return runCall(
            &CallState::loadStatus, &CallState::loadErrorMessage,
            [pending, outcome] { return scriptedAnswer(pending, outcome); },
            [](CallState &next, int value) { next.value = value; });
    }
};

// A detail screen's record, loaded again over the one shown.
struct RecordState
{
    // The defaults describe a record already on display, so the first load of a test is a reload.
    ActionStatus::Value loadStatus = ActionStatus::Success;
    QString loadErrorMessage;
    std::optional<int> record = 1;
    bool operator==(const RecordState &) const = default;
};

class RecordCubit : public Cubit<RecordState>
{
public:
    RecordCubit()
        : Cubit(RecordState())
    {
    }
    QCoro::Task<void> reload(PendingAnswer *pending, CallOutcome outcome)
    {
        // No lambda stores the value here: the call is told which optional field holds the record,
        // which lets it empty that field on a failure too.
        return runRecordLoad(m_loads, &RecordState::loadStatus, &RecordState::loadErrorMessage,
                             &RecordState::record,
                             [pending, outcome] { return scriptedAnswer(pending, outcome); });
    }

private:
    RequestGeneration m_loads;
};
} // namespace

TEST(Cubit, StateReadsBackAtOnceButListenersHearAfterEmitReturns)
{
    CounterCubit cubit;
    std::vector<int> seen;
    cubit.listen(&cubit, [&seen](const CounterState &state) { seen.push_back(state.count); });
    cubit.set(3);
    EXPECT_EQ(cubit.state().count, 3);
    EXPECT_TRUE(seen.empty());
    // Delivery waits for the event loop, so the listener is first called here.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, std::vector<int>{3});
}

TEST(Cubit, ListenersHearEveryEmittedStateInOrder)
{
    CounterCubit cubit;
    EXPECT_EQ(deliveredCounts(cubit,
                              [&] {
                                  // The three states are emitted before any is delivered; they
                                  // must not be merged into the last one.
                                  cubit.set(1);
                                  cubit.set(2);
                                  cubit.set(3);
                              }),
              (std::vector<int>{1, 2, 3}));
}

TEST(Cubit, EqualStateIsDroppedOnlyAfterTheFirstEmit)
{
    CounterCubit cubit;
    // The first emit of a state equal to the initial one still goes out.
    EXPECT_EQ(deliveredCounts(cubit,
                              [&] {
                                  cubit.set(0);
                                  // Equal to the state emitted just before, so it is dropped, as
                                  // is the second 1 below.
                                  cubit.set(0);
                                  cubit.set(1);
                                  cubit.set(1);
                              }),
              (std::vector<int>{0, 1}));
}

TEST(Cubit, StatesWithoutEqualityAreAlwaysNew)
{
    EventCubit cubit;
    int deliveries = 0;
    cubit.listen(&cubit, [&deliveries](const EventState &) { ++deliveries; });
    cubit.fire(7);
    cubit.fire(7);
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveries, 2);
}

TEST(Cubit, EmitAfterCloseIsIgnored)
{
    CounterCubit cubit;
    cubit.close();
    EXPECT_EQ(deliveredCounts(cubit, [&] { cubit.set(5); }), std::vector<int>{});
    // The late state is not stored either, so state() still gives the initial one.
    EXPECT_EQ(cubit.state().count, 0);
    EXPECT_TRUE(cubit.isClosed());
}

TEST(Cubit, GuardTurnsFalseWhenTheHolderIsClosedOrDestroyed)
{
    auto cubit = std::make_unique<CounterCubit>();
    auto closedGuard = cubit->guard();
    EXPECT_TRUE(static_cast<bool>(closedGuard));
    cubit->close();
    EXPECT_FALSE(static_cast<bool>(closedGuard));

    auto other = std::make_unique<CounterCubit>();
    auto destroyedGuard = other->guard();
    // The guard outlives its holder, so asking it must not touch the holder's memory.
    other.reset();
    EXPECT_FALSE(static_cast<bool>(destroyedGuard));
}

TEST(Cubit, CoroutineStopsAtItsGuardWhenTheHolderClosesMeanwhile)
{
    CounterCubit cubit;
    // Takes its guard before suspending and asks it before touching the holder again, because by
    // then the holder may be closed or gone.
    auto loadLater = [](CounterCubit &holder) -> QCoro::Task<void> {
        auto alive = holder.guard();
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(10);
        co_await timer;
        if (!alive)
            co_return;
        holder.set(42);
    };
    auto task = loadLater(cubit);
    // The coroutine is suspended at its timer now, so the close falls between taking the guard and
    // asking it.
    cubit.close();
    QCoro::waitFor(task);
    EXPECT_EQ(cubit.state().count, 0);
}

TEST(Cubit, ObserverSeesCreateChangeErrorAndClose)
{
    RecordingObserver observer;
    CubitBase::setObserver(&observer);
    {
        CounterCubit cubit;
        cubit.set(1);
        QCoreApplication::processEvents();
        cubit.addError(std::make_exception_ptr(std::runtime_error("boom")));
        cubit.close();
    }
    CubitBase::setObserver(nullptr);
    // Close appears once, although the holder was closed explicitly and then destroyed as well.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"create", "change", "error", "close"}));
}

TEST(Cubit, AnActionShowsEveryErrorAndReportsOnlyTheUnexpectedOnes)
{
    struct Case
    {
        const char *name;
        std::exception_ptr error;
        bool reported;
    };
    // All three must show as -1, but the one that also derives from ExpectedFailure is kept from
    // the observer. The thrown 42 shows that an error without a what() counts as unexpected.
    const Case cases[] = {
        {"a fault of the program", std::make_exception_ptr(std::logic_error("bad index")), true},
        {"not a std::exception", std::make_exception_ptr(42), true},
        {"the service refused", std::make_exception_ptr(RefusedByService()), false},
    };
    for (const Case &c : cases) {
        RecordingObserver observer;
        CubitBase::setObserver(&observer);
        ThrowingActionCubit cubit;
        QCoro::waitFor(cubit.act(c.error));
        CubitBase::setObserver(nullptr);
        EXPECT_EQ(cubit.state().count, -1) << c.name;
        // Creation and state changes are recorded too, so this looks for an error anywhere in the
        // list.
        const bool reported = std::find(observer.events.begin(), observer.events.end(), "error") !=
                              observer.events.end();
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

TEST(Cubit, ADetachedCoroutineThatThrowsIsReportedByItsHolderNotAsUncaught)
{
    int uncaught = 0;
    UncaughtErrors::setHandler([&](std::exception_ptr, const QString &) { ++uncaught; });
    RecordingObserver observer;
    CubitBase::setObserver(&observer);
    ThrowingActionCubit cubit;
    cubit.detachThrowing(std::make_exception_ptr(std::runtime_error("lost")));
    // Two events are the creation followed by the error: the detached coroutine emitted no state
    // of its own.
    const bool reported = TestWait::until(
        [&] { return observer.events.size() == 2 && observer.events.back() == "error"; });
    CubitBase::setObserver(nullptr);
    UncaughtErrors::setHandler(nullptr);
    EXPECT_TRUE(reported);
    EXPECT_EQ(uncaught, 0);
}

TEST(CubitRunAction, OnlyTheNewestOfOverlappingLoadsAppliesItsAnswer)
{
    OverlappingLoadCubit cubit;
    PendingAnswer first;
    PendingAnswer second;
    // This load is set to fail, so a stale outcome would show as -1. Each load has its own answer,
    // which lets the newer one end first.
    auto older = cubit.load(&first, 1, true);
    auto newer = cubit.load(&second, 2);
    second.answer();
    QCoro::waitFor(newer);
    EXPECT_EQ(cubit.state().count, 2);
    // The older load ends after the newer one: neither its answer nor its failure shows.
    first.answer();
    QCoro::waitFor(older);
    EXPECT_EQ(cubit.state().count, 2);
}

TEST(CubitRunAction, InvalidatingTheGenerationDropsWhatIsStillRunning)
{
    struct Case
    {
        const char *name;
        bool fails;
    };
    for (const Case &c : {Case{"answer", false}, Case{"failure", true}}) {
        SCOPED_TRACE(c.name);
        OverlappingLoadCubit cubit;
        PendingAnswer pending;
        auto load = cubit.load(&pending, 7, c.fails);
        cubit.reset();
        pending.answer();
        QCoro::waitFor(load);
        // 0 is the loading state: the reset drops the answer 7 and the failure's -1 alike.
        EXPECT_EQ(cubit.state().count, 0);
        // A load started after the reset applies its answer again.
        PendingAnswer later;
        auto next = cubit.load(&later, 8, c.fails);
        later.answer();
        QCoro::waitFor(next);
        EXPECT_EQ(cubit.state().count, c.fails ? -1 : 8);
    }
}

TEST(CubitRunAction, AClosedHolderEmitsNothingWhenItsLoadEnds)
{
    OverlappingLoadCubit cubit;
    PendingAnswer pending;
    auto load = cubit.load(&pending, 3);
    cubit.close();
    pending.answer();
    QCoro::waitFor(load);
    // Had the answer still been applied, the count would be 3.
    EXPECT_EQ(cubit.state().count, 0);
}

TEST(CubitRunCall, ShowsLoadingThenTheValueTheRefusalOrWhatWasThrown)
{
    struct Case
    {
        const char *name;
        CallOutcome outcome;
        ActionStatus::Value status;
        QString errorMessage;
        // For the two failures this is the 1 the holder started with, since a failed call leaves
        // the value alone.
        int value;
    };
    const Case cases[] = {
        {"a value", CallOutcome::Value, ActionStatus::Success, QString(), answeredValue},
        {"a refusal", CallOutcome::Refused, ActionStatus::Failure, QStringLiteral("not found"), 1},
        {"thrown", CallOutcome::Throws, ActionStatus::Failure, QStringLiteral("connection lost"),
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CallCubit cubit;
        PendingAnswer pending;
        auto load = cubit.load(&pending, c.outcome);
        // The load runs up to its first wait before it returns, so the loading status is set and
        // the old message cleared without a turn of the event loop.
        EXPECT_EQ(cubit.state().loadStatus, ActionStatus::Loading);
        EXPECT_EQ(cubit.state().loadErrorMessage, QString());
        pending.answer();
        QCoro::waitFor(load);
        EXPECT_EQ(cubit.state(), (CallState{.loadStatus = c.status,
                                            .loadErrorMessage = c.errorMessage,
                                            .value = c.value,
                                            .untouched = 5}));
    }
}

TEST(CubitRunRecordLoad, KeepsTheRecordWhileItLoadsAndDropsItOnAFailure)
{
    struct Case
    {
        const char *name;
        CallOutcome outcome;
        RecordState shown;
    };
    const Case cases[] = {
        {"a value", CallOutcome::Value, {ActionStatus::Success, QString(), answeredValue}},
        {"a refusal",
         CallOutcome::Refused,
         {ActionStatus::Failure, QStringLiteral("not found"), std::nullopt}},
        {"thrown",
         CallOutcome::Throws,
         {ActionStatus::Failure, QStringLiteral("connection lost"), std::nullopt}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordCubit cubit;
        PendingAnswer pending;
        auto load = cubit.reload(&pending, c.outcome);
        // The old record 1 is still there under the loading status; the outcome then turns it into
        // 7 or into nothing.
        EXPECT_EQ(cubit.state(), (RecordState{ActionStatus::Loading, QString(), 1}));
        pending.answer();
        QCoro::waitFor(load);
        EXPECT_EQ(cubit.state(), c.shown);
    }
}

TEST(CubitRunCall, AHolderClosedDuringTheCallEmitsNothingMore)
{
    for (CallOutcome outcome : {CallOutcome::Value, CallOutcome::Refused, CallOutcome::Throws}) {
        CallCubit cubit;
        PendingAnswer pending;
        auto load = cubit.load(&pending, outcome);
        // Delivers the loading state before the listener is added, so the count covers only what
        // comes after the close.
        QCoreApplication::processEvents();
        int delivered = 0;
        cubit.listen(&cubit, [&delivered](const CallState &) { ++delivered; });
        cubit.close();
        pending.answer();
        QCoro::waitFor(load);
        QCoreApplication::processEvents();
        EXPECT_EQ(delivered, 0);
        // The state stays as it was at the close: no outcome, not even a failure, moves it on from
        // loading.
        EXPECT_EQ(cubit.state().loadStatus, ActionStatus::Loading);
    }
}

#include "cubit_test.moc"
