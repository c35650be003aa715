#include "auth/route_roles.h"

#include "auth/request_auth.h"
#include "envelope.h"

namespace {

using namespace RouteRoles;

constexpr Roles managers = shopAdmin | shopManager;
constexpr Roles counter = shopAdmin | shopManager | seller;
constexpr Roles shopStaff = counter | deliveryStaff;
constexpr Roles everyone = shopStaff | customer;

constexpr HttpMethod get = HttpMethod::Get;
constexpr HttpMethod post = HttpMethod::Post;
constexpr HttpMethod patch = HttpMethod::Patch;
constexpr HttpMethod del = HttpMethod::Delete;

Rule open(HttpMethod method, const char *pattern)
{
    return {method, pattern, 0, true};
}

QString roleText(Roles role)
{
    switch (role) {
    case shopAdmin:
        return QStringLiteral("A shop admin");
    case shopManager:
        return QStringLiteral("A shop manager");
    case seller:
        return QStringLiteral("A seller");
    case deliveryStaff:
        return QStringLiteral("Delivery staff");
    case customer:
        return QStringLiteral("A customer");
    default:
        return QStringLiteral("This account");
    }
}

QString whatOf(HttpMethod method, const QString &pattern)
{
    return QString::fromLatin1(httpMethodName(method)) + u' ' + pattern;
}

} // namespace

