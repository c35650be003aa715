/*
 * Describes what each dashboard tab shows, from one constant table whose row number is the tab
 * index. Every function goes through tabInfo(), directly or by way of pageFile(), so an index out
 * of range ends in an empty result instead of a read past the table. Files are tested and turned
 * into URLs by the same helpers the routes use.
 */
#include "core/router/dashboard_tab_pages.h"

#include "core/router/app_route.h"
#include "core/router/dashboard_tabs.h"

namespace dashboard_tab_pages_detail {
struct TabInfo
{
    const char *page; // inside "features/"
    const char *titleKey;
    // When true the page is sent standAlone as false; when false the property is not sent at all
    // and the page's default holds.
    bool hasStandAloneFlag;
};

// In tab order: home, sale, products, customers, reports, profile, purchases, delivery orders,
// stock transfer, stock received, credit, invoices, shops, sellers, help and support.
constexpr TabInfo kTabs[DashboardTabs::tabCount] = {
    {"dashboard/presentation/pages/DashboardHomeTab.qml", "nav_dashboard", false},
    {"pos/presentation/pages/PosPage.qml", "nav_pos_sell", false},
    {"products/presentation/pages/ProductsPage.qml", "products", true},
    {"customers/presentation/pages/CustomersPage.qml", "customers", false},
    {"reports/presentation/pages/ReportsPage.qml", "nav_reports", false},
    {"profile/presentation/pages/ProfilePage.qml", "nav_profile_settings", false},
    {"purchases/presentation/pages/PurchasesPage.qml", "nav_purchases", true},
    {"delivery/presentation/pages/DeliveryOrdersPage.qml", "nav_delivery_orders", true},
    {"stock_transfer/presentation/pages/StockTransferPage.qml", "nav_stock_transfer", true},
    {"stock_received/presentation/pages/StockReceivedPage.qml", "nav_stock_received", true},
    {"credit/presentation/pages/CreditPage.qml", "nav_credit", true},
    {"invoices/presentation/pages/InvoicesPage.qml", "nav_invoices", true},
    {"shops/presentation/pages/ShopsPage.qml", "nav_shops", true},
    {"sellers/presentation/pages/SellersPage.qml", "nav_sellers", true},
    {"help_support/presentation/pages/HelpSupportPage.qml", "nav_help", false},
};

// The pointer leads into the constant table, so it stays valid and is never deleted. Callers must
// check for null.
const TabInfo *tabInfo(int index)
{
    if (index < 0 || index >= DashboardTabs::tabCount)
        return nullptr;
    return &kTabs[index];
}
} // namespace dashboard_tab_pages_detail

namespace DashboardTabPages {

QString pageFile(int index)
{
    const auto *tab = dashboard_tab_pages_detail::tabInfo(index);
    return tab ? QStringLiteral("features/") + QLatin1String(tab->page) : QString();
}

QString titleKey(int index)
{
    const auto *tab = dashboard_tab_pages_detail::tabInfo(index);
    return tab ? QString::fromLatin1(tab->titleKey) : QString();
}

// An empty map is also a normal answer, as for the home tab, so it does not reveal a bad index.
// The delivery orders tab gets two entries: standAlone false and isDashboardView true.
QVariantMap pageProperties(int index)
{
    const auto *tab = dashboard_tab_pages_detail::tabInfo(index);
    if (!tab)
        return {};
    QVariantMap properties;
    if (tab->hasStandAloneFlag)
        properties.insert(QStringLiteral("standAlone"), false);
    if (index == DashboardTabs::deliveryOrders)
        properties.insert(QStringLiteral("isDashboardView"), true);
    if (index == DashboardTabs::helpSupport)
        properties.insert(QStringLiteral("showBackButton"), false);
    return properties;
}

// Empty covers both an unknown index and a page that is not in the module.
QString availablePageUrl(int index)
{
    const QString file = pageFile(index);
    if (file.isEmpty() || !modulePageExists(file))
        return {};
    return modulePageUrl(file);
}

} // namespace DashboardTabPages
