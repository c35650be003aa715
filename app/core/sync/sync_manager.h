#pragma once

#include <QCoro/QCoroTask>
#include <memory>

// The synchronisation manager: one process-wide instance, replaced by initialize().
// Nothing is queued or synchronised.
class SyncManager
{
public:
    static QCoro::Task<void> initialize();
    static SyncManager *instance();
};
