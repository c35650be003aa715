#pragma once

#include "platform/state/action_status.h"
#include "platform/state/cubit_base.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

// The base to name in a state holder's class head: `class LoginFormCubit : public
// StateHolderBase(Cubit<LoginFormState>)`. Cubit<State> adds no meta-object of its own, so moc
// and QML's type tools are shown CubitBase, which they can resolve: QML then knows every holder
// as a QObject with close() and stateChanged.
#ifdef Q_MOC_RUN
#define StateHolderBase(...) CubitBase
#else
#define StateHolderBase(...) __VA_ARGS__
#endif

// A state holder that emits immutable value states.
//
// - state() reads back the new state as soon as emitState() returns;
// - listeners hear of each emitted state after emitState() returns, in order;
// - a state equal to the current one is dropped once the holder has emitted at least once;
//   states without operator== are always new;
// - emitting after close() does nothing.
template <typename State> class Cubit : public CubitBase
{
public:
    const State &state() const { return m_state; }

    // Calls `listener(const State &)` in `context` for every delivered state.
    template <typename Listener> QMetaObject::Connection listen(QObject *context, Listener listener)
    {
        return connect(this, &CubitBase::stateChanged, context,
                       [this, listener = std::move(listener)] { listener(*m_delivering); });
    }

protected:
    explicit Cubit(State initial, QObject *parent = nullptr)
        : CubitBase(parent)
        , m_state(std::move(initial))
    {
        announceCreated();
    }

    // The one way to run an action: emits `loading`, awaits `work` (a coroutine answering the
    // state to show; the function lives until the action ends), then emits its answer, or
    // `failed(error)` for what it threw; an error that is no ExpectedFailure is also reported to
    // the observer (non-fatal). Nothing is emitted once the holder was closed meanwhile;
    // a `work` with several awaits checks guard() between them. Callers ignore a second action
    // while one runs before calling this, and hand over their arguments by value.
    QCoro::Task<void> runAction(State loading, std::function<QCoro::Task<State>()> work,
                                std::function<State(std::exception_ptr)> failed)
    {
        return runActionOf(nullptr, std::move(loading), std::move(work), std::move(failed));
    }
    // The same for loads that may overlap: the action takes a ticket of `generation` (a member
    // of the holder) as it starts, and its answer or failure is dropped once a newer action took
    // a ticket or the generation was invalidated (a shop switch, a reset).
    QCoro::Task<void> runAction(RequestGeneration &generation, State loading,
                                std::function<QCoro::Task<State>()> work,
                                std::function<State(std::exception_ptr)> failed)
    {
        return runActionOf(&generation, std::move(loading), std::move(work), std::move(failed));
    }

    // A repository call as an action on one status pair of the state (`loadStatus` and
    // `loadErrorMessage`, say; the message a QString or an optional one): shows `status` Loading
    // with `errorMessage` emptied, awaits `call` (a coroutine answering an Either of a failure
    // with a `message` and a value), then sets Success and hands the value to
    // `apply(State &, value)`, or sets Failure and the failure's message; what the call throws
    // sets Failure and `thrownText(error)`. The rest of the state stays as it is when the answer
    // comes. Guarantees and callers' duties are runAction's, with or without a `generation`.
    // (`Fields` is State, deduced apart so that a holder whose state is an enum still builds.)
    template <typename Fields, typename Message, typename Call, typename Apply>
    QCoro::Task<void> runCall(ActionStatus::Value Fields::*status, Message Fields::*errorMessage,
                              Call call, Apply apply,
                              std::function<QString(std::exception_ptr)> thrownText = thrownMessage)
    {
        return runCallOf(nullptr, status, errorMessage, std::move(call), std::move(apply),
                         std::move(thrownText));
    }
    template <typename Fields, typename Message, typename Call, typename Apply>
    QCoro::Task<void> runCall(RequestGeneration &generation, ActionStatus::Value Fields::*status,
                              Message Fields::*errorMessage, Call call, Apply apply,
                              std::function<QString(std::exception_ptr)> thrownText = thrownMessage)
    {
        return runCallOf(&generation, status, errorMessage, std::move(call), std::move(apply),
                         std::move(thrownText));
    }
    // runCall for the one record a detail screen shows (an optional member of the state): a
    // reload keeps the record shown while it runs; Success puts the answer in, Failure takes the
    // record out, so the screen shows the failure, not a record it could not read again.
    template <typename Fields, typename Message, typename Record, typename Call>
    QCoro::Task<void>
    runRecordLoad(RequestGeneration &generation, ActionStatus::Value Fields::*status,
                  Message Fields::*errorMessage, std::optional<Record> Fields::*record, Call call,
                  std::function<QString(std::exception_ptr)> thrownText = thrownMessage)
    {
        return runCallOf(
            &generation, status, errorMessage, std::move(call),
            [record](State &next, const Record &value) { next.*record = value; },
            std::move(thrownText), [record](State &failed) { (failed.*record).reset(); });
    }

    void emitState(State next)
    {
        if (isClosed())
            return;
        if constexpr (std::equality_comparable<State>) {
            if (m_hasEmitted && next == m_state)
                return;
        }
        m_hasEmitted = true;
        m_state = std::move(next);
        m_pending.append(m_state);
        scheduleDelivery();
    }

private:
    QCoro::Task<void> runActionOf(RequestGeneration *generation, State loading,
                                  std::function<QCoro::Task<State>()> work,
                                  std::function<State(std::exception_ptr)> failed);
    // `dropped`, when given, also changes the state of a failure.
    template <typename Fields, typename Message, typename Call, typename Apply>
    QCoro::Task<void> runCallOf(RequestGeneration *generation, ActionStatus::Value Fields::*status,
                                Message Fields::*errorMessage, Call call, Apply apply,
                                std::function<QString(std::exception_ptr)> thrownText,
                                std::function<void(State &)> dropped = {});
    static QString thrownMessage(std::exception_ptr error) { return actionErrorText(error); }

    void deliverNext() override
    {
        if (m_pending.isEmpty())
            return;
        const State delivered = m_pending.takeFirst();
        m_delivering = &delivered;
        if (auto *watcher = observer())
            watcher->onChange(*this);
        emit stateChanged();
        emit shownTextsChanged();
        m_delivering = nullptr;
    }

    State m_state;
    QList<State> m_pending;
    const State *m_delivering = nullptr;
    bool m_hasEmitted = false;
};

