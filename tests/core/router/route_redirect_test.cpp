/*
 * Pins down where a session lands for the location it asks for, by kind of session and by role.
 * landing() sets the fixture's state, lets a real router follow redirect after redirect, and
 * returns the location where it settles, so the table states end results rather than single steps.
 * The crash screen tracker is shared between tests and is therefore reset before each one. Role
 * homes are checked once more without a router.
 */
#include "core/crash_reporting/crash_screen_tracker.h"
#include "core/router/app_router.h"
#include "core/router/route_redirect.h"

#include <gtest/gtest.h>

namespace {

using Kind = AuthStatusState::Kind;

// Builds a state of the wanted kind. Only authenticated and locked ones carry the user and the
// role; for the rest the role argument has no effect.
AuthStatusState redirectTestState(Kind kind, UserRole role = UserRole::shopAdmin)
{
    UserSession session;
    session.user.id = QStringLiteral("u1");
    session.user.role = role;
    // With no default label a compiler can warn when Kind gains a value that is not handled here.
    // The return after the switch serves initial and keeps every path returning a state.
    switch (kind) {
    case Kind::authenticated:
        return AuthStatusState::authenticated(session);
    case Kind::locked:
        return AuthStatusState::locked(session);
    case Kind::unauthenticated:
        return AuthStatusState::unauthenticated();
    case Kind::loading:
        return AuthStatusState::loading();
    case Kind::initial:
        break;
    }
    return AuthStatusState::initial();
}

// A router whose redirect reads the fixture's session state; go() then shows where a location
// lands after every redirect in a row.
class RedirectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CrashScreenTracker::resetForTesting();
        router.setRedirectForTesting(
            [this](const QString &path) { return sessionRedirect(state, path); });
    }

    QString landing(const AuthStatusState &session, const QString &location)
    {
        // Set the state before go(), since the redirect reads it while go() runs. The router is
        // not reset between calls, so a case starts from wherever the previous one ended.
        state = session;
        router.go(location);
        return router.location();
    }

    // Has no start value of its own here: each test sets it before the first navigation. It stands
    // before the router, which is destroyed first and whose redirect reads it.
    AuthStatusState state;
    AppRouter router{nullptr};
};

struct RedirectCase
{
    Kind kind;
    // Counts only for authenticated and locked rows; redirectTestState() drops it for the others.
    UserRole role;
    const char *location;
    const char *expected;
};

TEST_F(RedirectFixture, SendsEachLocationWhereTheSessionAndRoleAllow)
{
    // The customer rows show what blocking by prefix means. "/credit" also catches
    // "/credit-detail", but "/product-detail" does not begin with "/products", nor
    // "/customer-detail" with "/customers", so those stay open. The same holds for
    // "/customer-dashboard", the customer's own home, which must not be caught or the redirects
    // would never settle.
    const RedirectCase cases[] = {
        // Signed out: sign-in paths, splash and onboarding stay; everything else goes to sign-in.
        {Kind::unauthenticated, UserRole::seller, "/dashboard", "/login"},
        {Kind::unauthenticated, UserRole::seller, "/app-pin", "/login"},
        {Kind::unauthenticated, UserRole::seller, "/reset-app-pin", "/login"},
        {Kind::unauthenticated, UserRole::seller, "/settings/security", "/login"},
        {Kind::unauthenticated, UserRole::seller, "/otp", "/otp"},
        {Kind::unauthenticated, UserRole::seller, "/reset-password", "/reset-password"},
        {Kind::unauthenticated, UserRole::seller, "/forgot-password-otp", "/forgot-password-otp"},
        {Kind::unauthenticated, UserRole::seller, "/register", "/register"},
        {Kind::unauthenticated, UserRole::seller, "/splash", "/splash"},
        {Kind::unauthenticated, UserRole::seller, "/onboarding", "/onboarding"},
        // Locked: only the PIN gate and its reset.
        {Kind::locked, UserRole::shopAdmin, "/dashboard", "/app-pin"},
        {Kind::locked, UserRole::shopAdmin, "/login", "/app-pin"},
        {Kind::locked, UserRole::customer, "/customer-dashboard", "/app-pin"},
        {Kind::locked, UserRole::shopAdmin, "/reset-app-pin", "/reset-app-pin"},
        {Kind::locked, UserRole::shopAdmin, "/app-pin", "/app-pin"},
        // Signed in: entry screens and the PIN gate lead to the role home.
        {Kind::authenticated, UserRole::seller, "/login", "/dashboard"},
        {Kind::authenticated, UserRole::shopManager, "/splash", "/dashboard"},
        {Kind::authenticated, UserRole::shopManager, "/onboarding", "/dashboard"},
        {Kind::authenticated, UserRole::seller, "/app-pin", "/dashboard"},
        {Kind::authenticated, UserRole::shopAdmin, "/otp", "/dashboard"},
        {Kind::authenticated, UserRole::deliveryBoy, "/login", "/delivery-dashboard"},
        {Kind::authenticated, UserRole::deliveryBoy, "/app-pin", "/delivery-dashboard"},
        {Kind::authenticated, UserRole::customer, "/splash", "/customer-dashboard"},
        {Kind::authenticated, UserRole::customer, "/app-pin", "/customer-dashboard"},
        {Kind::authenticated, UserRole::shopAdmin, "/reset-app-pin", "/reset-app-pin"},
        // Dashboards of other roles.
        {Kind::authenticated, UserRole::deliveryBoy, "/dashboard", "/delivery-dashboard"},
        {Kind::authenticated, UserRole::deliveryBoy, "/customer-dashboard", "/delivery-dashboard"},
        {Kind::authenticated, UserRole::seller, "/delivery-dashboard", "/dashboard"},
        {Kind::authenticated, UserRole::shopAdmin, "/customer-dashboard", "/dashboard"},
        {Kind::authenticated, UserRole::customer, "/dashboard", "/customer-dashboard"},
        {Kind::authenticated, UserRole::customer, "/delivery-dashboard", "/customer-dashboard"},
        // Customers are kept out of the shop's own lists, by prefix.
        {Kind::authenticated, UserRole::customer, "/products", "/customer-dashboard"},
        {Kind::authenticated, UserRole::customer, "/customers", "/customer-dashboard"},
        {Kind::authenticated, UserRole::customer, "/shops", "/customer-dashboard"},
        {Kind::authenticated, UserRole::customer, "/invoices", "/customer-dashboard"},
        {Kind::authenticated, UserRole::customer, "/credit", "/customer-dashboard"},
        {Kind::authenticated, UserRole::customer, "/credit-detail", "/customer-dashboard"},
        {Kind::authenticated, UserRole::customer, "/product-detail", "/product-detail"},
        {Kind::authenticated, UserRole::customer, "/customer-detail", "/customer-detail"},
        {Kind::authenticated, UserRole::customer, "/invoice-detail", "/invoice-detail"},
        {Kind::authenticated, UserRole::customer, "/add-shop", "/add-shop"},
        {Kind::authenticated, UserRole::customer, "/edit-shop", "/edit-shop"},
        {Kind::authenticated, UserRole::customer, "/notifications", "/notifications"},
        {Kind::authenticated, UserRole::seller, "/products", "/products"},
        {Kind::authenticated, UserRole::deliveryBoy, "/credit", "/credit"},
        // While the session is being checked nothing moves.
        {Kind::initial, UserRole::seller, "/dashboard", "/dashboard"},
        {Kind::initial, UserRole::seller, "/settings/security", "/settings/security"},
        {Kind::loading, UserRole::seller, "/app-pin", "/app-pin"},
        {Kind::loading, UserRole::seller, "/customer-dashboard", "/customer-dashboard"},
    };
    for (const RedirectCase &c : cases) {
        const QString location = QString::fromLatin1(c.location);
        // The kind and role are printed as numbers, since a failing row would otherwise be known
        // only by its location, which several rows share.
        EXPECT_EQ(landing(redirectTestState(c.kind, c.role), location).toStdString(), c.expected)
            << "state " << int(c.kind) << ", role " << int(c.role) << ", at " << c.location;
    }
}

