#pragma once

#include <QCoro/QCoroTask>

// Fills the registry at start-up: the core services, the session, crash reporting, then each
// feature's registration in a fixed order.
QCoro::Task<void> setupDependencyInjections();

// Each feature registers its data sources, repositories and state holders in one function.
// setupDependencyInjections() (feature_registrations.cpp) runs them in its order.
void configureAuthDI();
void configureDashboardDI();
void configureProductsDI();
// The shop's category ranking by sales, by which the products tab and the sale catalogue order
// their categories. configureProductsDI runs it.
void configureCategoryRankingDI();
void configureProfileDI();
void configureCustomersDI();
void configureSellersDI();
void configurePurchasesDI();
void configureShopsDI();
void configureCreditDI();
void configureInvoicesDI();
void configureHelpSupportDI();
void configureSecurityDI();
void configureReceiptSettingsDI();
void configureDeliveryDI();
void configureCustomerPortalDI();
void configureReportsDI();
void configureSellingListDI();
void configureNotificationsDI();
void configureStockTransferDI();
void configureStockReceivedDI();
void configurePosDI();
