/*
 * Sets up the server's routing: first one guard that asks RouteRoles whether to refuse a request,
 * then the endpoints of each feature, all on the same server and store.
 */
#include "routes/routes.h"

#include "auth/route_roles.h"
#include "demo_store.h"
#include "dev_server.h"

void registerRoutes(DevServer &server, DemoStore &store)
{
    // The guard reads the store at each request, so the store must live as long as the server
    // answers.
    server.setRouteGuard([&store](const DevRequest &request, const QString &pattern) {
        return RouteRoles::refusal(request, store, pattern);
    });
    registerTokenRoutes(server, store);
    registerAuthRoutes(server, store);
    registerCrashRoutes(server, store);
    registerMapRoutes(server, store);
    registerShopRoutes(server, store);
    registerSellerRoutes(server, store);
    registerNotificationRoutes(server, store);
    registerDashboardRoutes(server, store);
    registerReportRoutes(server, store);
    registerCatalogueRoutes(server, store);
    registerOrderRoutes(server, store);
    registerInvoiceRoutes(server, store);
    registerDeliveryRoutes(server, store);
    registerCustomerRoutes(server, store);
    registerPurchaseRoutes(server, store);
    registerProfileRoutes(server, store);
    registerReceiptSettingsRoutes(server, store);
    registerStockTransferRoutes(server, store);
    registerPortalRoutes(server, store);
}
