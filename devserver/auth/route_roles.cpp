/*
 * Decides which roles may call a route, from one table of method, path pattern, role bits and
 * wording. refusal() looks up the rule for the registered pattern, lets open routes through, has
 * RequestAuth check the caller's token, and then tests the bit of the user's role against the
 * rule's mask. Roles are combined as bits, so one AND tells whether a role is among those allowed.
 * The same rule also words the 403 answer: whoMay names the roles and the rule's action completes
 * the sentence. Whether the user belongs to a particular shop is not decided here.
 */
#include "auth/route_roles.h"

#include "auth/request_auth.h"
#include "envelope.h"

namespace {

using namespace RouteRoles;

// The sets nest: counter adds seller to managers, shopStaff adds deliveryStaff to counter, and
// everyone adds customer to shopStaff. Widening an inner set therefore widens the outer ones and
// the table rows that use them.
constexpr Roles managers = shopAdmin | shopManager;
constexpr Roles counter = shopAdmin | shopManager | seller;
constexpr Roles shopStaff = counter | deliveryStaff;
constexpr Roles everyone = shopStaff | customer;

constexpr HttpMethod get = HttpMethod::Get;
constexpr HttpMethod post = HttpMethod::Post;
constexpr HttpMethod patch = HttpMethod::Patch;
constexpr HttpMethod del = HttpMethod::Delete;

// A rule for callers who need not be signed in. It has no role bits and a null action; refusal()
// returns on the open flag before it would use either one.
Rule open(HttpMethod method, const char *pattern)
{
    return {method, pattern, 0, nullptr, true};
}

// Who a route's roles are, as its refusal names them.
QString whoMay(Roles roles)
{
    // Compares the whole mask, not single bits: shopAdmin | shopManager | seller matches counter
    // and nothing else. A combination that is new to the table needs its own case here.
    switch (roles) {
    case shopAdmin:
        return QStringLiteral("the shop owner");
    case managers:
        return QStringLiteral("owners and managers");
    case counter:
        return QStringLiteral("owners, managers and sellers");
    case shopStaff:
        return QStringLiteral("shop staff");
    case deliveryStaff:
        return QStringLiteral("delivery staff");
    case customer:
        return QStringLiteral("customers");
    case everyone:
        return QStringLiteral("shop staff and customers");
    // A set without a name, such as shopManager alone, yields an empty string, which leaves the
    // refusal's sentence without a subject.
    default:
        return {};
    }
}

} // namespace

