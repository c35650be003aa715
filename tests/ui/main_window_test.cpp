#include "core/di/service_registry.h"
#include "core/network/connection_status.h"
#include "core/router/app_router.h"
#include "core/sync/sync_service.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/sale_close_guard.h"
#include "platform/app_paths.h"
#include "platform/async/termination_requests.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <csignal>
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

// A termination request while a sale's answer is held: the program ends within the longest wait
// the window states (quitting closes the window once more, and that close does not wait again),
// and the sale stays stored as possibly booked for the next start.
TEST(MainWindow, ATerminationWithTheAnswerHeldEndsWithinTheStatedWaitAndKeepsTheSaleMarked)
{
    QmlTestEngine qml;
    auto *window = qobject_cast<QQuickWindow *>(qml.load("import app\nMain {}\n"));
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    ASSERT_TRUE(TestWait::until([window] { return window->isVisible(); }));

    const auto cart = sl<PosCartCubit>();
    const SaleScope scope{.userId = QStringLiteral("close-owner"), .shopId = QStringLiteral("1")};
    const PosCheckoutRequest order{.billTotal = 95, .idempotencyKey = QStringLiteral("term-1")};
    ASSERT_TRUE(QCoro::waitFor(cart->orderSending(scope, order)));

    const std::chrono::milliseconds stated = SaleCloseGuard::defaultLongestWait;
    // Still open after twice the stated wait: the program would never end by itself.
    QTimer stillOpen;
    stillOpen.setSingleShot(true);
    QObject::connect(&stillOpen, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stillOpen.start(2 * stated);
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program did not end";
    EXPECT_LT(std::chrono::milliseconds(elapsed.elapsed()), stated + std::chrono::seconds(3));
    EXPECT_EQ(cart->ordersOnTheirWay(), 1) << "no answer came";

    // The next start reads the sale from the disk as possibly booked.
    PosLocalDataSource restarted([]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
        co_return PreferencesStore::open(AppPaths::preferencesFile());
    });
    QCoro::waitFor(restarted.init());
    const std::optional<UnansweredOrder> marked = restarted.loadUnansweredOrder(scope);
    ASSERT_TRUE(marked && marked->sent);
    EXPECT_EQ(marked->sent->idempotencyKey, order.idempotencyKey);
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
