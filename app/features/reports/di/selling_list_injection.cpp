/*
 * Registers the factories that chain the selling list's cubit to its repository and data source. A
 * lookup of the cubit runs the chain from the top down.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/reports/data/datasources/selling_list_remote_data_source.h"
#include "features/reports/data/repositories/selling_list_repository_impl.h"
#include "features/reports/presentation/cubits/selling_list_cubit.h"

// The selling list's objects, new on every lookup: each opening of the screen has its own.
void configureSellingListDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<SellingListRemoteDataSource>([] {
        // The shop id is handed over as a function, so it is read from the session when the data
        // source calls it and not fixed at construction.
        return std::make_shared<SellingListRemoteDataSource>(
            sl<ApiService>(), [] { return sl<AuthLocalProvider>()->activeShopId(); });
    });
    registry.registerFactory<SellingListRepository>([] {
        return std::make_shared<SellingListRepositoryImpl>(sl<SellingListRemoteDataSource>());
    });
    registry.registerFactory<SellingListCubit>(
        [] { return std::make_shared<SellingListCubit>(sl<SellingListRepository>()); });
}