namespace RouteRoles {

const std::vector<Rule> &rules()
{
    static const std::vector<Rule> table = {
        // Signing in, its codes and the lists the sign-up form reads.
        open(post, "/auth/login"),
        open(post, "/auth/register"),
        open(post, "/auth/send-otp"),
        open(post, "/auth/verify-otp"),
        open(post, "/auth/password"),
        open(post, "/auth/verify-reset-otp"),
        open(post, "/auth/reset-password-verify"),
        open(post, "/auth/refresh"),
        open(post, "/auth/logout"),
        open(get, "/store-types"),
        open(get, "/geo/states"),
        open(get, "/geo/cities"),
        open(get, "/legal/privacy-policy"),
        open(get, "/legal/terms-and-conditions"),
        open(post, "/mobile-crashes"),
        open(get, "/map/tiles/<z>/<x>/<y>"),
        open(get, "/map/reverse"),

        // Every signed-in account: its own PIN, password and notifications.
        {get, "/auth/pin/status", everyone},
        {post, "/auth/pin/setup", everyone},
        {post, "/auth/pin/verify", everyone},
        {post, "/auth/pin/change", everyone},
        {post, "/auth/pin/remove", everyone},
        {post, "/auth/pin/reset", everyone},
        {post, "/auth/password/change", everyone},
        {get, "/auth/account-deletion-steps", everyone},
        {get, "/notifications", everyone},

        // Shops: the shop switcher and headers of every staff screen; the owner manages them.
        {get, "/shops", shopStaff},
        {get, "/shops/<id>", shopStaff},
        {post, "/shops", shopAdmin, false, "Only the shop owner can add shops"},
        {patch, "/shops/<id>", shopAdmin, false, "Only the shop owner can change shops"},
        {del, "/shops/<id>", shopAdmin, false, "Only the shop owner can change shops"},
        {patch, "/auth/pin/require/<shopId>", shopAdmin},
        {get, "/shops/<id>/details", counter},
        {patch, "/shops/<id>/details", managers},
        {post, "/shops/<id>/image", managers},
        {get, "/shops/<id>/settings", counter},
        {post, "/shops/<id>/settings", managers},
        {post, "/settings/receipt/test-print", counter},
        {get, "/settings/receipt/devices", counter},

        // Staff accounts: owners and managers.
        {get, "/sellers/<shopId>", managers, false, "Only owners and managers manage sellers"},
        {post, "/sellers/<shopId>", managers, false, "Only owners and managers manage sellers"},
        {patch, "/sellers/<shopId>/<sellerId>", managers, false,
         "Only owners and managers manage sellers"},
        {del, "/sellers/<shopId>/<sellerId>", managers, false,
         "Only owners and managers manage sellers"},

        // Home, reports and the selling list.
        {get, "/dashboard/<shopId>", counter},
        {get, "/dashboard/<shopId>/category-stats", counter},
        {get, "/dashboard/<shopId>/product-performance", counter},
        {get, "/reports", counter},

        // Catalogue: the counter reads it; owners and managers change it.
        {get, "/products", counter},
        {get, "/products/stats", counter},
        {get, "/products/<id>", counter},
        {get, "/products/<id>/analytics", counter},
        {post, "/products", managers},
        {patch, "/products/<id>", managers},
        {del, "/products/<id>", managers},
        {post, "/products/<id>/barcode", managers},
        {get, "/categories", counter},
        {post, "/categories", managers},
        {patch, "/categories/<id>", managers},
        {del, "/categories/<id>", managers},

        // Sales: the counter books and takes back; delivery staff read and move their orders
        // (the order's state machine says which move each role makes).
        {post, "/orders", counter},
        {get, "/orders", shopStaff},
        {get, "/orders/stats", shopStaff},
        {get, "/orders/<id>", shopStaff},
        {patch, "/orders/<id>/status", shopStaff},
        {post, "/orders/<id>/returns", counter},
        {get, "/pos/delivery-orders", shopStaff},
        {post, "/pos/delivery-orders/<id>/pick", deliveryStaff, false,
         "Only delivery staff pick up orders"},
        {get, "/invoices/<shopId>", counter},
        {get, "/invoices/<shopId>/stats", counter},
        {get, "/invoices/<shopId>/<id>", counter},

        // Customers and their udhaar: the counter; removing one is for owners and managers.
        {get, "/customers", counter},
        {post, "/customers", counter},
        {get, "/customers/stats", counter},
        {get, "/customers/credit-account/dashboard", counter},
        {get, "/customers/<id>", counter},
        {patch, "/customers/<id>", counter},
        {del, "/customers/<id>", managers},
        {get, "/customers/<id>/credit-account/transactions", counter},
        {post, "/customers/<id>/credit-account/transaction", counter},

        // Purchasing: the counter reads, orders and receives goods; owners and managers keep
        // the supplier list and cancel orders.
        {get, "/suppliers", counter},
        {get, "/suppliers/<id>", counter},
        {post, "/suppliers", managers},
        {patch, "/suppliers/<id>", managers},
        {del, "/suppliers/<id>", managers},
        {get, "/purchase-orders", counter},
        {get, "/purchase-orders/stats", counter},
        {get, "/purchase-orders/<id>", counter},
        {post, "/purchase-orders", counter},
        {post, "/purchase-orders/<id>/receive", counter},
        {post, "/purchase-orders/<id>/cancel", managers},

        // Stock transfers between the owner's shops: the counter asks and receives; owners
        // and managers approve, dispatch and cancel.
        {get, "/stock-transfers", counter},
        {get, "/stock-transfers/stats", counter},
        {get, "/stock-transfers/<id>", counter},
        {post, "/stock-transfers", counter},
        {patch, "/stock-transfers/<id>/approve", managers},
        {patch, "/stock-transfers/<id>/dispatch", managers},
        {patch, "/stock-transfers/<id>/receive", counter},
        {patch, "/stock-transfers/<id>/cancel", managers},

        // The customer portal.
        {get, "/customer-portal/dashboard", customer, false, "The portal is for customers"},
        {get, "/customer-portal/orders", customer, false, "The portal is for customers"},
        {get, "/customer-portal/shops", customer, false, "The portal is for customers"},
        {get, "/customer-portal/shops/<id>/products", customer, false,
         "The portal is for customers"},
        {get, "/customer-portal/profile", customer, false, "The portal is for customers"},
        {post, "/customer-portal/checkout", customer, false, "The portal is for customers"},
    };
    return table;
}

std::optional<Rule> ruleOf(HttpMethod method, const QString &pattern)
{
    for (const Rule &rule : rules()) {
        if (rule.method == method && QLatin1String(rule.pattern) == pattern)
            return rule;
    }
    return std::nullopt;
}

Roles roleOf(const QString &name)
{
    if (name == u"SHOP_ADMIN")
        return shopAdmin;
    if (name == u"SHOP_MANAGER")
        return shopManager;
    if (name == u"SELLER")
        return seller;
    if (name == u"DELIVERY_BOY")
        return deliveryStaff;
    if (name == u"CUSTOMER")
        return customer;
    return 0;
}

std::optional<DevResponse> refusal(const DevRequest &request, const DemoStore &store,
                                   const QString &pattern)
{
    // A route the table lacks is one a test added to the server for itself; the table's own
    // test holds every route of registerRoutes to an entry.
    const std::optional<Rule> rule = ruleOf(request.method, pattern);
    if (!rule || rule->open)
        return std::nullopt;
    const RequestAuth auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
    if (!auth)
        return auth.failure();
    const QJsonObject user = auth.user();
    const Roles role = roleOf(user.value(u"role").toString());
    if (rule->roles & role)
        return std::nullopt;
    if (user.value(u"isSuperAdmin").toBool() && (rule->roles & shopStaff))
        return std::nullopt;
    if (rule->refusal)
        return Envelope::error(403, QString::fromUtf8(rule->refusal));
    return Envelope::error(403, QStringLiteral("%1 may not do this (%2)")
                                    .arg(roleText(role), whatOf(request.method, pattern)));
}

} // namespace RouteRoles
