/*
 * Decides from the session state and a path without query whether a navigation may stay or goes
 * elsewhere. sessionRedirect picks the rules by state: a locked session is held at the PIN pages,
 * an unauthenticated one at the entry and sign-in pages, and an authenticated one is passed to
 * signedInRedirect, which goes by role. An empty result means the location stays. The function
 * keeps no state, so a target can be checked again like any other location.
 */
#include "core/router/route_redirect.h"

#include <QStringList>

namespace {
const QString kRouteDashboard = QStringLiteral("/dashboard");
const QString kRouteDeliveryDashboard = QStringLiteral("/delivery-dashboard");
const QString kRouteCustomerDashboard = QStringLiteral("/customer-dashboard");
const QString kRouteAppPin = QStringLiteral("/app-pin");
const QString kRouteResetAppPin = QStringLiteral("/reset-app-pin");
const QString kRouteLogin = QStringLiteral("/login");

bool isRouteSignInPath(const QString &location)
{
    static const QStringList paths = {
        QStringLiteral("/login"),           QStringLiteral("/register"),
        QStringLiteral("/forgot-password"), QStringLiteral("/forgot-password-otp"),
        QStringLiteral("/reset-password"),  QStringLiteral("/otp"),
    };
    return paths.contains(location);
}

// Locations a customer may not open; matched by prefix ("/credit" covers "/credit-detail").
bool isOffLimitsForCustomer(const QString &location)
{
    // The final "s" of "/customers" matters: without it the prefix would also cover
    // "/customer-dashboard", and a customer's own home would redirect to itself.
    static const QStringList prefixes = {
        QStringLiteral("/products"), QStringLiteral("/customers"), QStringLiteral("/shops"),
        QStringLiteral("/invoices"), QStringLiteral("/credit"),
    };
    for (const QString &prefix : prefixes) {
        if (location.startsWith(prefix))
            return true;
    }
    return false;
}

std::optional<QString> signedInRedirect(UserRole role, const QString &location)
{
    const bool entry = location == QLatin1String("/splash") ||
                       location == QLatin1String("/onboarding") || isRouteSignInPath(location);
    // A signed-in user has no use for these pages and goes home. "/reset-app-pin" is not among
    // them, so it stays open to a signed-in user.
    if (entry || location == kRouteAppPin)
        return roleHomeLocation(role);
    if (role == UserRole::deliveryBoy && location == kRouteDashboard)
        return kRouteDeliveryDashboard;
    // A customer at "/delivery-dashboard" also gets "/dashboard" here; only a second pass, through
    // the next check, leads on to "/customer-dashboard".
    if (role != UserRole::deliveryBoy && location == kRouteDeliveryDashboard)
        return kRouteDashboard;
    if (role == UserRole::customer && location == kRouteDashboard)
        return kRouteCustomerDashboard;
    if (role != UserRole::customer && location == kRouteCustomerDashboard)
        return role == UserRole::deliveryBoy ? kRouteDeliveryDashboard : kRouteDashboard;
    if (role != UserRole::customer)
        return std::nullopt;
    if (isOffLimitsForCustomer(location))
        return kRouteCustomerDashboard;
    return std::nullopt;
}
} // namespace

QString roleHomeLocation(UserRole role)
{
    switch (role) {
    case UserRole::deliveryBoy:
        return kRouteDeliveryDashboard;
    case UserRole::customer:
        return kRouteCustomerDashboard;
    case UserRole::shopAdmin:
    case UserRole::shopManager:
    case UserRole::seller:
        break;
    }
    return kRouteDashboard;
}

std::optional<QString> sessionRedirect(const AuthStatusState &state, const QString &matchedLocation)
{
    const QString &location = matchedLocation;
    switch (state.kind) {
    case AuthStatusState::Kind::locked:
        // Both PIN pages must stay reachable while locked; redirecting "/app-pin" as well would
        // send it to itself.
        if (location == kRouteAppPin || location == kRouteResetAppPin)
            return std::nullopt;
        return kRouteAppPin;
    case AuthStatusState::Kind::unauthenticated:
        if (location == QLatin1String("/splash") || location == QLatin1String("/onboarding") ||
            isRouteSignInPath(location))
            return std::nullopt;
        return kRouteLogin;
    case AuthStatusState::Kind::authenticated:
        // An authenticated state without a session is treated as a seller, so its home is
        // "/dashboard".
        return signedInRedirect(state.session ? state.session->user.role : UserRole::seller,
                                location);
    // The session is not settled yet, so the location stays until a later state decides.
    case AuthStatusState::Kind::initial:
    case AuthStatusState::Kind::loading:
        break;
    }
    return std::nullopt;
}
