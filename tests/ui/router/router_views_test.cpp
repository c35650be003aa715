#include "core/di/service_registry.h"
#include "core/router/app_route.h"
#include "core/router/app_router.h"
#include "core/router/dashboard_tabs.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/shared_pref.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/testing/test_wait.h"
#include "testing/dev_server_fixture.h"
#include "ui/view_warnings.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QQuickItem *findRouterItem(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findRouterItem(child, objectName))
            return found;
    }
    return nullptr;
}

UserSession routerViewSession(UserRole role, bool locked = false)
{
    UserSession session;
    session.accessToken = QStringLiteral("access");
    session.refreshToken = QStringLiteral("refresh");
    session.user.id = QStringLiteral("1");
    session.user.name = QStringLiteral("Owner");
    session.user.role = role;
    session.user.shopId = QStringLiteral("1");
    session.user.shopName = QStringLiteral("Demo Shop");
    session.isPinRequired = locked;
    session.hasAppPin = locked;
    return session;
}

QCoro::Task<void> signInDemoOwner(std::optional<UserSession> *result)
{
    try {
        LoginRequestModel request{.identifier = QStringLiteral("9876543210"),
                                  .password = QStringLiteral("Demo@1234")};
        const Either<Failure, UserSession> answer = co_await sl<LoginUseCase>()->call(request);
        if (answer.isRight())
            *result = answer.rightValue();
        else
            ADD_FAILURE() << "sign-in failed: " << answer.leftValue().message.toStdString();
    } catch (const std::exception &error) {
        ADD_FAILURE() << "sign-in failed: " << error.what();
    }
}

// The real program in an offscreen window: start-up, the session, the router and its view.
class RouterViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.started());
        m_previousBaseUrl = qgetenv("QUILLO_API_BASE_URL");
        qputenv("QUILLO_API_BASE_URL", m_server.baseUrl().toString().toUtf8());
        AppRouter::resetForTesting();
        m_window = qobject_cast<QQuickWindow *>(
            m_qml.load("import app\nMain { width: 400; height: 800 }\n"));
        ASSERT_NE(m_window, nullptr) << viewWarnings(m_qml).join(u'\n').toStdString();
        ASSERT_TRUE(TestWait::until([this] { return m_window->isVisible(); }));
        ASSERT_NE(AppRouter::instance(), nullptr);
    }

    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        qputenv("QUILLO_API_BASE_URL", m_previousBaseUrl);
    }

    AppRouter &router() { return *AppRouter::instance(); }
    AuthStatusCubit &session() { return *sl<AuthStatusCubit>(); }
    QQuickItem *routerView()
    {
        return findRouterItem(m_window->contentItem(), QStringLiteral("routerView"));
    }

    // Waits until the router is at `location` and its view shows that page, settled.
    bool settlesAt(const QString &location)
    {
        return TestWait::until([&] {
            QQuickItem *view = routerView();
            if (!view || router().location() != location || view->property("busy").toBool())
                return false;
            const int routerKey =
                router().pages().constLast().toMap().value(QStringLiteral("key")).toInt();
            return view->property("currentKey").toInt() == routerKey &&
                   view->property("depth").toInt() == router().depth();
        });
    }

    void clickItem(const QString &objectName)
    {
        QQuickItem *item = findRouterItem(m_window->contentItem(), objectName);
        ASSERT_NE(item, nullptr) << objectName.toStdString() << "\n" << warnings().toStdString();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    QString warnings() const { return viewWarnings(m_qml).join(u'\n'); }

    DevServerFixture m_server;
    QByteArray m_previousBaseUrl;
    QmlTestEngine m_qml;
    QQuickWindow *m_window = nullptr;
};

TEST_F(RouterViews, SplashLeadsToOnboardingOnceThenSignInFollowsTheSession)
{
    // A first signed-out launch: the splash picks the onboarding.
    ASSERT_TRUE(settlesAt(QStringLiteral("/onboarding"))) << router().location().toStdString();
    clickItem(QStringLiteral("onboardingSkip"));
    ASSERT_TRUE(settlesAt(QStringLiteral("/login")));
    EXPECT_TRUE(SharedPref::getBool(QStringLiteral("onboarding_complete"), false));

    // A later visit of the splash goes straight to sign-in.
    router().go(QStringLiteral("/splash"));
    ASSERT_TRUE(settlesAt(QStringLiteral("/login")));

    // Signing in takes the owner home; a pushed page leaves the judged location beneath it.
    session().loginCompleted(routerViewSession(UserRole::shopAdmin));
    ASSERT_TRUE(settlesAt(QStringLiteral("/dashboard")));
    router().push(QStringLiteral("/settings/security"));
    ASSERT_TRUE(settlesAt(QStringLiteral("/dashboard")));
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/settings/security"));

    // Locking shows the PIN gate over everything; signing out returns to sign-in.
    session().loginCompleted(routerViewSession(UserRole::shopAdmin, true));
    ASSERT_TRUE(settlesAt(QStringLiteral("/app-pin")));
    EXPECT_EQ(router().depth(), 1);
    QCoro::waitFor(session().clearLocalSession());
    ASSERT_TRUE(settlesAt(QStringLiteral("/login")));
    // The made-up sessions' tokens are refused by the stand-in: the dashboard's first requests
    // may be answered 401 before the session is cleared, which the REST client logs. The views
    // themselves must warn of nothing.
    QStringList viewsOwn = viewWarnings(m_qml);
    viewsOwn.removeIf([](const QString &warning) {
        return warning.startsWith(u"[API]") || warning.startsWith(u"[TokenRefreshInterceptor]");
    });
    EXPECT_TRUE(viewsOwn.isEmpty()) << viewsOwn.join(u'\n').toStdString();
}

