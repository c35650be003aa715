#include "core/di/feature_registrations.h"
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "features/shops/presentation/cubit/shop_form_cubit.h"

void configureShopsDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<ShopsRepository>(
        [] { return std::make_shared<ShopsRepositoryImpl>(sl<ApiService>()); });
    registry.registerFactory<ShopFormCubit>(
        [] { return std::make_shared<ShopFormCubit>(sl<ShopsRepository>()); });
}
