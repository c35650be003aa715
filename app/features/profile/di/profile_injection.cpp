#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/services/geo/geo_directory.h"
#include "core/storage/auth_local_provider.h"
#include "features/profile/data/datasources/profile_remote_data_source.h"
#include "features/profile/data/repositories/profile_repository_impl.h"

// The profile's data layer, made anew for each screen; the screens make their own state
// holders and close them with the page.
void configureProfileDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<ProfileRemoteDataSource>([] {
        const auto session = ServiceRegistry::instance().getIfRegistered<AuthLocalProvider>();
        return std::make_shared<ProfileRemoteDataSource>(
            sl<ApiService>(), [session] { return session ? session->activeShopId() : QString(); });
    });
    registry.registerFactory<ProfileRepository>([] {
        return std::make_shared<ProfileRepositoryImpl>(
            sl<ProfileRemoteDataSource>(),
            ServiceRegistry::instance().getIfRegistered<GeoDirectory>());
    });
}