TEST_F(RouterViews, GoingToAnotherDashboardTabKeepsTheDashboardPage)
{
    ASSERT_TRUE(settlesAt(QStringLiteral("/onboarding")));
    std::optional<UserSession> owner;
    QCoro::waitFor(signInDemoOwner(&owner));
    ASSERT_TRUE(owner);
    session().loginCompleted(*owner);
    ASSERT_TRUE(settlesAt(QStringLiteral("/dashboard")));
    const QPointer<QQuickItem> dashboard =
        findRouterItem(m_window->contentItem(), QStringLiteral("dashboardPage"));
    ASSERT_TRUE(dashboard);

    router().push(QStringLiteral("/help-support"));
    ASSERT_TRUE(TestWait::until([&] { return routerView()->property("depth").toInt() == 2; }));
    router().go(QStringLiteral("/dashboard?tab=invoices"));
    ASSERT_TRUE(settlesAt(QStringLiteral("/dashboard?tab=invoices")));

    // The pushed page is gone and the same dashboard shows the invoices tab.
    ASSERT_TRUE(dashboard);
    EXPECT_EQ(findRouterItem(m_window->contentItem(), QStringLiteral("dashboardPage")),
              dashboard.data());
    const QQuickItem *invoicesTab =
        findRouterItem(dashboard, QStringLiteral("dashboardTab_%1").arg(DashboardTabs::invoices));
    EXPECT_NE(invoicesTab, nullptr);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().toStdString();
}

TEST_F(RouterViews, ACustomerLandsOnTheirPortal)
{
    ASSERT_TRUE(settlesAt(QStringLiteral("/onboarding")));
    session().loginCompleted(routerViewSession(UserRole::customer));
    router().go(QStringLiteral("/customer-dashboard"));
    ASSERT_TRUE(settlesAt(QStringLiteral("/customer-dashboard")))
        << router().location().toStdString();
    EXPECT_NE(findRouterItem(m_window->contentItem(), QStringLiteral("customerDashboardPage")),
              nullptr);
    EXPECT_EQ(findRouterItem(m_window->contentItem(), QStringLiteral("notAvailablePage")), nullptr);
}

// One case per route, so that each opens in its own program within its own time-out.
class EveryRoute : public RouterViews, public ::testing::WithParamInterface<std::string>
{
protected:
    // Puts the session in the state that lets the route's page stay.
    void enterSessionFor(const QString &path)
    {
        const bool signedOutPage =
            path == QLatin1String("/splash") || path == QLatin1String("/onboarding") ||
            path == QLatin1String("/login") || path == QLatin1String("/register") ||
            path.contains(QLatin1String("password")) || path == QLatin1String("/otp");
        if (path == QLatin1String("/app-pin") || path == QLatin1String("/reset-app-pin")) {
            session().loginCompleted(routerViewSession(UserRole::shopAdmin, true));
        } else if (signedOutPage && path != QLatin1String("/profile-reset-password")) {
            if (session().state().hasSession())
                QCoro::waitFor(session().clearLocalSession());
        } else {
            const UserRole role = path == QLatin1String("/customer-dashboard") ? UserRole::customer
                                  : path == QLatin1String("/delivery-dashboard")
                                      ? UserRole::deliveryBoy
                                      : UserRole::shopAdmin;
            session().loginCompleted(routerViewSession(role));
        }
    }
};

TEST_P(EveryRoute, OpensWithoutAWarning)
{
    const QString path = QString::fromStdString(GetParam());
    ASSERT_TRUE(settlesAt(QStringLiteral("/onboarding")));
    // Only what QML and Qt report counts here: the pages' own requests (which the stand-in may
    // refuse for want of input) log through the app's categories.
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.warning=false\nqml.warning=true\njs.warning=true\n"
                       "default.warning=true\nqt.*.warning=true"));
    enterSessionFor(path);
    TestWait::quietWindow(); // what the session's change starts runs before the page opens
    // Pages that need their hand-over values get what their callers send.
    const QHash<QString, QString> queries = {
        {QStringLiteral("/otp"), QStringLiteral("?phone=9876543210")},
        {QStringLiteral("/forgot-password-otp"), QStringLiteral("?phoneOrEmail=9876543210")},
        {QStringLiteral("/reset-password"), QStringLiteral("?phoneOrEmail=9876543210&otp=123456")},
    };
    const QString location = path + queries.value(path);
    const qsizetype seenBefore = viewWarnings(m_qml).size();
    router().go(location);
    // The splash moves on by itself; every other page must stay where it was opened.
    if (path != QLatin1String("/splash")) {
        ASSERT_TRUE(settlesAt(RouteState::fromLocation(location).location))
            << router().location().toStdString();
    }
    TestWait::quietWindow();
    const QStringList fresh = viewWarnings(m_qml).mid(seenBefore);
    EXPECT_TRUE(fresh.isEmpty()) << fresh.join(u'\n').toStdString();
}

std::vector<std::string> everyRoutePath()
{
    std::vector<std::string> paths;
    for (const AppRoute &route : appRoutes())
        paths.push_back(route.path.toStdString());
    return paths;
}

// "/forgot-password-otp" -> "forgot_password_otp".
std::string routeCaseName(const ::testing::TestParamInfo<std::string> &info)
{
    std::string name = info.param.substr(1);
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name.empty() ? std::string("root") : name;
}

INSTANTIATE_TEST_SUITE_P(RouterViews, EveryRoute, ::testing::ValuesIn(everyRoutePath()),
                         routeCaseName);

} // namespace
