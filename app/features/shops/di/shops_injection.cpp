/*
 * Registers the shop feature's objects with the service registry: a chain from data source to
 * repository to the shared shop list, plus the place directory. Most lookups sit inside lambdas,
 * so they wait until the lambda is called. AuthStatusCubit is the exception: it is fetched at once
 * and must be available before configureShopsDI runs.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/services/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "features/shops/data/datasources/shops_remote_data_source.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"

#include <QQmlEngine>

void configureShopsDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<ShopsRemoteDataSource>(
        [] { return std::make_shared<ShopsRemoteDataSource>(sl<ApiService>()); });
    registry.registerFactory<ShopsRepository>(
        [] { return std::make_shared<ShopsRepositoryImpl>(sl<ShopsRemoteDataSource>()); });
    // Place lookups resolve to the shops repository, which is itself a GeoDirectory.
    registry.registerFactory<GeoDirectory>([] { return sl<ShopsRepository>(); });
    registry.registerSingleton<ShopListingCubit>([] {
        ActiveShopSelection activeShop{
            .currentId = [] { return sl<AuthLocalProvider>()->activeShopId(); },
            .select = [](const QString &id,
                         const QString &name) { sl<ActiveShopSwitch>()->select(id, name); },
        };
        auto cubit =
            std::make_shared<ShopListingCubit>(sl<ShopsRepository>(), std::move(activeShop));
        // QML may take ownership of a parentless QObject handed to it and garbage-collect it; the
        // shared_ptr already owns this one, so that would delete it twice.
        QQmlEngine::setObjectOwnership(cubit.get(), QQmlEngine::CppOwnership);
        return cubit;
    });
    // The shop list belongs to the signed-in user: empty it when the session ends.
    sl<AuthStatusCubit>()->registerSessionCleanup([] { sl<ShopListingCubit>()->reset(); });
}
