#include "serial_task_queue.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

QCoro::Task<void> SerialTaskQueue::run(Job job)
{
    const quint64 ticket = m_nextTicket++;
    const QPointer<SerialTaskQueue> self(this);
    while (self && m_serving != ticket)
        co_await qCoro(this, &SerialTaskQueue::advanced);
    std::exception_ptr error;
    try {
        co_await job();
    } catch (...) {
        error = std::current_exception();
    }
    if (self) {
        ++m_serving;
        // The next job starts from the event loop, not inside this one's completion.
        QMetaObject::invokeMethod(this, &SerialTaskQueue::advanced, Qt::QueuedConnection);
    }
    if (error)
        std::rethrow_exception(error);
}
