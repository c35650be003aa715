#pragma once

#include "dev_request.h"

#include <QString>
#include <optional>
#include <vector>

class DemoStore;

// Which role may call which route of the stand-in: the one table the dispatcher consults
// before a route runs (devserver/README.md shows it). A route that is not open needs a valid
// access token of an active user whose role the route's entry lists; a super admin may call
// every route of the shops' staff. The routes check the shop and the records themselves.
namespace RouteRoles {

enum Role : unsigned {
    shopAdmin = 1u << 0,
    shopManager = 1u << 1,
    seller = 1u << 2,
    deliveryStaff = 1u << 3,
    customer = 1u << 4,
};
using Roles = unsigned;

struct Rule
{
    HttpMethod method;
    const char *pattern; // as registered: "/orders/<id>/status"
    Roles roles;         // 0 with open: no token needed
    // What the route does, as its refusal words it ("remove a supplier"); none when open.
    const char *action = nullptr;
    bool open = false;
};

const std::vector<Rule> &rules();
// The entry of a registered route; none when the table lacks it.
std::optional<Rule> ruleOf(HttpMethod method, const QString &pattern);
// The 403 message for a role the rule refuses: "Only owners and managers can remove a supplier".
QString refusalText(const Rule &rule);
// A role name of the user records ("SHOP_ADMIN", ...) as a Role; 0 for an unknown one.
Roles roleOf(const QString &name);

// None when the request may go on to the route `pattern`; else the answer: 401 without a valid
// access token of an active user, 403 for a role the route is not open to. A route the table
// lacks is left to itself (tests add their own routes; the table's test keeps it complete).
std::optional<DevResponse> refusal(const DevRequest &request, const DemoStore &store,
                                   const QString &pattern);

} // namespace RouteRoles
