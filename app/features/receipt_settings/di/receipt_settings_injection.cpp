#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/receipt_settings/data/datasources/receipt_settings_remote_data_source.h"
#include "features/receipt_settings/data/repositories/receipt_settings_repository_impl.h"

// The receipt settings' data layer, made anew for each request; the settings page makes its own
// state holder (ReceiptSettingsCubit) and closes it with the page.
void configureReceiptSettingsDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<ReceiptSettingsRemoteDataSource>(
        [] { return std::make_shared<ReceiptSettingsRemoteDataSource>(sl<ApiService>()); });
    registry.registerFactory<ReceiptSettingsRepository>([] {
        const auto session = ServiceRegistry::instance().getIfRegistered<AuthLocalProvider>();
        return std::make_shared<ReceiptSettingsRepositoryImpl>(
            sl<ReceiptSettingsRemoteDataSource>(),
            ServiceRegistry::instance().getIfRegistered<ProfileRepository>(),
            [session] { return session ? session->activeShopId() : QString(); });
    });
}
