/*
 * Wires up the core, auth and dashboard registrations and checks that ending the session clears
 * the dashboard state. The repository and the data source are new objects on each lookup, while
 * the filter and data cubits are shared, so whoever looks them up later sees the cleared state.
 * The load is started before the session ends, which makes the reset happen while a request is
 * open.
 */
#include "core/di/injection_container.h"
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/shop_figures/dashboard_remote_datasource.h"
#include "core/storage/shared_pref.h"
#include "feature_registrations.h"
#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"

#include <gtest/gtest.h>

namespace {

class DashboardInjectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing listens there: a load fails at once instead of reaching out.
        qputenv("QUILLO_API_BASE_URL", "http://127.0.0.1:1/api/v1/");
        resetDashboardInjectionWorld();
    }
    void TearDown() override
    {
        resetDashboardInjectionWorld();
        qunsetenv("QUILLO_API_BASE_URL");
    }

    // These three keep state for the whole process. Resetting them before and after the test keeps
    // registrations and stored values from passing between this test and others in the same
    // program.
    static void resetDashboardInjectionWorld()
    {
        ServiceRegistry::instance().resetForTesting();
        ApiService::resetForTesting();
        SharedPref::resetForTesting();
    }
};

TEST_F(DashboardInjectionTest, SessionEndClearsTheSharedDashboardState)
{
    configureCoreDI();
    configureAuthDI();
    configureDashboardDI();
    EXPECT_NE(sl<DashboardRepository>(), sl<DashboardRepository>());
    EXPECT_NE(sl<DashboardRemoteDataSource>(), sl<DashboardRemoteDataSource>());
    const auto filter = sl<DashboardFilterCubit>();
    const auto data = sl<DashboardDataCubit>();
    EXPECT_EQ(sl<DashboardFilterCubit>(), filter);
    EXPECT_EQ(sl<DashboardDataCubit>(), data);

    QCoro::waitFor(SharedPref::load());
    sl<AuthStatusCubit>()->loginCompleted(UserSession{.accessToken = QStringLiteral("a"),
                                                      .refreshToken = QStringLiteral("r"),
                                                      .user = User{.id = QStringLiteral("1")}});
    filter->setShopId(QStringLiteral("1"));
    // The shop is already chosen, so opening the gate starts a load at once. The state is checked
    // before control returns to the event loop, where the failed connection would be reported.
    data->setLoadEnabled(true);
    EXPECT_EQ(data->state().kind, DashboardDataState::Kind::loading);

    QCoro::waitFor(sl<AuthStatusCubit>()->clearLocalSession());
    EXPECT_EQ(filter->state(), DashboardFilterState{});
    EXPECT_EQ(data->state(), DashboardDataState::initialState());
    EXPECT_FALSE(data->isLoadEnabled());
}

} // namespace
