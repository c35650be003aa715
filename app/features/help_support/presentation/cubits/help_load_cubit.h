#pragma once

#include "core/network/failures.h"
#include "platform/either.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

// A help page's state holder. State has a `status` enum {initial, loading, loaded, error} and
// an `errorMessage`, and copyWith(Changes) always takes errorMessage from the changes.
template <typename State> class HelpLoadCubit : public Cubit<State>
{
public:
    ActionStatus::Value status() const
    {
        using Status = decltype(State::status);
        switch (this->state().status) {
        case Status::initial:
            break;
        case Status::loading:
            return ActionStatus::Loading;
        case Status::loaded:
            return ActionStatus::Success;
        case Status::error:
            return ActionStatus::Failure;
        }
        return ActionStatus::Initial;
    }

protected:
    using Cubit<State>::Cubit;

    // Does nothing while a load runs. Otherwise runs `fetch()` (a coroutine answering the loaded
    // content as State::Changes, or the repository's Failure; the copy of `fetch` lives until the
    // load ends) as the holder's action: the content shows as loaded, a failure as error.
    QCoro::Task<void>
    runLoad(std::function<QCoro::Task<Either<Failure, typename State::Changes>>()> fetch);
};

template <typename State>
QCoro::Task<void> HelpLoadCubit<State>::runLoad(
    std::function<QCoro::Task<Either<Failure, typename State::Changes>>()> fetch)
{
    using Status = decltype(State::status);
    if (this->state().status == Status::loading)
        co_return;
    auto load = this->runAction(
        this->state().copyWith({.status = Status::loading}),
        [this, fetch, alive = this->guard()]() -> QCoro::Task<State> {
            const Either<Failure, typename State::Changes> answer = co_await fetch();
            if (!alive)
                co_return State();
            if (answer.isLeft())
                co_return this->state().copyWith(
                    {.status = Status::error, .errorMessage = answer.leftValue().message});
            typename State::Changes loaded = answer.rightValue();
            loaded.status = Status::loaded;
            co_return this->state().copyWith(loaded);
        },
        [this](std::exception_ptr error) {
            return this->state().copyWith(
                {.status = Status::error, .errorMessage = actionErrorText(error)});
        });
    co_await std::move(load);
}