TEST_F(RedirectFixture, QueryDoesNotHideTheMatchedLocation)
{
    // Rules judge the path alone. A refused location loses its query along with its path, while an
    // accepted one keeps it, as the second check shows.
    EXPECT_EQ(
        landing(redirectTestState(Kind::unauthenticated), QStringLiteral("/dashboard?tab=pos")),
        QStringLiteral("/login"));
    EXPECT_EQ(
        landing(redirectTestState(Kind::unauthenticated), QStringLiteral("/otp?phone=9876543210")),
        QStringLiteral("/otp?phone=9876543210"));
}

TEST_F(RedirectFixture, CrashScreenTrackerKeepsTheLastLocationAskedFor)
{
    state = redirectTestState(Kind::authenticated, UserRole::customer);
    std::vector<QString> seen;
    // Noting the tracker's value inside the redirect shows what it holds at the moment of each
    // judgement. seen is captured by reference and dies before the fixture's router, so nothing
    // may navigate after this body.
    router.setRedirectForTesting([this, &seen](const QString &path) {
        seen.push_back(CrashScreenTracker::current().value_or(QString()));
        return sessionRedirect(state, path);
    });
    // Three passes: "/delivery-dashboard" is refused for a customer, "/dashboard" is refused as
    // well, and "/customer-dashboard" is accepted.
    router.go(QStringLiteral("/delivery-dashboard"));
    // Each pass records its location before judging it: the asked one, then each target.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], QStringLiteral("/delivery-dashboard"));
    EXPECT_EQ(seen[1], QStringLiteral("/dashboard"));
    EXPECT_EQ(seen[2], QStringLiteral("/customer-dashboard"));
    EXPECT_EQ(CrashScreenTracker::current(), QStringLiteral("/customer-dashboard"));
}

// Each home has to be a location that sessionRedirect() lets that role keep; a home refused to its
// own role would send the user round in circles until the redirect limit.
TEST(RoleHome, FollowsTheRole)
{
    EXPECT_EQ(roleHomeLocation(UserRole::shopAdmin), QStringLiteral("/dashboard"));
    EXPECT_EQ(roleHomeLocation(UserRole::shopManager), QStringLiteral("/dashboard"));
    EXPECT_EQ(roleHomeLocation(UserRole::seller), QStringLiteral("/dashboard"));
    EXPECT_EQ(roleHomeLocation(UserRole::deliveryBoy), QStringLiteral("/delivery-dashboard"));
    EXPECT_EQ(roleHomeLocation(UserRole::customer), QStringLiteral("/customer-dashboard"));
}

} // namespace
