/*
 * Holds the route table: for each path and name, a page file, a transition and a way to build the
 * page's first properties. The rows are written as RouteDefinition values, turned into AppRoute
 * values at the first call of appRoutes(), and kept unchanged from then on. The lookups by path
 * and by name walk that one list and return pointers into it. The property functions work from the
 * RouteState they are given and from fixed values alone. Page files are stored relative to the
 * module and gain their resource prefix only when their existence is tested or their URL is built.
 */
#include "core/router/app_route.h"
#include "core/router/dashboard_tabs.h"

#include <QFile>

namespace app_routes_detail {
using Props = QVariantMap;

// Gives a path with no leading slash or resource prefix, because modulePageExists() and
// modulePageUrl() each put their own prefix in front.
QString authPage(const char *file)
{
    return QStringLiteral("features/auth/presentation/pages/") + QLatin1String(file);
}

// The feature is the folder name: "pos" and "HeldOrdersPage.qml" give
// "features/pos/presentation/pages/HeldOrdersPage.qml".
QString featurePage(const char *feature, const char *file)
{
    return QStringLiteral("features/") + QLatin1String(feature) +
           QStringLiteral("/presentation/pages/") + QLatin1String(file);
}

// The pages of a listing that also lives inside the dashboard tabs show their own back action.
Props standAlonePage(const RouteState &)
{
    return {{QStringLiteral("standAlone"), true}};
}

// Makes a property function that copies the listed query values under their own names. Every key
// is inserted even when the query lacks it, so the page's own default never applies to these
// properties.
std::function<Props(const RouteState &)> queryProperties(const QStringList &keys)
{
    // The keys are captured by value: the function stays in the route table long after the list
    // passed in is gone, so a reference would dangle.
    return [keys](const RouteState &state) {
        Props properties;
        for (const QString &key : keys)
            properties.insert(key, state.queryValue(key));
        return properties;
    };
}

// Extra map values handed on as they are; an absent key gives no property (the page's default).
std::function<Props(const RouteState &)> extraMapProperties(const QStringList &keys)
{
    return [keys](const RouteState &state) {
        Props properties;
        for (const QString &key : keys) {
            const QVariant value = state.extraMapValue(key);
            // An explicit null counts as absent too; handing it on would overwrite the default the
            // page declares.
            if (value.isValid() && !value.isNull())
                properties.insert(key, value);
        }
        return properties;
    };
}

// True only for a value whose type is exactly QVariantMap and whose entries are all QString. A
// single number or null among them rejects the whole map, while an empty map passes.
bool isTextMap(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = value.toMap();
    for (const QVariant &entry : map) {
        if (entry.metaType().id() != QMetaType::QString)
            return false;
    }
    return true;
}

// The query's phoneOrEmail and otp; an extra map of texts replaces each value it holds.
Props resetPasswordProperties(const RouteState &state)
{
    // The query is read first so that its values can serve as fallbacks below. With
    // "/reset-password?phoneOrEmail=98" and the extra { otp: "1234" }, the page gets phoneOrEmail
    // "98" and otp "1234". An extra key that is present wins even when its text is empty.
    QString phoneOrEmail = state.queryValue(QStringLiteral("phoneOrEmail"));
    QString otp = state.queryValue(QStringLiteral("otp"));
    if (isTextMap(state.extra)) {
        const QVariantMap extra = state.extra.toMap();
        phoneOrEmail = extra.value(QStringLiteral("phoneOrEmail"), phoneOrEmail).toString();
        otp = extra.value(QStringLiteral("otp"), otp).toString();
    }
    return {{QStringLiteral("phoneOrEmail"), phoneOrEmail}, {QStringLiteral("otp"), otp}};
}

// The three profile edit routes open the same page file; this text is the only thing that tells
// the page which section to edit.
Props editProfileSection(const char *section)
{
    return {{QStringLiteral("section"), QString::fromLatin1(section)}};
}

// One row of the table below. Rows are filled by position, so moving a field means changing every
// row.
struct RouteDefinition
{
    const char *path;
    const char *name;
    QString page;
    PageTransition transition;
    // Left empty by rows that write {}. Calling an empty std::function throws
    // std::bad_function_call, so test it before the call.
    std::function<Props(const RouteState &)> properties;
};

// Builds the whole list anew on each call. appRoutes() keeps the single result, and code that
// needs a route should go through it.
QList<AppRoute> buildAppRoutes()
{
    const auto slide300 = PageTransition::slideFromRight(300);
    const auto slide350 = PageTransition::slideFromRight(350);
    const auto fade300 = PageTransition::fade(300);
    const auto query = queryProperties;
    // Shared by the routes whose page names its property "id", just like the query key. Pages with
    // another property name need a function that renames it, as the next one does.
    const auto idQuery = queryProperties({QStringLiteral("id")});
    // Renames the query's id for the two transfer detail pages: "/stock-transfer-details?id=7"
    // gives transferId "7".
    const auto transferIdQuery = [](const RouteState &state) {
        return Props{{QStringLiteral("transferId"), state.queryValue(QStringLiteral("id"))}};
    };
    // Each path and each name must appear once, since the lookups stop at the first match and a
    // later duplicate would never be reached. Paths carry no query here. Each property name a row
    // sends must be declared by its page.
    const QList<RouteDefinition> definitions = {
        {"/splash", "splash", featurePage("splash", "SplashPage.qml"), PageTransition::none(), {}},
        {"/onboarding",
         "onboarding",
         featurePage("onboarding", "OnboardingPage.qml"),
         PageTransition::fadeSlideUp(),
         {}},
        {"/login", "login", authPage("LoginScreen.qml"), PageTransition::slideFromLeft(),
         [](const RouteState &) {
             // Login and register share LoginScreen.qml and differ in this number, 0 here and 1
             // for register, besides their transition.
             return Props{{QStringLiteral("initialTab"), 0}};
         }},
        {"/register", "register", authPage("LoginScreen.qml"), slide350,
         [](const RouteState &) {
             return Props{{QStringLiteral("initialTab"), 1}};
         }},
        {"/otp", "otp", authPage("OtpVerificationScreen.qml"), slide350,
         query({QStringLiteral("phone")})},
        {"/forgot-password", "forgotPassword", authPage("ForgotPasswordScreen.qml"), slide350, {}},
        {"/forgot-password-otp", "forgotPasswordOtp", authPage("ForgotPasswordOtpScreen.qml"),
         slide350, query({QStringLiteral("phoneOrEmail")})},
        {"/reset-password", "resetPassword", authPage("ResetPasswordScreen.qml"), slide350,
         resetPasswordProperties},
        {"/app-pin", "appPin", authPage("AppPinScreen.qml"), PageTransition::fade(180), {}},
        {"/reset-app-pin", "resetAppPin", authPage("ResetAppPinPage.qml"), fade300, {}},
        {"/dashboard", "dashboard", featurePage("dashboard", "DashboardPage.qml"), fade300,
         [](const RouteState &state) {
             // The tab arrives as text and leaves as an index: "/dashboard?tab=reports" gives
             // initialTab 4. An absent or unknown tab gives the home tab.
             return Props{{QStringLiteral("initialTab"),
                           DashboardTabs::indexForQuery(state.queryValue(QStringLiteral("tab")))}};
         }},
        {"/delivery-dashboard",
         "deliveryBoyDashboard",
         featurePage("delivery", "DeliveryBoyDashboardPage.qml"),
         PageTransition::fadeSlideUp(),
         {}},
        {"/customer-dashboard",
         "customerDashboard",
         featurePage("customer_portal", "CustomerDashboardPage.qml"),
         PageTransition::fadeSlideUp(),
         {}},
        {"/products", "products", featurePage("products", "ProductsPage.qml"), slide300,
         standAlonePage},
        {"/categories", "categories", featurePage("products", "CategoriesPage.qml"), slide300, {}},
        {"/product-detail", "productDetail", featurePage("products", "ProductDetailPage.qml"),
         slide300,
         [](const RouteState &state) {
             // The id stays text: "/product-detail?id=42" gives productId "42".
             return Props{{QStringLiteral("productId"), state.queryValue(QStringLiteral("id"))}};
         }},
        {"/add-product", "addProduct", featurePage("products", "AddProductPage.qml"), slide300,
         [](const RouteState &state) {
             // The whole extra value becomes the product, whatever its type. Without one the
             // property is left out, so the page keeps its default.
             return state.extra.isValid() ? Props{{QStringLiteral("product"), state.extra}}
                                          : Props{};
         }},
        {"/profile", "profile", featurePage("profile", "ProfilePage.qml"), slide300, {}},
        {"/profile/edit/personal", "editPersonalInfo",
         featurePage("profile", "EditProfileSectionPage.qml"), slide300,
         [](const RouteState &) { return editProfileSection("personal"); }},
        {"/profile/edit/store", "editStoreInfo",
         featurePage("profile", "EditProfileSectionPage.qml"), slide300,
         [](const RouteState &) { return editProfileSection("store"); }},
        {"/profile/edit/business", "editBusinessInfo",
         featurePage("profile", "EditProfileSectionPage.qml"), slide300,
         [](const RouteState &) { return editProfileSection("business"); }},
        {"/profile-reset-password",
         "profileResetPassword",
         featurePage("profile", "ProfileResetPasswordPage.qml"),
         slide300,
         {}},
        {"/settings/security",
         "security",
         featurePage("security", "SecurityPage.qml"),
         slide300,
         {}},
        {"/notifications",
         "notifications",
         featurePage("notifications", "NotificationPage.qml"),
         slide350,
         {}},
        {"/invoices", "invoices", featurePage("invoices", "InvoicesPage.qml"), slide300,
         standAlonePage},
        {"/invoice-detail", "invoiceDetail", featurePage("invoices", "InvoiceDetailPage.qml"),
         slide300, idQuery},
        {"/delivery-orders", "deliveryOrders", featurePage("delivery", "DeliveryOrdersPage.qml"),
         slide300,
         [](const RouteState &state) {
             // Both values are always sent. A missing isDashboardView converts to false, whereas
             // the dashboard tab showing this same page sends standAlone false and isDashboardView
             // true.
             return Props{{QStringLiteral("standAlone"), true},
                          {QStringLiteral("isDashboardView"),
                           state.extraMapValue(QStringLiteral("isDashboardView")).toBool()}};
         }},
        {"/delivery-order-detail", "deliveryOrderDetail",
         featurePage("delivery", "DeliveryOrderDetailPage.qml"), slide300,
         [](const RouteState &state) {
             return Props{{QStringLiteral("orderId"), state.queryValue(QStringLiteral("id"))}};
         }},
        {"/held-orders", "heldOrders", featurePage("pos", "HeldOrdersPage.qml"), slide300, {}},
        {"/customers", "customers", featurePage("customers", "CustomersPage.qml"), fade300,
         standAlonePage},
        {"/customer-detail", "customerDetail", featurePage("customers", "CustomerDetailPage.qml"),
         slide300,
         [](const RouteState &state) {
             // The customer record is optional, but customerId is always set, so the page can be
             // opened by "/customer-detail?id=5" alone.
             Props properties = extraMapProperties({QStringLiteral("customer")})(state);
             properties.insert(QStringLiteral("customerId"),
                               state.queryValue(QStringLiteral("id")));
             return properties;
         }},
        {"/add-customer", "addCustomer", featurePage("customers", "AddCustomerPage.qml"), slide300,
         extraMapProperties({QStringLiteral("customer"), QStringLiteral("forSale")})},
        {"/sellers", "sellers", featurePage("sellers", "SellersPage.qml"), fade300, standAlonePage},
        {"/add-seller", "addSeller", featurePage("sellers", "AddSellerPage.qml"), slide300,
         extraMapProperties({QStringLiteral("seller")})},
        {"/receipt-settings",
         "receiptSettings",
         featurePage("receipt_settings", "ReceiptSettingsPage.qml"),
         slide300,
         {}},
        {"/shops", "shops", featurePage("shops", "ShopsPage.qml"), slide300, standAlonePage},
        {"/add-shop", "addShop", featurePage("shops", "AddShopPage.qml"), slide300, {}},
        {"/edit-shop", "editShop", featurePage("shops", "EditShopPage.qml"), slide300,
         [](const RouteState &state) {
             // The type is compared by its registered name, so renaming Shop or moving it into a
             // namespace would silently stop the record from being passed. Wrapping the name in
             // QByteArray makes == compare the characters; two plain char pointers would compare
             // addresses. The shopId is sent in either case.
             Props properties{{QStringLiteral("shopId"), state.queryValue(QStringLiteral("id"))}};
             // Only a shop record is handed on; any other extra value is ignored.
             if (state.extra.isValid() && QByteArray(state.extra.metaType().name()) == "Shop")
                 properties.insert(QStringLiteral("shop"), state.extra);
             return properties;
         }},
        {"/credit", "credit", featurePage("credit", "CreditPage.qml"), slide300, standAlonePage},
        {"/credit-detail", "creditDetail", featurePage("credit", "CreditDetailPage.qml"), slide300,
         [](const RouteState &state) {
             // Account id, name and phone all travel in the query, so the page depends on no extra
             // value; each one missing becomes empty text.
             return Props{{QStringLiteral("accountId"), state.queryValue(QStringLiteral("id"))},
                          {QStringLiteral("name"), state.queryValue(QStringLiteral("name"))},
                          {QStringLiteral("phone"), state.queryValue(QStringLiteral("phone"))}};
         }},
        {"/help-support", "helpSupport", featurePage("help_support", "HelpSupportPage.qml"),
         slide300,
         [](const RouteState &) {
             // The dashboard's help tab sends false for this same property.
             return Props{{QStringLiteral("showBackButton"), true}};
         }},
        {"/user-guide",
         "userGuide",
         featurePage("help_support", "UserGuidePage.qml"),
         slide300,
         {}},
        {"/video-tutorials",
         "videoTutorials",
         featurePage("help_support", "VideoTutorialsPage.qml"),
         slide300,
         {}},
        {"/purchases", "purchases", featurePage("purchases", "PurchasesPage.qml"), fade300,
         standAlonePage},
        {"/purchase-order-details", "purchaseOrderDetails",
         featurePage("purchases", "PurchaseOrderDetailsPage.qml"), slide300, idQuery},
        {"/supplier-details", "supplierDetails",
         featurePage("purchases", "SupplierDetailsPage.qml"), slide300, idQuery},
        {"/add-supplier", "addSupplier", featurePage("purchases", "AddSupplierPage.qml"), slide300,
         extraMapProperties({QStringLiteral("supplier")})},
        {"/add-purchase-order", "addPurchaseOrder",
         featurePage("purchases", "AddPurchaseOrderPage.qml"), slide300,
         [](const RouteState &state) {
             Props properties = extraMapProperties({QStringLiteral("supplier")})(state);
             // Unlike supplier, which is left out when absent, isLocked is always sent and falls
             // back to false.
             properties.insert(QStringLiteral("isLocked"),
                               state.extraMapValue(QStringLiteral("isLocked")).toBool());
             return properties;
         }},
        {"/stock-transfers", "stockTransfers",
         featurePage("stock_transfer", "StockTransferPage.qml"), fade300, standAlonePage},
        {"/add-stock-transfer",
         "addStockTransfer",
         featurePage("stock_transfer", "AddStockTransferPage.qml"),
         slide300,
         {}},
        {"/review-stock-transfer", "reviewStockTransfer",
         featurePage("stock_transfer", "ReviewTransferPage.qml"), slide300,
         [](const RouteState &state) {
             // The form that opened the review; without one the page has nothing to submit.
             Props properties;
             // The conversion gives null when the extra value holds no QObject, and then the
             // property is left out. The map carries a bare pointer without owning the form, so
             // the form has to stay alive as long as the page uses it.
             if (QObject *form = state.extra.value<QObject *>())
                 properties.insert(QStringLiteral("addCubit"), QVariant::fromValue(form));
             return properties;
         }},
        {"/stock-transfer-details", "stockTransferDetails",
         featurePage("stock_transfer", "TransferDetailPage.qml"), slide300, transferIdQuery},
        {"/stock-received", "stockReceived", featurePage("stock_received", "StockReceivedPage.qml"),
         fade300, standAlonePage},
        {"/stock-received-details", "stockReceivedDetails",
         featurePage("stock_received", "ReceivedDetailPage.qml"), slide300, transferIdQuery},
        {"/selling-list", "sellingList", featurePage("reports", "SellingListPage.qml"), slide300,
         [](const RouteState &state) {
             // Only the exact text "least" selects that list. A missing type, "Least" or any other
             // text gives "top", so the page sees just these two values.
             const bool least = state.queryValue(QStringLiteral("type")) == QLatin1String("least");
             return Props{{QStringLiteral("listType"),
                           least ? QStringLiteral("least") : QStringLiteral("top")}};
         }},
    };
    QList<AppRoute> routes;
    routes.reserve(definitions.size());
    for (const RouteDefinition &definition : definitions) {
        // AppRoute is filled by position here, so the order of its fields must agree with this
        // line.
        routes.append({QString::fromLatin1(definition.path), QString::fromLatin1(definition.name),
                       definition.page, definition.transition, definition.properties});
    }
    return routes;
}
} // namespace app_routes_detail

