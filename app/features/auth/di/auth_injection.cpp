/*
 * Wires the sign-in stack into the service registry as lambdas, which fetch their own dependencies
 * through sl when they run. A use case leads to the repository, which draws on the remote
 * provider, the session store, the token manager and the security service. The store and the token
 * manager are singletons, so the repository and the status cubit work on the same session.
 * ApiService and SecurityService are not registered here and must be in the registry before
 * anything that needs them is resolved.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/network/auth_token_manager.h"
#include "core/services/security/certificate_pinning.h"
#include "core/services/security/security_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "features/auth/data/datasources/auth_remote_provider.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/auth_use_cases.h"

namespace {
template <typename UseCase> void registerAuthUseCase(ServiceRegistry &registry)
{
    // The repository is looked up when the lambda runs, so a use case may be registered before or
    // after it.
    registry.registerFactory<UseCase>(
        [] { return std::make_shared<UseCase>(sl<AuthRepository>()); });
}
} // namespace

// The session services. Nothing built here reads a setting: the cubit, the store and the REST
// client are created during registration, before the settings store opens.
void configureAuthDI()
{
    auto &registry = ServiceRegistry::instance();
    // The shop id goes in as a callback, so each call of it asks the store for the shop active
    // then, not at construction.
    registry.registerFactory<AuthRemoteProvider>([] {
        return std::make_shared<AuthRemoteProvider>(
            sl<ApiService>(), [] { return sl<AuthLocalProvider>()->activeShopId(); });
    });
    registry.registerSingleton<AuthLocalProvider>(
        [] { return std::make_shared<AuthLocalProvider>(); });
    registry.registerSingleton<AuthTokenManager>([] {
        return std::make_shared<AuthTokenManager>(sl<ApiService>()->client()->options().baseUrl,
                                                  sl<AuthLocalProvider>(),
                                                  CertificatePinningAdapter::buildPeerCheck());
    });
    // The repository derives from enable_shared_from_this, so a shared_ptr has to own it before
    // shared_from_this can work.
    registry.registerFactory<AuthRepository>([] {
        return std::make_shared<AuthRepositoryImpl>(sl<AuthRemoteProvider>(),
                                                    sl<AuthLocalProvider>(), sl<AuthTokenManager>(),
                                                    sl<SecurityService>());
    });
    registerAuthUseCase<CheckSessionUseCase>(registry);
    registerAuthUseCase<LogoutUseCase>(registry);
    registerAuthUseCase<LoginUseCase>(registry);
    registerAuthUseCase<RegisterUseCase>(registry);
    registerAuthUseCase<VerifyOtpUseCase>(registry);
    registerAuthUseCase<SendOtpUseCase>(registry);
    registerAuthUseCase<VerifyResetOtpUseCase>(registry);
    registerAuthUseCase<ForgotPasswordUseCase>(registry);
    registerAuthUseCase<ResetPasswordUseCase>(registry);
    registerAuthUseCase<SetupAppPinUseCase>(registry);
    registerAuthUseCase<GetPinStatusUseCase>(registry);
    registerAuthUseCase<ResetAppPinUseCase>(registry);
    registerAuthUseCase<VerifyAppPinUseCase>(registry);
    registry.registerSingleton<AuthStatusCubit>([] {
        return std::make_shared<AuthStatusCubit>(
            callOf(sl<CheckSessionUseCase>()), sl<AuthLocalProvider>(), callOf(sl<LogoutUseCase>()),
            sl<AuthTokenManager>());
    });
}