template <typename State>
QCoro::Task<void> Cubit<State>::runActionOf(RequestGeneration *generation, State loading,
                                            std::function<QCoro::Task<State>()> work,
                                            std::function<State(std::exception_ptr)> failed)
{
    const Guard alive = guard();
    const quint64 ticket = generation ? generation->next() : 0;
    // The guard comes first: the generation belongs to the holder.
    const auto wanted = [&] { return alive && (!generation || generation->isCurrent(ticket)); };
    emitState(std::move(loading));
    std::exception_ptr error;
    try {
        State answer = co_await work();
        if (wanted())
            emitState(std::move(answer));
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (CubitBase *holder = alive.holder())
        holder->addUnexpectedError(error);
    if (wanted())
        emitState(failed(error));
}

template <typename State>
template <typename Fields, typename Message, typename Call, typename Apply>
QCoro::Task<void> Cubit<State>::runCallOf(RequestGeneration *generation,
                                          ActionStatus::Value Fields::*status,
                                          Message Fields::*errorMessage, Call call, Apply apply,
                                          std::function<QString(std::exception_ptr)> thrownText,
                                          std::function<void(State &)> dropped)
{
    State loading = m_state;
    loading.*status = ActionStatus::Loading;
    loading.*errorMessage = Message();
    auto action = runActionOf(
        generation, std::move(loading),
        [this, status, errorMessage, call = std::move(call), apply = std::move(apply),
         dropped]() -> QCoro::Task<State> {
            const Guard alive = guard();
            auto request = call();
            const auto answer = co_await std::move(request);
            if (!alive)
                co_return State(); // dropped by the action
            State next = m_state;
            if (answer.isRight()) {
                next.*status = ActionStatus::Success;
                apply(next, answer.rightValue());
            } else {
                next.*status = ActionStatus::Failure;
                next.*errorMessage = answer.leftValue().message;
                if (dropped)
                    dropped(next);
            }
            co_return next;
        },
        [this, status, errorMessage, thrownText = std::move(thrownText),
         dropped](std::exception_ptr error) {
            State failed = m_state;
            failed.*status = ActionStatus::Failure;
            failed.*errorMessage = thrownText(error);
            if (dropped)
                dropped(failed);
            return failed;
        });
    co_await std::move(action);
}
