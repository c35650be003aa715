/*
 * Registers how the sellers' data source and repository are built, the repository under its
 * interface so that users needn't know the implementation.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/sellers/data/datasources/sellers_remote_data_source.h"
#include "features/sellers/data/repositories/sellers_repository_impl.h"

void configureSellersDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<SellersRemoteDataSource>(
        [] { return std::make_shared<SellersRemoteDataSource>(sl<ApiService>()); });
    registry.registerFactory<SellersRepository>([] {
        // The inner lambda looks the shop up at each call instead of fixing it when the repository
        // is built.
        return std::make_shared<SellersRepositoryImpl>(
            sl<SellersRemoteDataSource>(), [] { return sl<AuthLocalProvider>()->activeShopId(); });
    });
}
