/*
 * Lets a coroutine wait for an outcome recorded elsewhere.
 */
#include "completion_signal.h"

#include <QCoro/QCoroSignal>

void CompletionSignal::complete(std::exception_ptr error)
{
    // Set before the signal, so a woken waiter reads the finished outcome.
    m_done = true;
    m_error = std::move(error);
    emit completed();
}

QCoro::Task<bool> CompletionSignal::waitFor(std::chrono::milliseconds limit)
{
    // A signal already sent would not wake a later waiter.
    if (!m_done)
        co_await qCoro(this, &CompletionSignal::completed, limit);
    co_return m_done;
}
