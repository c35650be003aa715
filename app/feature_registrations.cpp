/*
 * Runs the registration functions one after another in a coroutine that awaits nothing, so control
 * does not leave the list between two of them.
 */
#include "feature_registrations.h"

#include "core/di/injection_container.h"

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
    configureStockTransferDI();
    configureStockReceivedDI();
    configurePosDI();
    // Since the body awaits nothing, this co_return is what makes it a coroutine.
    co_return;
}
