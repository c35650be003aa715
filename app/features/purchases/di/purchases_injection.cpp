#include "core/di/feature_registrations.h"
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/purchases/data/datasources/purchases_remote_data_source.h"
#include "features/purchases/data/repositories/purchases_repository_impl.h"

void configurePurchasesDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<PurchasesRemoteDataSource>(
        [] { return std::make_shared<PurchasesRemoteDataSource>(sl<ApiService>()); });
    registry.registerFactory<PurchasesRepository>([] {
        return std::make_shared<PurchasesRepositoryImpl>(sl<PurchasesRemoteDataSource>(),
                                                         sl<AuthLocalProvider>());
    });
}
