#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <exception>

// A one-shot outcome that a coroutine can wait for with a time limit, while the work that
// completes it runs on regardless.
class CompletionSignal : public QObject
{
    Q_OBJECT

public:
    // Records the outcome (an error, or none for success) and wakes the waiter.
    void complete(std::exception_ptr error = {});
    bool isDone() const { return m_done; }
    std::exception_ptr error() const { return m_error; }

    // True once completed; false when the limit passed first.
    QCoro::Task<bool> waitFor(std::chrono::milliseconds limit);

signals:
    void completed();

private:
    bool m_done = false;
    std::exception_ptr m_error;
};
