#include "core/di/injection_container.h"

#include "core/di/feature_registrations.h"
#include "core/di/service_registry.h"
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
    registry.registerSingleton<SyncService>([] { return std::make_shared<SyncService>(); });
}

void configureCrashReportingDI() {}
