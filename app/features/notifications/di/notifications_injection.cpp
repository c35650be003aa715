/*
 * Registers the factories that build the notifications feature as a chain: the listing cubit
 * resolves a repository, which resolves a data source, which resolves the ApiService.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "features/notifications/data/datasources/notification_data_source.h"
#include "features/notifications/data/repositories/notifications_repository_impl.h"
#include "features/notifications/presentation/cubits/notification_listing_cubit.h"

// Every notifications screen gets its own state holder, repository and data source.
void configureNotificationsDI()
{
    auto &registry = ServiceRegistry::instance();
    // The lookup sits inside the lambda, so it runs when the factory is called and not during this
    // registration.
    registry.registerFactory<NotificationDataSource>(
        [] { return std::make_shared<NotificationDataSource>(sl<ApiService>()); });
    registry.registerFactory<NotificationsRepository>(
        [] { return std::make_shared<NotificationsRepositoryImpl>(sl<NotificationDataSource>()); });
    registry.registerFactory<NotificationListingCubit>(
        [] { return std::make_shared<NotificationListingCubit>(sl<NotificationsRepository>()); });
}
