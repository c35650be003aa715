#include "bootstrap.h"

#include "core/di/injection_container.h"
#include "core/storage/shared_pref.h"
#include "core/sync/sync_manager.h"

QCoro::Task<void> bootstrap()
{
    co_await setupDependencyInjections();
    // No setting may be read before the settings store is open.
    co_await SharedPref::load();
    co_await initializePlatformServices();
}

QCoro::Task<void> initializePlatformServices()
{
    co_await SyncManager::initialize();
}