namespace RouteRoles {

// Built once, on the first call, and shared by reference afterwards. The rows point to string
// literals, which live as long as the program, so a copied Rule stays usable.
const std::vector<Rule> &rules()
{
    // Placeholders such as <id> are plain text here and have to be spelled as in the pattern
    // passed to refusal(), since ruleOf compares the strings. "/products/stats" and
    // "/products/<id>" are therefore two distinct rows, and their order does not matter.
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
        {get, "/auth/pin/status", everyone, "read their PIN settings"},
        {post, "/auth/pin/setup", everyone, "set up a PIN"},
        {post, "/auth/pin/verify", everyone, "check a PIN"},
        {post, "/auth/pin/change", everyone, "change a PIN"},
        {post, "/auth/pin/remove", everyone, "remove a PIN"},
        {post, "/auth/pin/reset", everyone, "reset a PIN"},
        {post, "/auth/password/change", everyone, "change their password"},
        {get, "/auth/account-deletion-steps", everyone, "read how an account is deleted"},
        {get, "/notifications", everyone, "read notifications"},

        // Shops: the shop switcher and headers of every staff screen, and the details and receipt
        // settings every member's profile and receipts read; the owner manages the shops, owners
        // and managers their details and settings.
        {get, "/shops", shopStaff, "see the shops"},
        {get, "/shops/<id>", shopStaff, "see a shop"},
        {post, "/shops", shopAdmin, "add a shop"},
        {patch, "/shops/<id>", shopAdmin, "change a shop"},
        {del, "/shops/<id>", shopAdmin, "delete a shop"},
        {patch, "/auth/pin/require/<shopId>", shopAdmin, "ask for a PIN in a shop"},
        {get, "/shops/<id>/details", shopStaff, "see the shop's details"},
        {patch, "/shops/<id>/details", managers, "change the shop's details"},
        {post, "/shops/<id>/image", managers, "change the shop's logo"},
        {get, "/shops/<id>/settings", shopStaff, "see the receipt settings"},
        {post, "/shops/<id>/settings", managers, "change the receipt settings"},
        {post, "/settings/receipt/test-print", counter, "print a test receipt"},
        {get, "/settings/receipt/devices", counter, "look for receipt printers"},

        // Staff accounts: owners and managers.
        {get, "/sellers/<shopId>", managers, "see the sellers"},
        {post, "/sellers/<shopId>", managers, "add a seller"},
        {patch, "/sellers/<shopId>/<sellerId>", managers, "change a seller"},
        {del, "/sellers/<shopId>/<sellerId>", managers, "remove a seller"},

        // Home, reports and the selling list.
        {get, "/dashboard/<shopId>", counter, "see the shop's figures"},
        {get, "/dashboard/<shopId>/category-stats", counter, "see the sales by category"},
        {get, "/dashboard/<shopId>/product-performance", counter, "see the selling list"},
        {get, "/reports", counter, "see the reports"},

        // Catalogue: the counter reads it; owners and managers change it.
        {get, "/products", counter, "see the products"},
        {get, "/products/stats", counter, "see the products' figures"},
        {get, "/products/<id>", counter, "see a product"},
        {get, "/products/<id>/analytics", counter, "see a product's sales"},
        {post, "/products", managers, "add a product"},
        {patch, "/products/<id>", managers, "change a product"},
        {del, "/products/<id>", managers, "delete a product"},
        {post, "/products/<id>/barcode", managers, "give a product a barcode"},
        {get, "/categories", counter, "see the categories"},
        {post, "/categories", managers, "add a category"},
        {patch, "/categories/<id>", managers, "change a category"},
        {del, "/categories/<id>", managers, "delete a category"},

        // Sales: the counter books and takes back; delivery staff read and move their orders
        // (the order's state machine says which move each role makes).
        {post, "/orders", counter, "book a sale"},
        {get, "/orders", shopStaff, "see the orders"},
        {get, "/orders/stats", shopStaff, "see the orders' figures"},
        {get, "/orders/<id>", shopStaff, "see an order"},
        {patch, "/orders/<id>/status", shopStaff, "change an order's status"},
        {post, "/orders/<id>/returns", counter, "take goods back"},
        {get, "/pos/delivery-orders", shopStaff, "see the delivery orders"},
        {post, "/pos/delivery-orders/<id>/pick", deliveryStaff, "pick up an order"},
        {get, "/invoices/<shopId>", counter, "see the invoices"},
        {get, "/invoices/<shopId>/stats", counter, "see the invoices' figures"},
        {get, "/invoices/<shopId>/<id>", counter, "see an invoice"},

        // Customers and their udhaar: the counter; removing one is for owners and managers.
        {get, "/customers", counter, "see the customers"},
        {post, "/customers", counter, "add a customer"},
        {get, "/customers/stats", counter, "see the customers' figures"},
        {get, "/customers/credit-account/dashboard", counter, "see the udhaar book"},
        {get, "/customers/<id>", counter, "see a customer"},
        {patch, "/customers/<id>", counter, "change a customer"},
        {del, "/customers/<id>", managers, "remove a customer"},
        {get, "/customers/<id>/credit-account/transactions", counter,
         "see a customer's udhaar entries"},
        {post, "/customers/<id>/credit-account/transaction", counter, "write an udhaar entry"},

        // Purchasing: the counter reads, orders and receives goods; owners and managers keep
        // the supplier list and cancel orders.
        {get, "/suppliers", counter, "see the suppliers"},
        {get, "/suppliers/<id>", counter, "see a supplier"},
        {post, "/suppliers", managers, "add a supplier"},
        {patch, "/suppliers/<id>", managers, "change a supplier"},
        {del, "/suppliers/<id>", managers, "remove a supplier"},
        {get, "/purchase-orders", counter, "see the purchase orders"},
        {get, "/purchase-orders/stats", counter, "see the purchase orders' figures"},
        {get, "/purchase-orders/<id>", counter, "see a purchase order"},
        {post, "/purchase-orders", counter, "order goods from a supplier"},
        {post, "/purchase-orders/<id>/receive", counter, "receive ordered goods"},
        {post, "/purchase-orders/<id>/cancel", managers, "cancel a purchase order"},

        // Stock transfers between the owner's shops: the counter asks and receives; owners
        // and managers approve, dispatch and cancel.
        {get, "/stock-transfers", counter, "see the stock transfers"},
        {get, "/stock-transfers/stats", counter, "see the stock transfers' figures"},
        {get, "/stock-transfers/<id>", counter, "see a stock transfer"},
        {post, "/stock-transfers", counter, "ask for a stock transfer"},
        {patch, "/stock-transfers/<id>/approve", managers, "approve a stock transfer"},
        {patch, "/stock-transfers/<id>/dispatch", managers, "dispatch a stock transfer"},
        {patch, "/stock-transfers/<id>/receive", counter, "receive a stock transfer"},
        {patch, "/stock-transfers/<id>/cancel", managers, "cancel a stock transfer"},

        // The customer portal.
        {get, "/customer-portal/dashboard", customer, "see their spending"},
        {get, "/customer-portal/orders", customer, "see their portal orders"},
        {get, "/customer-portal/shops", customer, "browse the shops of the portal"},
        {get, "/customer-portal/shops/<id>/products", customer, "browse a shop's products"},
        {get, "/customer-portal/profile", customer, "see their portal profile"},
        {post, "/customer-portal/checkout", customer, "order from the portal"},
    };
    return table;
}

