#pragma once

class DemoStore;
class DevServer;

// Registers the endpoints of every feature. Each feature keeps its endpoints in its own file,
// routes/<feature>_routes.cpp, with a function `void register<Feature>Routes(DevServer &,
// DemoStore &)` declared here and called from registerRoutes.
void registerRoutes(DevServer &server, DemoStore &store);

// POST /auth/refresh (token_routes.cpp).
void registerTokenRoutes(DevServer &server, DemoStore &store);

// /auth sign-in, registration, codes, password reset, sign-out and app PIN; "/store-types",
// "/geo/states" and "/geo/cities" (auth_routes.cpp).
void registerAuthRoutes(DevServer &server, DemoStore &store);

// "/map/tiles/<z>/<x>/<y>" (generated PNG tiles) and "/map/reverse" (reverse geocoding in the
// Nominatim format) for the map of the shop forms (map_routes.cpp).
void registerMapRoutes(DevServer &server, DemoStore &store);

// POST "/mobile-crashes": crash reports of the client, kept in "mobile_crashes"
// (crash_routes.cpp).
void registerCrashRoutes(DevServer &server, DemoStore &store);

// GET "/notifications": the signed-in user's newest notifications (notification_routes.cpp).
void registerNotificationRoutes(DevServer &server, DemoStore &store);

// "/shops" (the signed-in user's shops in the store's order; create) and "/shops/<id>" (read,
// change, delete) (shop_routes.cpp).
void registerShopRoutes(DevServer &server, DemoStore &store);

// "/sellers/<shopId>" (list with search and pages, create) and "/sellers/<shopId>/<sellerId>"
// (change, delete) (seller_routes.cpp).
void registerSellerRoutes(DevServer &server, DemoStore &store);

// GET "/dashboard/<shopId>" and "/dashboard/<shopId>/category-stats": demo statistics of one of
// the signed-in user's shops (dashboard_routes.cpp).
void registerDashboardRoutes(DevServer &server, DemoStore &store);

// "/products", "/products/stats", "/products/<id>" (+ "/barcode", "/analytics") and
// "/categories" of a shop, and the uploaded images under "/uploads/<file>" at the host root
// (catalogue_routes.cpp).
void registerCatalogueRoutes(DevServer &server, DemoStore &store);

// POST "/orders" (booked once per idempotency key; lowers stock, charges credit to the
// customer), GET "/orders", "/orders/stats", "/orders/<id>", PATCH "/orders/<id>/status"
// (order_routes.cpp).
void registerOrderRoutes(DevServer &server, DemoStore &store);

// GET "/invoices/<shopId>" (the shop's orders as invoices: status, search, sort, page),
// "/invoices/<shopId>/stats" and "/invoices/<shopId>/<id>"; POST "/orders/<id>/returns" (an
// order taken back once: stock restored, the unpaid part off the customer's credit)
// (invoice_routes.cpp).
void registerInvoiceRoutes(DevServer &server, DemoStore &store);

// GET "/pos/delivery-orders" (the shop's delivery orders for its delivery staff) and POST
// "/pos/delivery-orders/<id>/pick" (taken on by the signed-in member, once) (delivery_routes.cpp).
void registerDeliveryRoutes(DevServer &server, DemoStore &store);

// "/customers" of a shop (list, stats, one customer, create, update, delete), the credit
// dashboard "/customers/credit-account/dashboard" and one customer's ledger
// "/customers/<id>/credit-account/transactions" and new entry ".../transaction"
// (customer_routes.cpp).
void registerCustomerRoutes(DevServer &server, DemoStore &store);

// "/suppliers" of a shop (list with search, one supplier, create, update, delete) and
// "/purchase-orders" (list with status filter, "/stats", one order, create once per sync id,
// "/<id>/receive" and "/<id>/cancel") (purchase_routes.cpp).
void registerPurchaseRoutes(DevServer &server, DemoStore &store);

// "shops/<id>/details" (GET, PATCH) and "shops/<id>/image" (POST) of the store profile,
// "legal/privacy-policy", "legal/terms-and-conditions", "/auth/password/change" and
// "/auth/account-deletion-steps" (profile_routes.cpp).
void registerProfileRoutes(DevServer &server, DemoStore &store);

// "shops/<id>/settings" (GET, POST: every member kept per shop), POST
// "/settings/receipt/test-print" and GET "/settings/receipt/devices"
// (receipt_settings_routes.cpp).
void registerReceiptSettingsRoutes(DevServer &server, DemoStore &store);

// GET "/reports" (the figures of the "shopId" query's shop, else the caller's shop) and
// "/dashboard/<shopId>/product-performance" (the selling list), both computed from the shop's
// orders (report_routes.cpp).
void registerReportRoutes(DevServer &server, DemoStore &store);

// "/stock-transfers" of the shop in the shop header: list, stats, one transfer, create, and the
// steps approve, dispatch, receive and cancel, which move the shops' stock
// (stock_transfer_routes.cpp).
void registerStockTransferRoutes(DevServer &server, DemoStore &store);

// "/customer-portal" dashboard, orders, profile, shops, a shop's products and checkout, for the
// signed-in customer (portal_routes.cpp).
void registerPortalRoutes(DevServer &server, DemoStore &store);
