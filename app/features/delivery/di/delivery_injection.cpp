/*
 * Binds the delivery repository to its implementation, which gets the registry's POS repository
 * when the factory runs.
 */
#include "core/di/service_registry.h"
#include "features/delivery/data/repositories/delivery_repository_impl.h"
#include "features/pos/domain/repositories/pos_repository.h"

void configureDeliveryDI()
{
    ServiceRegistry::instance().registerFactory<DeliveryRepository>(
        [] { return std::make_shared<DeliveryRepositoryImpl>(sl<PosRepository>()); });
}
