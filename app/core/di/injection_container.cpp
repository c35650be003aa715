#include "core/di/injection_container.h"

#include "core/di/feature_registrations.h"
#include "core/di/service_registry.h"
#include "core/localization/language_cubit.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/monitoring/monitoring_service.h"
#include "core/network/api_service.h"
#include "core/services/security/security_service.h"
#include "core/sync/sync_service.h"

QCoro::Task<void> setupDependencyInjections()
{
    configureCoreDI();
    configureAuthDI();
    configureCrashReportingDI();
    configureDashboardDI();
    configureProductsDI();
    configureProfileDI();
    configureCustomersDI();
    configureSellersDI();
    configurePurchasesDI();
    configureShopsDI();
    configureCreditDI();
    configureInvoicesDI();
    configureHelpSupportDI();
    configureSecurityDI();
    configureReceiptSettingsDI();
    configureDeliveryDI();
    configureCustomerPortalDI();
    configureReportsDI();
    configureSellingListDI();
    configureNotificationsDI();
    initStockTransfer();
    initStockReceived();
    configurePosDI();
    co_return;
}

void configureCoreDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerSingleton<LanguageCubit>([] { return std::make_shared<LanguageCubit>(); });
    registry.registerSingleton<MonitoringService>(
        [] { return std::make_shared<MonitoringService>(); });
    registry.registerSingleton<LastApiBreadcrumbStore>(
        [] { return std::make_shared<LastApiBreadcrumbStore>(); });
    // The process-wide instance; selecting the environment builds its client.
    registry.registerSingleton<ApiService>([] {
        const std::shared_ptr<ApiService> api = ApiService::instance();
        api->configureFromAppConfig();
        return api;
    });
    registry.registerSingleton<SecurityService>([] { return std::make_shared<SecurityService>(); });
    registry.registerSingleton<SyncService>([] { return std::make_shared<SyncService>(); });
}

void configureCrashReportingDI() {}
