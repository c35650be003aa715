#pragma once

#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>

// The text form of what a help load threw: an exception's message, or a plain description for
// anything else.
QString helpLoadErrorText(std::exception_ptr error);

// A help page's state holder. State has a `status` enum {initial, loading, loaded, error} and
// an `errorMessage`, and copyWith(Changes) always takes errorMessage from the changes.
template <typename State> class HelpLoadCubit : public Cubit<State>
{
public:
    // The status without its type: "initial", "loading", "loaded" or "error".
    QString statusName() const
    {
        const QString name = toString(this->state().status);
        return name.mid(name.indexOf(u'.') + 1);
    }

protected:
    using Cubit<State>::Cubit;

    // Does nothing while a load runs. Otherwise emits loading, awaits `fetch()` (a coroutine
    // answering the loaded content as State::Changes; the copy of `fetch` lives until the load
    // ends) and emits that content as loaded, or what it threw as error; emits nothing once the
    // holder is closed.
    QCoro::Task<void> runLoad(std::function<QCoro::Task<typename State::Changes>()> fetch);
};

template <typename State>
QCoro::Task<void>
HelpLoadCubit<State>::runLoad(std::function<QCoro::Task<typename State::Changes>()> fetch)
{
    using Status = decltype(State::status);
    if (this->state().status == Status::loading)
        co_return;
    this->emitState(this->state().copyWith({.status = Status::loading}));
    const auto alive = this->guard();
    std::exception_ptr failure;
    try {
        typename State::Changes loaded = co_await fetch();
        if (!alive)
            co_return;
        loaded.status = Status::loaded;
        this->emitState(this->state().copyWith(loaded));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    this->emitState(this->state().copyWith(
        {.status = Status::error, .errorMessage = helpLoadErrorText(failure)}));
}
