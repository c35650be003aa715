/*
 * Drives an AppRouter through go, push, pop, refresh and named navigation, then checks the page
 * stack, the locations and the navigated signal. The fixture's redirect reads its session state at
 * the moment a location is judged, so a test assigns the state first and navigates or refreshes
 * afterwards. The later tests need no router and check the route table, the page properties a
 * location yields, the dashboard tab names and the location parser directly.
 */
#include "core/router/app_route.h"
#include "core/router/app_router.h"
#include "core/router/dashboard_tabs.h"
#include "core/router/route_redirect.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Kind = AuthStatusState::Kind;

// Only authenticated and locked sessions carry the role. Every other kind, initial and loading
// included, comes back as unauthenticated, so a test that needs one of those builds it itself, as
// UnknownLocationShowsTheErrorPage does.
AuthStatusState routerTestSession(Kind kind, UserRole role = UserRole::shopAdmin)
{
    UserSession session;
    session.user.role = role;
    if (kind == Kind::authenticated)
        return AuthStatusState::authenticated(session);
    if (kind == Kind::locked)
        return AuthStatusState::locked(session);
    return AuthStatusState::unauthenticated();
}

class RouterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures the fixture rather than a copy of the state, so a later assignment
        // to state takes effect at the next judgement; assigning alone moves no page.
        router.setRedirectForTesting(
            [this](const QString &path) { return sessionRedirect(state, path); });
    }

    // constLast() needs a non-empty list, so call this only after a navigation. The map is a copy
    // and keeps its values while the router moves on.
    QVariantMap topPage() const { return router.pages().constLast().toMap(); }

    AuthStatusState state = AuthStatusState::unauthenticated();
    AppRouter router{nullptr};
};

TEST_F(RouterFixture, LoggedLocationsMaskPhoneNumbersAndAddresses)
{
    const QString logged =
        router.loggableLocation(QStringLiteral("/otp?phone=9876543210&mail=owner@shop.in"));
    EXPECT_TRUE(logged.startsWith(u"/otp?")) << logged.toStdString();
    EXPECT_FALSE(logged.contains(u"9876543210")) << logged.toStdString();
    EXPECT_FALSE(logged.contains(u"owner@shop.in")) << logged.toStdString();
}

