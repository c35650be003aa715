#include "core/di/service_registry.h"
#include "core/session/auth_status_cubit.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/security/data/datasources/security_local_data_source.h"
#include "features/security/data/repositories/security_repository_impl.h"
#include "features/security/presentation/cubits/security_cubit.h"

// The security page's services; the page makes its own state holder (as the factory below
// does) and drops it when it closes.
void configureSecurityDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<SecurityLocalDataSource>(
        [] { return std::make_shared<SecurityLocalDataSource>(sl<AuthRepository>()); });
    registry.registerFactory<SecurityRepository>(
        [] { return std::make_shared<SecurityRepositoryImpl>(sl<SecurityLocalDataSource>()); });
    registry.registerFactory<SecurityCubit>([] {
        return std::make_shared<SecurityCubit>(sl<SecurityRepository>(), sl<AuthStatusCubit>());
    });
}
