#include "core/di/service_registry.h"
#include "core/network/connection_status.h"
#include "core/router/app_router.h"
#include "core/sync/sync_service.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/sale_close_guard.h"
#include "platform/async/termination_requests.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The program starts once per process, so one test follows the window from its start to a
// close, which waits while a sale is on its way and quits once its answer has come.
TEST(MainWindow, ShowsTheRootViewOnceStartedAndACloseWaitsForTheSaleOnItsWay)
{
    QmlTestEngine qml;
    auto *window = qobject_cast<QQuickWindow *>(qml.load("import app\nMain {}\n"));
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    EXPECT_FALSE(window->isVisible());

    ASSERT_TRUE(TestWait::until([window] { return window->isVisible(); }));
    EXPECT_NE(window->findChild<QObject *>(QStringLiteral("quilloApp")), nullptr);
    EXPECT_TRUE(ServiceRegistry::instance().isRegistered<SyncService>());

    QSignalSpy quit(&qml.engine(), &QQmlEngine::quit);
    const auto cart = sl<PosCartCubit>();
    // A sale is on its way once its mark is stored; no one has signed in, so it has a scope of
    // its own.
    const SaleScope scope{.userId = QStringLiteral("close-owner"), .shopId = QStringLiteral("1")};
    const PosCheckoutRequest order{.billTotal = 40, .idempotencyKey = QStringLiteral("close-1")};
    ASSERT_TRUE(QCoro::waitFor(cart->orderSending(scope, order)));
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(SaleCloseGuard::instance().waiting());
    TestWait::quietWindow();
    EXPECT_EQ(quit.count(), 0) << "the window waits while the sale's answer is held";
    // Any answer ends the wait (a refusal here: no signed-in cart to take the sold lines from).
    QCoro::waitFor(cart->orderAnswered(scope, order, OrderVerdict::refused));
    EXPECT_TRUE(TestWait::until([&] { return quit.count() > 0; }));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
}

// The views reach the same process-wide objects the program's C++ side talks to, not a second
// instance the engine built on its own.
TEST(MainWindow, TheViewsSingletonsAreTheProcesssOwn)
{
    QmlTestEngine qml;
    QObject *root = qml.load("import QtQml\nimport app\nQtObject {\n"
                             "  property QtObject closeGuard: SaleCloseGuard\n"
                             "  property QtObject terminations: TerminationRequests\n"
                             "  property QtObject connection: ConnectionStatus\n"
                             "  property QtObject router: Router\n"
                             "}\n");
    ASSERT_NE(root, nullptr) << qml.warnings().join(u'\n').toStdString();
    const struct
    {
        const char *property;
        QObject *process;
    } cases[] = {
        {"closeGuard", &SaleCloseGuard::instance()},
        {"terminations", &TerminationRequests::instance()},
        {"connection", &ConnectionStatus::instance()},
        {"router", AppRouter::instance()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(root->property(c.property).value<QObject *>(), c.process);
    }
}
