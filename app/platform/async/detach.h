#pragma once

#include <QCoro/QCoroTask>

// Runs a coroutine without waiting for it. An exception it throws reaches UncaughtErrors
// instead of vanishing with the task.
void detach(QCoro::Task<void> &&task);