std::optional<Rule> ruleOf(HttpMethod method, const QString &pattern)
{
    // Method and pattern must both match exactly, including letter case, so GET and POST on
    // "/orders" find different rules. If a pair stood in the table twice, the first row would win.
    for (const Rule &rule : rules()) {
        if (rule.method == method && QLatin1String(rule.pattern) == pattern)
            return rule;
    }
    return std::nullopt;
}

QString refusalText(const Rule &rule)
{
    // For DELETE on "/products/<id>" this gives "Only owners and managers can delete a product",
    // so an action has to be worded to follow "can".
    return QStringLiteral("Only %1 can %2").arg(whoMay(rule.roles), QString::fromUtf8(rule.action));
}

Roles roleOf(const QString &name)
{
    // Exact and case-sensitive, unlike UserRoles::fromApi: only the five spellings below are
    // known, and "seller" or "ADMIN" gives no role.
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
    // Zero shares no bit with a rule's mask, so an unknown or missing role name fails the role
    // test instead of counting as seller.
    return 0;
}

// None means the request may go on; a response is the answer to send instead. The pattern is the
// route's registered form, with its placeholders, not the path the client asked for.
std::optional<DevResponse> refusal(const DevRequest &request, const DemoStore &store,
                                   const QString &pattern)
{
    // A route the table lacks is one a test added to the server for itself; the table's own
    // test holds every route of registerRoutes to an entry.
    const std::optional<Rule> rule = ruleOf(request.method, pattern);
    // Open rules return before the authorization header is read, so an expired access token does
    // not keep anyone from signing in or refreshing.
    if (!rule || rule->open)
        return std::nullopt;
    // Only the account is checked here. With ShopScope::ignore a missing or foreign shop header
    // causes no refusal at this point, and a failed token answers 401 before roles are compared.
    const RequestAuth auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
    if (!auth)
        return auth.failure();
    const QJsonObject user = auth.user();
    // The role comes from the stored user record, not from the token's "role" claim, so a changed
    // role counts from the next request on, even with an older token.
    const Roles role = roleOf(user.value(u"role").toString());
    if (rule->roles & role)
        return std::nullopt;
    // A super admin passes the rules that include a shop staff role. The customer portal's rules
    // hold only the customer bit, so there a super admin needs the CUSTOMER role like anybody
    // else.
    if (user.value(u"isSuperAdmin").toBool() && (rule->roles & shopStaff))
        return std::nullopt;
    return Envelope::error(403, refusalText(*rule));
}

} // namespace RouteRoles
