/*
 * Owns the single manager: instance() returns null before initialize(), and repeating initialize()
 * destroys the manager handed out earlier.
 */
#include "core/sync/sync_manager.h"

namespace {
std::unique_ptr<SyncManager> &syncManagerInstance()
{
    static std::unique_ptr<SyncManager> manager;
    return manager;
}
} // namespace

QCoro::Task<void> SyncManager::initialize()
{
    syncManagerInstance() = std::make_unique<SyncManager>();
    co_return;
}

SyncManager *SyncManager::instance()
{
    return syncManagerInstance().get();
}
