/*
 * Drives the client's window with mouse and keyboard events and reads the result back from the
 * items on screen. Actions find their target by object name through one lookup that prefers the
 * page on top, and wait for it first, since pages appear asynchronously. Signing in goes through
 * the login use case and the session holder instead of the login form, and the router then moves
 * to the dashboard.
 */
#include "ui/app_view_driver.h"

#include "core/di/service_registry.h"
#include "core/router/app_router.h"
#include "core/widgets/app_snackbar.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubit/auth_status_cubit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
QCoro::Task<void> signInDemoOwner(std::optional<UserSession> *result)
{
    // An exception becomes a test failure here and leaves the result empty, which the caller
    // checks.
    try {
        LoginRequestModel request{.identifier = QStringLiteral("9876543210"),
                                  .password = QStringLiteral("Demo@1234")};
        *result = co_await sl<LoginUseCase>()->call(request);
    } catch (const std::exception &error) {
        ADD_FAILURE() << "sign-in failed: " << error.what();
    }
}
} // namespace

AppViewDriver::AppViewDriver(KitScene &scene, AuthUiEnvironment &env)
    : m_scene(scene)
    , m_env(env)
{
}

void AppViewDriver::signInOwner() const
{
    std::optional<UserSession> session;
    QCoro::waitFor(signInDemoOwner(&session));
    ASSERT_TRUE(session);
    m_env.session().loginCompleted(*session);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_env.router().location() == "/dashboard"; }));
}

QQuickItem *AppViewDriver::shown(const QString &objectName) const
{
    const auto all = m_scene.findAll(objectName);
    // Pages further down the stack can hold items of the same name, so the search runs from the
    // last match back.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if ((*it)->isVisible() && (*it)->window())
            return *it;
    }
    return nullptr;
}

bool AppViewDriver::waitShown(const QString &objectName) const
{
    return QTest::qWaitFor([&] { return shown(objectName) != nullptr; }, 5000);
}

QString AppViewDriver::text(const QString &objectName) const
{
    const QQuickItem *item = shown(objectName);
    return item ? item->property("text").toString() : QString();
}

void AppViewDriver::click(const QString &objectName) const
{
    ASSERT_TRUE(waitShown(objectName)) << objectName.toStdString();
    QTest::qWait(50);
    // Done after the pause, because a toast may have appeared during it.
    dismissToast();
    m_scene.click(shown(objectName));
}

void AppViewDriver::typeInto(const QString &objectName, const QString &value) const
{
    click(objectName);
    QTest::keyClick(m_scene.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_scene.window(), Qt::Key_Delete);
    // toLatin1 turns a character outside Latin-1 into 0, so the value must keep to Latin-1.
    for (const QChar character : value)
        QTest::keyClick(m_scene.window(), character.toLatin1());
}

void AppViewDriver::scrollTo(const QString &flickable, const QString &objectName) const
{
    ASSERT_TRUE(waitShown(objectName)) << objectName.toStdString();
    QQuickItem *scroll = shown(flickable);
    ASSERT_NE(scroll, nullptr) << flickable.toStdString();
    const auto *content = scroll->property("contentItem").value<QQuickItem *>();
    // Measured against the content, so the position does not depend on how far the view is
    // scrolled now.
    const qreal y = shown(objectName)->mapToItem(content, QPointF(0, 0)).y();
    const qreal bottom =
        std::max(0.0, scroll->property("contentHeight").toReal() - scroll->height());
    // With content 2000 high in a view of 800, bottom is 1200: an item at 500 scrolls to 400, one
    // at 1900 stops at 1200 and one at 60 stays at 0.
    scroll->setProperty("contentY", std::clamp(y - 100, 0.0, bottom));
    QTest::qWait(50);
}

bool AppViewDriver::waitUntilSettled() const
{
    return QTest::qWaitFor(
        [&] {
            const QQuickItem *view = shown(QStringLiteral("routerView"));
            if (!view || view->property("busy").toBool())
                return false;
            const int topKey = m_env.router().pages().constLast().toMap().value("key").toInt();
            // The view follows the router with a delay, so both the top page's key and the depth
            // must agree.
            return view->property("currentKey").toInt() == topKey &&
                   view->property("depth").toInt() == m_env.router().depth();
        },
        5000);
}

void AppViewDriver::dismissToast()
{
    if (auto *toast = AppSnackbar::instance().current())
        toast->dismiss(false);
}

bool AppViewDriver::waitForToast(const QString &message)
{
    return QTest::qWaitFor([&] { return AuthUiEnvironment::currentToast() == message; }, 5000);
}