TEST_F(RouterFixture, PushedPageLeavesTheJudgedLocationBeneath)
{
    state = routerTestSession(Kind::locked);
    router.go(QStringLiteral("/app-pin"));
    router.push(QStringLiteral("/reset-app-pin"));
    EXPECT_EQ(router.depth(), 2);
    EXPECT_TRUE(router.canPop());
    EXPECT_EQ(router.location(), QStringLiteral("/app-pin"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/reset-app-pin"));

    // The PIN reset unlocks the session: the refresh judges "/app-pin" and goes home.
    state = routerTestSession(Kind::authenticated, UserRole::deliveryBoy);
    // Judging the top page instead would leave everything in place, since a signed-in session may
    // stay on "/reset-app-pin". Expecting depth 1 therefore proves that the bottom location
    // decides and that the pushed page goes with it.
    router.refresh();
    EXPECT_EQ(router.depth(), 1);
    EXPECT_EQ(router.location(), QStringLiteral("/delivery-dashboard"));
}

TEST_F(RouterFixture, RefreshKeepsPagesTheSessionStillAllows)
{
    state = routerTestSession(Kind::locked);
    router.go(QStringLiteral("/reset-app-pin"));
    state = routerTestSession(Kind::authenticated);
    router.refresh();
    EXPECT_EQ(router.location(), QStringLiteral("/reset-app-pin"));

    state = AuthStatusState::unauthenticated();
    router.go(QStringLiteral("/login"));
    router.push(QStringLiteral("/otp?phone=98765"));
    // The spy starts after go and push, so it first counts only what refresh() emits: nothing,
    // because "/login" is still allowed when signed out. The final count of 3 is the later go,
    // push and replacing refresh.
    QSignalSpy navigated(&router, &AppRouter::navigated);
    router.refresh();
    EXPECT_EQ(navigated.count(), 0);
    EXPECT_EQ(router.depth(), 2);

    // Signing out from a signed-in page replaces the whole stack with sign-in.
    state = routerTestSession(Kind::authenticated);
    router.go(QStringLiteral("/dashboard"));
    router.push(QStringLiteral("/settings/security"));
    state = AuthStatusState::unauthenticated();
    router.refresh();
    EXPECT_EQ(router.depth(), 1);
    EXPECT_EQ(router.location(), QStringLiteral("/login"));
    ASSERT_EQ(navigated.count(), 3);
    EXPECT_EQ(navigated.last().at(0).toString(), QStringLiteral("replace"));
}

TEST_F(RouterFixture, GoingToTheRouteAtTheBottomKeepsItsPage)
{
    state = routerTestSession(Kind::authenticated);
    router.go(QStringLiteral("/dashboard"));
    const int dashboardKey = topPage().value(QStringLiteral("key")).toInt();
    router.push(QStringLiteral("/notifications"));
    QSignalSpy navigated(&router, &AppRouter::navigated);

    // Only the query differs from the bottom route, so the router drops the pushed page, keeps the
    // dashboard under its old key and hands it new properties, reported as "update". The key tells
    // a kept page from a new one.
    router.go(QStringLiteral("/dashboard?tab=invoices"));
    ASSERT_EQ(navigated.count(), 1);
    EXPECT_EQ(navigated.first().at(0).toString(), QStringLiteral("update"));
    EXPECT_EQ(router.depth(), 1);
    EXPECT_EQ(topPage().value(QStringLiteral("key")).toInt(), dashboardKey);
    EXPECT_EQ(
        topPage().value(QStringLiteral("properties")).toMap().value(QStringLiteral("initialTab")),
        QVariant(DashboardTabs::invoices));

    // Another route opens a page of its own.
    router.go(QStringLiteral("/products"));
    EXPECT_EQ(navigated.last().at(0).toString(), QStringLiteral("replace"));
    EXPECT_NE(topPage().value(QStringLiteral("key")).toInt(), dashboardKey);
}

TEST_F(RouterFixture, PushThatIsRedirectedReplacesTheStack)
{
    state = routerTestSession(Kind::authenticated);
    router.go(QStringLiteral("/dashboard"));
    // A signed-in session may not see "/login" and is sent to "/dashboard". The redirected push
    // acts like go, so the stack stays at one page instead of holding the dashboard twice.
    router.push(QStringLiteral("/login"));
    EXPECT_EQ(router.depth(), 1);
    EXPECT_EQ(router.location(), QStringLiteral("/dashboard"));
}

TEST_F(RouterFixture, PopClosesOnlyPushedPages)
{
    router.go(QStringLiteral("/login"));
    router.push(QStringLiteral("/forgot-password"));
    QSignalSpy navigated(&router, &AppRouter::navigated);
    router.pop();
    EXPECT_EQ(router.depth(), 1);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/login"));
    // The bottom page cannot be popped: this call leaves the depth at 1 and emits nothing, which
    // is why the count below is 1 and not 2.
    router.pop();
    EXPECT_EQ(router.depth(), 1);
    ASSERT_EQ(navigated.count(), 1);
    EXPECT_EQ(navigated.first().at(0).toString(), QStringLiteral("pop"));
    EXPECT_EQ(navigated.first().at(1).toMap().value(QStringLiteral("location")).toString(),
              QStringLiteral("/login"));
}

TEST_F(RouterFixture, AllowsFiveRedirectsInARowAndShowsTheErrorPageAfterMore)
{
    // One loop covers both sides of the limit: the fifth redirect in a row is still followed, the
    // sixth ends on the error page.
    for (const int hops : {5, 6}) {
        // "/hop1" -> "/hop2" -> ... -> "/hop<hops>" -> "/login": `hops` redirects.
        router.setRedirectForTesting([hops](const QString &path) -> std::optional<QString> {
            if (!path.startsWith(QLatin1String("/hop")))
                return std::nullopt;
            const int hop = path.mid(4).toInt();
            // With hops = 5, "/hop1" to "/hop4" each lead to the next, four redirects, and "/hop5"
            // gives the fifth to "/login". With hops = 6 there is one more step.
            return hop < hops ? QStringLiteral("/hop%1").arg(hop + 1) : QStringLiteral("/login");
        });
        router.go(QStringLiteral("/hop1"));
        const QVariantMap page = topPage();
        const bool failed = page.value(QStringLiteral("url"))
                                .toString()
                                .endsWith(QLatin1String("RouterErrorPage.qml"));
        EXPECT_EQ(failed, hops == 6) << hops << " redirects";
        if (hops == 5) {
            EXPECT_EQ(router.location(), QStringLiteral("/login"));
        } else {
            EXPECT_TRUE(page.value(QStringLiteral("properties"))
                            .toMap()
                            .value(QStringLiteral("redirectLoop"))
                            .toBool());
        }
    }
}

TEST_F(RouterFixture, UnknownLocationShowsTheErrorPage)
{
    // The redirect lets the location through while the session is still initial, so the path
    // reaches the route lookup unchanged. "/splash" is a route, yet the longer path must not match
    // it.
    state = AuthStatusState::initial();
    router.go(QStringLiteral("/splash/extra"));
    const QVariantMap page = topPage();
    EXPECT_TRUE(page.value(QStringLiteral("url"))
                    .toString()
                    .endsWith(QLatin1String("RouterErrorPage.qml")));
    EXPECT_EQ(page.value(QStringLiteral("name")).toString(), QString());
    EXPECT_EQ(page.value(QStringLiteral("properties"))
                  .toMap()
                  .value(QStringLiteral("location"))
                  .toString(),
              QStringLiteral("/splash/extra"));
}

TEST_F(RouterFixture, ARouteShowsItsPageWithItsTransition)
{
    state = routerTestSession(Kind::authenticated, UserRole::customer);
    router.go(QStringLiteral("/customer-dashboard"));
    QVariantMap page = topPage();
    EXPECT_EQ(page.value(QStringLiteral("url")).toString(),
              QStringLiteral("qrc:/app/features/customer_portal/presentation/pages/"
                             "CustomerDashboardPage.qml"));
    EXPECT_EQ(page.value(QStringLiteral("transition")).toString(), QStringLiteral("fadeSlideUp"));
    EXPECT_EQ(page.value(QStringLiteral("duration")).toInt(), 350);

    // Sign out first, since a signed-in customer asking for "/splash" lands on
    // "/customer-dashboard".
    state = AuthStatusState::unauthenticated();
    router.go(QStringLiteral("/splash"));
    page = topPage();
    EXPECT_EQ(page.value(QStringLiteral("url")).toString(),
              QStringLiteral("qrc:/app/features/splash/presentation/pages/SplashPage.qml"));
    EXPECT_EQ(page.value(QStringLiteral("transition")).toString(), QStringLiteral("none"));
}

TEST_F(RouterFixture, NamedNavigationEncodesTheQuery)
{
    // Unencoded, the "&" would end the value and the "+" would be read back as a space, so the
    // round trip proves that goNamed() escapes both.
    router.goNamed(QStringLiteral("otp"), {{QStringLiteral("phone"), QStringLiteral("+91 98&7")}});
    EXPECT_EQ(router.currentState().path, QStringLiteral("/otp"));
    EXPECT_EQ(router.currentState().queryValue(QStringLiteral("phone")),
              QStringLiteral("+91 98&7"));
    EXPECT_EQ(router.locationFor(QStringLiteral("nowhere")), QString());
    router.pushNamed(QStringLiteral("forgotPassword"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/forgot-password"));
}

TEST(RouteTable, PathsAndNamesAreUnique)
{
    QSet<QString> paths;
    QSet<QString> names;
    for (const AppRoute &route : appRoutes()) {
        // Check before inserting; the other way round each route would collide with itself.
        EXPECT_FALSE(paths.contains(route.path)) << route.path.toStdString();
        EXPECT_FALSE(names.contains(route.name)) << route.name.toStdString();
        paths.insert(route.path);
        names.insert(route.name);
    }
}

// Computes page properties straight from the table, with no router and no redirect: parse the
// location, find the route by its path without the query, then call its properties function. An
// unknown path or a route without such a function gives an empty map.
QVariantMap routeProperties(const char *location, const QVariant &extra = {})
{
    const RouteState state = RouteState::fromLocation(QString::fromLatin1(location), extra);
    const AppRoute *route = AppRoute::forPath(state.path);
    if (!route || !route->properties)
        return {};
    return route->properties(state);
}

TEST(RouteTable, ResetPasswordTakesTheQueryUnlessATextMapReplacesIt)
{
    // The extra map overrides key by key: its otp "4321" beats "1111" from the query, while
    // phoneOrEmail, which it lacks, is still taken from the query and decoded from "a%40b.in".
    const QVariantMap onlyOtp{{QStringLiteral("otp"), QStringLiteral("4321")}};
    QVariantMap page = routeProperties("/reset-password?phoneOrEmail=a%40b.in&otp=1111", onlyOtp);
    EXPECT_EQ(page.value(QStringLiteral("phoneOrEmail")).toString(), QStringLiteral("a@b.in"));
    EXPECT_EQ(page.value(QStringLiteral("otp")).toString(), QStringLiteral("4321"));

    page = routeProperties("/reset-password");
    // Comparing variants also demands that the property exists, because toString() of a missing
    // one is an empty string too.
    EXPECT_EQ(page.value(QStringLiteral("phoneOrEmail")), QVariant(QString()));
    EXPECT_EQ(page.value(QStringLiteral("otp")), QVariant(QString()));

    // A map holding anything but text is not used.
    const QVariantMap mixed{{QStringLiteral("otp"), QStringLiteral("4321")},
                            {QStringLiteral("n"), 5}};
    // The number 5 disqualifies the whole map, its valid otp included, so "1111" from the query
    // stands.
    page = routeProperties("/reset-password?otp=1111", mixed);
    EXPECT_EQ(page.value(QStringLiteral("otp")).toString(), QStringLiteral("1111"));
}

TEST(RouteTable, QueryAndExtraValuesReachThePage)
{
    struct Case
    {
        const char *location;
        const char *property;
        QVariant expected;
    };
    // Query values match by exact case: "Least" falls back to "top" and "Pos" to tab 0. In a query
    // a bare "+" decodes to a space, as in "Asha+Rao", while a real plus sign has to arrive as
    // "%2B".
    const Case cases[] = {
        {"/selling-list?type=least", "listType", QStringLiteral("least")},
        {"/selling-list", "listType", QStringLiteral("top")},
        {"/selling-list?type=Least", "listType", QStringLiteral("top")},
        {"/dashboard?tab=creditUdhaar", "initialTab", 10},
        {"/dashboard?tab=Pos", "initialTab", 0},
        {"/dashboard", "initialTab", 0},
        {"/login", "initialTab", 0},
        {"/register", "initialTab", 1},
        {"/otp?phone=%2B919876543210", "phone", QStringLiteral("+919876543210")},
        {"/otp", "phone", QString()},
        {"/credit-detail?id=7&name=Asha+Rao", "name", QStringLiteral("Asha Rao")},
        {"/credit-detail?id=7", "phone", QString()},
        {"/credit-detail?id=7", "accountId", QStringLiteral("7")},
        {"/customer-detail?id=7", "customerId", QStringLiteral("7")},
        {"/products", "standAlone", true},
        {"/delivery-orders", "isDashboardView", false},
        {"/add-purchase-order", "isLocked", false},
        {"/profile/edit/store", "section", QStringLiteral("store")},
        {"/edit-shop?id=4", "shopId", QStringLiteral("4")},
    };
    for (const Case &c : cases) {
        const QVariantMap page = routeProperties(c.location);
        EXPECT_EQ(page.value(QString::fromLatin1(c.property)), c.expected) << c.location;
    }
    const QVariantMap dashboardView{{QStringLiteral("isDashboardView"), true}};
    EXPECT_TRUE(routeProperties("/delivery-orders", dashboardView)
                    .value(QStringLiteral("isDashboardView"))
                    .toBool());
    EXPECT_FALSE(routeProperties("/add-customer", QStringLiteral("not a map"))
                     .contains(QStringLiteral("customer")));
    EXPECT_FALSE(
        routeProperties("/edit-shop?id=4", QVariantMap{}).contains(QStringLiteral("shop")));
}

TEST(DashboardTabs, QueryValueGivesItsTabAndAnythingElseHome)
{
    // Starts at 1 because tab 0 has no query text of its own; tabCount lies one past the last tab.
    for (int index = 1; index < DashboardTabs::tabCount; ++index)
        EXPECT_EQ(DashboardTabs::indexForQuery(DashboardTabs::queryFor(index)), index);
    // The loop above would still pass if tabs changed places, so two positions are pinned as
    // numbers.
    EXPECT_EQ(DashboardTabs::indexForQuery(QStringLiteral("creditUdhaar")), 10);
    EXPECT_EQ(DashboardTabs::indexForQuery(QStringLiteral("helpSupport")), 14);
    for (const char *other : {"", "home", "Pos", "POS", "pos ", "sales", "15"})
        EXPECT_EQ(DashboardTabs::indexForQuery(QString::fromLatin1(other)), 0) << other;
    EXPECT_EQ(DashboardTabs::queryFor(0), QString());
    EXPECT_EQ(DashboardTabs::queryFor(DashboardTabs::tabCount), QString());
}

TEST(RouteState, ParsesAndRebuildsLocations)
{
    // One input for several rules: the missing leading slash is added, "%20" becomes a space, and
    // "#frag" stays out of the value of x.
    const RouteState state = RouteState::fromLocation(QStringLiteral("otp?phone=1%202&x#frag"));
    EXPECT_EQ(state.path, QStringLiteral("/otp"));
    EXPECT_EQ(state.queryValue(QStringLiteral("phone")), QStringLiteral("1 2"));
    EXPECT_EQ(state.queryValue(QStringLiteral("x")), QString());
    EXPECT_EQ(state.queryValue(QStringLiteral("absent")), QString());
    // The rebuilt location must parse to the same query, so decoding and encoding cancel out.
    EXPECT_EQ(RouteState::fromLocation(state.location).query, state.query);
}

} // namespace
