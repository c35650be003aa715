#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

// Runs jobs one at a time in the order they were submitted; a job that fails ends with its error
// for its own caller and the next job starts normally.
class SerialTaskQueue : public QObject
{
    Q_OBJECT

public:
    using Job = std::function<QCoro::Task<void>()>;

    // Completes when the job has run, with the job's own error if it failed.
    QCoro::Task<void> run(Job job);

signals:
    void advanced();

private:
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
};
