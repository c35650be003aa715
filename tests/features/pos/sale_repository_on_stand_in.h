/*
 * Builds one sale repository whose two remote sources share the environment's API, and whose local
 * source also backs the held order book, so carts and held orders go through the same settings
 * store.
 */
#pragma once

#include "core/network/network_test_support.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/repositories/pos_repository_impl.h"
#include "platform/prefs/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

// The order repository as the sale screen builds it, calling the test environment's stand-in,
// with its carts and held orders in the settings file at `prefsPath`.
inline std::shared_ptr<PosRepositoryImpl> saleRepositoryOn(NetworkTestEnvironment &env,
                                                           const QString &prefsPath)
{
    // The opener holds its own copy of the path, as it may run after this function has returned
    // and the caller's string is gone.
    const auto local = std::make_shared<PosLocalDataSource>(
        [prefsPath]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
            co_return PreferencesStore::open(prefsPath);
        });
    // The held order book's callback keeps this session and works out the scope at each call, so
    // the scope is not fixed when the repository is built.
    const auto session = env.session();
    return std::make_shared<PosRepositoryImpl>(PosRepositoryImpl::Sources{
        .remote = std::make_shared<PosRemoteDataSource>(env.api()),
        .deliveries = std::make_shared<DeliveryOrdersRemoteDataSource>(env.api()),
        .local = local,
        .heldOrders = std::make_shared<HeldOrderBook>(
            local, [session] { return PosRepositoryImpl::scopeOf(*session); }),
        .session = session,
    });
}
