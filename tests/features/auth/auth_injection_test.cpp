/*
 * Registers the core and auth services in an empty registry, resolves them and drives one session
 * from login to invalidation. Control passes from the token manager to the shared AuthStatusCubit,
 * whose registered cleanups then run, so the wiring is proved by its effects. The registry, the
 * API service and the settings are process-wide state, reset before and after the test.
 */
#include "core/di/injection_container.h"
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/network/auth_token_manager.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "feature_registrations.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/testing/test_wait.h"

#include <gtest/gtest.h>

namespace {

class AuthInjectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceRegistry::instance().resetForTesting();
        ApiService::resetForTesting();
        SharedPref::resetForTesting();
    }
    void TearDown() override
    {
        ServiceRegistry::instance().resetForTesting();
        ApiService::resetForTesting();
        SharedPref::resetForTesting();
    }
};

TEST_F(AuthInjectionTest, SessionServicesAreBuiltBeforeSettingsLoadAndWiredTogether)
{
    configureCoreDI();
    configureAuthDI();
    // Registration-time creation, as the features' cleanup registrations cause it.
    const auto cubit = sl<AuthStatusCubit>();
    // Has to be checked before load() below: it shows that building the cubit does not itself load
    // the settings.
    EXPECT_FALSE(SharedPref::isLoaded());
    EXPECT_EQ(sl<AuthStatusCubit>(), cubit);
    EXPECT_EQ(sl<AuthLocalProvider>(), sl<AuthLocalProvider>());
    // Unequal results show a new object per request, unlike the two shared services above.
    EXPECT_NE(sl<AuthRepository>(), sl<AuthRepository>());
    EXPECT_NE(sl<VerifyAppPinUseCase>(), sl<VerifyAppPinUseCase>());

    QCoro::waitFor(SharedPref::load());
    QStringList ran;
    cubit->registerSessionCleanup([&ran] { ran.append(QStringLiteral("dashboard")); });
    cubit->registerSessionCleanup([&ran] { ran.append(QStringLiteral("sellers")); });
    cubit->loginCompleted(UserSession{.accessToken = QStringLiteral("a"),
                                      .refreshToken = QStringLiteral("r"),
                                      .user = User{.id = QStringLiteral("1")}});
    // A rejected refresh reaches the state holder through the token manager.
    QCoro::waitFor(sl<AuthTokenManager>()->invalidateSession());
    // The cleanups may finish after invalidateSession() has returned, so the test polls for both
    // before it looks at state and order.
    EXPECT_TRUE(TestWait::until([&] { return ran.size() >= 2; }));
    EXPECT_EQ(cubit->state().kind, AuthStatusState::Kind::unauthenticated);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("dashboard"), QStringLiteral("sellers")}));
}

} // namespace