const QList<AppRoute> &appRoutes()
{
    // Built on first use and initialised once even if several threads arrive together. As the list
    // is const, pointers to its elements stay valid until the process shuts down.
    static const QList<AppRoute> routes = app_routes_detail::buildAppRoutes();
    return routes;
}

// Compares the whole path, case included, so the query must be cut off first: "/otp" matches,
// "/otp?phone=98" and "/otp/" do not. The result points into the shared table and must not be
// deleted; it is null when nothing matches.
const AppRoute *AppRoute::forPath(const QString &path)
{
    for (const AppRoute &route : appRoutes()) {
        if (route.path == path)
            return &route;
    }
    return nullptr;
}

// Names are matched exactly and need not resemble the path: "deliveryBoyDashboard" finds
// "/delivery-dashboard". Null means the name is unknown.
const AppRoute *AppRoute::forName(const QString &name)
{
    for (const AppRoute &route : appRoutes()) {
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

// QFile reads resources under ":/", whereas QML needs the "qrc:/" form made by modulePageUrl().
// Both prefixes must name the same folder, or a page would be found here and then fail to load.
bool modulePageExists(const QString &page)
{
    return QFile::exists(QStringLiteral(":/app/") + page);
}

QString modulePageUrl(const QString &page)
{
    return QStringLiteral("qrc:/app/") + page;
}

// Looks the file up again on each call; nothing is cached.
bool AppRoute::pageAvailable() const
{
    return modulePageExists(page);
}

// Gives a URL even when the file is absent, so ask pageAvailable() first.
QString AppRoute::pageUrl() const
{
    return modulePageUrl(page);
}
