// What the seller rang up stays with the shop and the attempt it belongs to when something
// happens while it is on its way: a shop switch before the new shop's cart has loaded, the sale
// tab rebuilt while an order is answered, the held orders screen closed during a resume. The
// app's own registrations against the stand-in service.
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/short_post_timeout.h"
#include "core/session/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "demo_store.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/repositories/pos_repository_impl.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/presentation/screen/held_orders_screen.h"
#include "features/pos/presentation/screen/pos_sale_checkout.h"
#include "features/pos/presentation/screen/pos_sale_screen.h"
#include "features/pos/presentation/screen/sale_notices.h"
#include "platform/app_paths.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/settled_task.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SaleWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(env.signInDemoOwner());
        cart = sl<PosCartCubit>();
        // The cart takes lines once it holds the shop's stored cart.
        ASSERT_TRUE(TestWait::until([&] { return shopIs("1") && cart->holdsCurrentScope(); }));
    }

    // A product of the stand-in's catalogue, as the sale screen reads it.
    Product product(const char *id)
    {
        const QJsonObject row =
            *env.server().store().get(QStringLiteral("products"), QString::fromLatin1(id));
        return Product{.id = QString::fromLatin1(id),
                       .name = row.value(u"name").toString(),
                       .price = row.value(u"basePrice").toDouble(),
                       .currentStock = row.value(u"currentStock").toDouble(),
                       .unit = row.value(u"unit").toString(),
                       .gstRate = row.value(u"gstRate").toDouble()};
    }

    static bool shopIs(const char *shopId)
    {
        return sl<AuthStatusCubit>()->shopId() == QLatin1String(shopId);
    }
    static void switchTo(const char *shopId)
    {
        switchActiveShop(sl<DashboardFilterCubit>(), sl<AuthStatusCubit>(),
                         QString::fromLatin1(shopId), QStringLiteral("Shop ") + shopId);
    }
    // The lines stored on the device for the owner at that shop.
    static QList<CartItem> stored(const char *shopId)
    {
        const SaleScope scope{.userId = sl<AuthLocalProvider>()->userId(),
                              .shopId = QString::fromLatin1(shopId)};
        return sl<PosLocalDataSource>()->loadActiveCart(scope);
    }
    static double quantityOf(const QList<CartItem> &lines, const char *productId)
    {
        double quantity = 0;
        for (const CartItem &line : lines) {
            if (line.product.id == QLatin1String(productId))
                quantity += line.quantity;
        }
        return quantity;
    }
    static SaleScope ownerAt(const char *shopId)
    {
        return SaleScope{.userId = sl<AuthLocalProvider>()->userId(),
                         .shopId = QString::fromLatin1(shopId)};
    }
    // The sale data as a restart would read it from the disk.
    static std::unique_ptr<PosLocalDataSource> restarted()
    {
        auto local = std::make_unique<PosLocalDataSource>(
            []() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
                co_return PreferencesStore::open(AppPaths::preferencesFile());
            });
        QCoro::waitFor(local->init());
        return local;
    }
    // The unanswered order of the owner at that shop as a restart would read it from the disk.
    static std::optional<PosCheckoutRequest> unansweredOnDisk(const char *shopId)
    {
        const std::optional<UnansweredOrder> mark =
            restarted()->loadUnansweredOrder(ownerAt(shopId));
        return mark ? mark->sent : std::nullopt;
    }
    // What the client and the stand-in hold of a sale on its way, for a failure message: a mark
    // missing from the file only (the client still holds it, or the file does not read), or one
    // the client dropped after an answer (its lines left the cart).
    std::string whereTheSaleIs(const PosSaleScreen &screen)
    {
        QFile file(AppPaths::preferencesFile());
        const bool opened = file.open(QIODevice::ReadOnly);
        const bool readable = opened && QJsonDocument::fromJson(file.readAll()).isObject();
        return QStringLiteral("orders sent %1, booked %2; in the client's settings %3, in the "
                              "cart %4, lines in the cart %5, checkout status %6; settings file "
                              "%7 bytes, %8")
            .arg(orderBodies().size())
            .arg(bookedOrders())
            .arg(sl<PosLocalDataSource>()->loadUnansweredOrder(ownerAt("1")) ? u"yes"_s : u"no"_s)
            .arg(cart->state().unansweredOrder ? u"yes"_s : u"no"_s)
            .arg(cart->state().items.size())
            .arg(QString::fromLatin1(QMetaEnum::fromType<ActionStatus::Value>().valueToKey(
                screen.checkout()->checkoutStatus())))
            .arg(opened ? file.size() : -1)
            .arg(readable ? u"readable"_s : u"not readable"_s)
            .toStdString();
    }
    QList<QJsonObject> orderBodies()
    {
        QList<QJsonObject> bodies;
        for (const DevRequest &request : env.server().server().requestLog()) {
            if (request.path == u"/orders" && request.methodName == "POST")
                bodies.append(request.json());
        }
        return bodies;
    }
    qsizetype bookedOrders() { return env.server().store().list(QStringLiteral("orders")).size(); }

    AuthUiEnvironment env;
    std::shared_ptr<PosCartCubit> cart;
};

// Shop 1 holds rice, shop 2 milk. Right after choosing shop 1 again, before its cart has
// loaded, the seller presses + on the milk line still shown.
TEST_F(SaleWindows, APressBetweenAShopSwitchAndTheNewShopsCartChangesNeitherCart)
{
    cart->addProduct(product("2"), 3);
    ASSERT_TRUE(TestWait::until([&] { return quantityOf(stored("1"), "2") == 3; }));
    switchTo("2");
    ASSERT_TRUE(TestWait::until([&] { return shopIs("2") && cart->state().items.isEmpty(); }));
    cart->addProduct(product("34"), 2);
    ASSERT_TRUE(TestWait::until([&] { return quantityOf(stored("2"), "34") == 2; }));

    switchTo("1");
    cart->incrementQuantity(cart->state().items.first().id);
    ASSERT_TRUE(TestWait::until([&] { return shopIs("1"); }));
    EXPECT_TRUE(TestWait::until([&] { return quantityOf(cart->state().items, "2") == 3; }));
    EXPECT_EQ(quantityOf(cart->state().items, "34"), 0);
    EXPECT_EQ(quantityOf(stored("1"), "2"), 3) << "shop 1's rice is still stored";
    EXPECT_EQ(quantityOf(stored("1"), "34"), 0) << "no milk of shop 2 under shop 1";
    EXPECT_EQ(quantityOf(stored("2"), "34"), 2) << "shop 2's milk as it was";
}

// The order of shop 1 is answered after the seller chose shop 2 and the sale tab was rebuilt:
// the sold lines leave shop 1's cart, not the cart on screen.
TEST_F(SaleWindows, AnOrderAnsweredAfterTheTabWasRebuiltClearsTheShopItWasSoldIn)
{
    cart->addProduct(product("2"), 3);
    ASSERT_TRUE(TestWait::until([&] { return quantityOf(stored("1"), "2") == 3; }));
    auto screen = std::make_unique<PosSaleScreen>();
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    env.server().server().injectFault(QStringLiteral("/orders"),
                                      Fault{.delayMs = 1500, .holdAnswer = true});
    screen->checkout()->confirmCheckout();
    ASSERT_TRUE(TestWait::until([&] { return bookedOrders() == 1; }));

    switchTo("2");
    screen.reset();
    ASSERT_TRUE(TestWait::until([&] { return shopIs("2") && cart->state().items.isEmpty(); }));
    EXPECT_TRUE(TestWait::until([&] { return stored("1").isEmpty(); }))
        << "the sold rice stayed in shop 1's cart, ready to be sold again";
    EXPECT_TRUE(stored("2").isEmpty());
    switchTo("1");
    ASSERT_TRUE(TestWait::until([&] { return shopIs("1"); }));
    EXPECT_TRUE(cart->state().items.isEmpty());
    EXPECT_EQ(bookedOrders(), 1);
}

// Resume, then Escape at once: the held order's lines reach the cart, and only then does the
// order leave the held list.
TEST_F(SaleWindows, AResumeGoesOnWhenTheHeldOrdersScreenClosesAtOnce)
{
    cart->addProduct(product("2"), 2);
    ASSERT_TRUE(TestWait::until([&] { return quantityOf(stored("1"), "2") == 2; }));
    QCoro::waitFor(cart->holdOrder());
    ASSERT_TRUE(cart->state().items.isEmpty());
    const QList<HeldOrder> held = settled(sl<PosRepository>()->getHeldOrders()).rightValue();
    ASSERT_EQ(held.size(), 1);

    auto screen = std::make_unique<HeldOrdersScreen>();
    ASSERT_TRUE(TestWait::until([&] { return screen->orders()->count() == 1; }));
    screen->resume(held.first().id);
    screen.reset();
    EXPECT_TRUE(TestWait::until([&] { return quantityOf(cart->state().items, "2") == 2; }))
        << "the held order's lines were dropped";
    EXPECT_TRUE(TestWait::until([&] { return quantityOf(stored("1"), "2") == 2; }));
    EXPECT_TRUE(TestWait::until(
        [&] { return settled(sl<PosRepository>()->getHeldOrders()).rightValue().isEmpty(); }));
}

// The stand-in books the sale, but its answer comes after the client gave up. From the moment
// it was sent the sale is possibly booked, on disk with the cart; the seller then changes the
// payment and presses the button again: the first order goes again as it was, with its key, and
// the service answers with its one booking.
TEST_F(SaleWindows, AfterATimeOutTheSaleGoesAgainAsItWasAndIsBookedOnce)
{
    sl<ApiService>()->client()->addInterceptor(
        std::make_shared<ShortPostTimeout>(QStringLiteral("/orders")));
    cart->addProduct(product("2"), 3);
    ASSERT_TRUE(TestWait::until([&] { return quantityOf(stored("1"), "2") == 3; }));
    auto screen = std::make_unique<PosSaleScreen>();
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    env.server().server().injectFault(QStringLiteral("/orders"),
                                      Fault{.delayMs = 2000, .holdAnswer = true});
    const double received = screen->checkout()->amountReceived();
    screen->checkout()->confirmCheckout();
    // Picked during the spinner: the order on its way stays as it was sent.
    screen->checkout()->setPaymentMethod(PaymentMethod::Upi);
    screen->checkout()->setAmountReceived(1000);
    ASSERT_TRUE(TestWait::until([&] { return bookedOrders() == 1; }));
    const std::optional<PosCheckoutRequest> sent = unansweredOnDisk("1");
    ASSERT_TRUE(sent) << "a client killed now would not know the sale may be booked ("
                      << whereTheSaleIs(*screen) << ")";
    ASSERT_TRUE(TestWait::until(
        [&] { return screen->checkout()->checkoutStatus() != ActionStatus::Loading; }));
    EXPECT_TRUE(screen->checkout()->orderUnanswered());
    EXPECT_EQ(quantityOf(cart->state().items, "2"), 3);
    EXPECT_EQ(sent->paymentMethod, PaymentMethod::Cash);
    EXPECT_EQ(sent->amountReceived, received);
    EXPECT_EQ(screen->checkout()->paymentMethod(), PaymentMethod::Cash)
        << "the locked panel shows what was sent";
    EXPECT_EQ(screen->checkout()->amountReceived(), received);

    screen->checkout()->setPaymentMethod(PaymentMethod::Upi);
    screen->checkout()->setAmountReceived(1000);
    cart->addProduct(product("3"), 1);
    EXPECT_EQ(quantityOf(cart->state().items, "3"), 0) << "the lines stay as they were sent";
    screen->checkout()->confirmCheckout();
    EXPECT_TRUE(TestWait::until(
        [&] { return cart->state().items.isEmpty() && !screen->checkout()->orderUnanswered(); }));
    EXPECT_TRUE(TestWait::until([&] { return !unansweredOnDisk("1"); }));
    EXPECT_EQ(bookedOrders(), 1);
    const QList<QJsonObject> bodies = orderBodies();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[1], bodies[0]) << "the retry is the first order as it was, to its time";
    QByteArrayList keys;
    for (const DevRequest &request : env.server().server().requestLog()) {
        if (request.path == u"/orders" && request.methodName == "POST")
            keys.append(request.header("Idempotency-Key"));
    }
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_EQ(QString::fromLatin1(keys[0]), sent->idempotencyKey);
}

// The settings file cannot be written when the seller confirms. Sent then, a sale booked before
// the app is killed would be rung up again after a restart under a new key: it does not leave,
// the seller is told, and once the file can be written again the same confirm sends it.
TEST_F(SaleWindows, ASaleWhoseMarkCannotBeStoredIsNotSent)
{
    cart->addProduct(product("2"), 3);
    ASSERT_TRUE(TestWait::until(
        [&] { return quantityOf(restarted()->loadActiveCart(ownerAt("1")), "2") == 3; }));
    auto screen = std::make_unique<PosSaleScreen>();
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    // No file can be put in the place of a folder.
    const QString settingsFile = AppPaths::preferencesFile();
    ASSERT_TRUE(QFile::remove(settingsFile));
    ASSERT_TRUE(QDir().mkdir(settingsFile));

    screen->checkout()->confirmCheckout();
    ASSERT_TRUE(TestWait::until(
        [&] { return screen->checkout()->checkoutStatus() != ActionStatus::Loading; }));
    EXPECT_EQ(screen->checkout()->checkoutStatus(), ActionStatus::Failure);
    EXPECT_TRUE(orderBodies().isEmpty()) << "sent with no mark on the device";
    EXPECT_EQ(SaleNotices::instance().last().errorMessage,
              AppLocalizations::tr(QStringLiteral("pos_order_not_stored")));
    EXPECT_EQ(quantityOf(cart->state().items, "2"), 3);
    EXPECT_FALSE(screen->checkout()->orderUnanswered());
    EXPECT_EQ(cart->ordersOnTheirWay(), 0);
    EXPECT_FALSE(sl<PosLocalDataSource>()->loadUnansweredOrder(ownerAt("1")))
        << "the next write of the settings would store a mark for an order that never left";

    ASSERT_TRUE(QDir().rmdir(settingsFile));
    screen->checkout()->confirmCheckout();
    ASSERT_TRUE(TestWait::until([&] { return cart->state().items.isEmpty(); }));
    EXPECT_EQ(bookedOrders(), 1);
    EXPECT_TRUE(TestWait::until([&] { return !unansweredOnDisk("1"); }));
}

// A proxy between the client and the service fails after the service booked the sale, or the
// service itself refuses it. Only the service's refusal means "not booked"; after any other
// answer the sale is possibly booked, its payment stays as it was sent (a new checkout of it
// shows that payment), and the retry carries the same key and books nothing more.
TEST_F(SaleWindows, OnlyTheServicesRefusalMeansNotBookedAndAProxysFailureIsRetriedUnderItsKey)
{
    const struct
    {
        const char *name;
        Fault fault;
        bool booked; // by the first attempt
    } cases[] = {
        {"a gateway time-out",
         Fault{.status = 504, .message = u"Gateway Timeout"_s, .holdAnswer = true}, true},
        {"a bad gateway page",
         Fault{.status = 502, .malformedBody = "<html>502 Bad Gateway</html>", .holdAnswer = true},
         true},
        {"service unavailable", Fault{.status = 503, .holdAnswer = true}, true},
        {"a proxy's 500", Fault{.status = 500, .malformedBody = "oops", .holdAnswer = true}, true},
        {"a gateway's 429 with a message of its own",
         Fault{.status = 429, .message = u"Too many requests"_s, .holdAnswer = true}, true},
        {"a gateway's 408",
         Fault{.status = 408, .message = u"Request Timeout"_s, .holdAnswer = true}, true},
        {"a gateway's 425", Fault{.status = 425, .message = u"Too Early"_s, .holdAnswer = true},
         true},
        {"a 200 page that is not the service's",
         Fault{.malformedBody = "<html>Welcome</html>", .holdAnswer = true}, true},
        {"the service refuses", Fault{.status = 422, .message = u"Shop closed"_s}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cart->addProduct(product("2"), 3);
        ASSERT_TRUE(TestWait::until([&] { return quantityOf(stored("1"), "2") == 3; }));
        auto screen = std::make_unique<PosSaleScreen>();
        QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
        screen->checkout()->setPaymentMethod(PaymentMethod::Upi);
        const double received = screen->checkout()->amountReceived();
        const qsizetype before = bookedOrders();
        const qsizetype sentBefore = orderBodies().size();
        env.server().server().injectFault(QStringLiteral("/orders"), c.fault);
        screen->checkout()->confirmCheckout();
        ASSERT_TRUE(TestWait::until([&] { return orderBodies().size() == sentBefore + 1; }));
        ASSERT_TRUE(TestWait::until(
            [&] { return screen->checkout()->checkoutStatus() != ActionStatus::Loading; }));
        EXPECT_EQ(bookedOrders(), before + (c.booked ? 1 : 0));
        EXPECT_EQ(quantityOf(cart->state().items, "2"), 3);
        EXPECT_EQ(screen->checkout()->orderUnanswered(), c.booked);
        if (!c.booked) {
            EXPECT_FALSE(unansweredOnDisk("1"));
            screen->checkout()->setPaymentMethod(PaymentMethod::Cash);
            EXPECT_EQ(screen->checkout()->paymentMethod(), PaymentMethod::Cash)
                << "a refused sale may change";
        } else {
            EXPECT_TRUE(unansweredOnDisk("1"));
            // The tab rebuilt (or the program restarted) opens checkout on what was sent.
            screen = std::make_unique<PosSaleScreen>();
            QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
            EXPECT_EQ(screen->checkout()->paymentMethod(), PaymentMethod::Upi);
            screen->checkout()->setPaymentMethod(PaymentMethod::Cash);
            screen->checkout()->setAmountReceived(received + 500);
            EXPECT_EQ(screen->checkout()->paymentMethod(), PaymentMethod::Upi)
                << "locked while possibly booked";
            EXPECT_EQ(screen->checkout()->amountReceived(), received);
        }
        screen->checkout()->confirmCheckout();
        EXPECT_TRUE(TestWait::until([&] {
            return cart->state().items.isEmpty() && !screen->checkout()->orderUnanswered();
        }));
        EXPECT_TRUE(TestWait::until([&] { return !unansweredOnDisk("1"); }));
        EXPECT_EQ(bookedOrders(), before + 1) << "one order for one sale";
        QByteArrayList keys;
        for (const DevRequest &request : env.server().server().requestLog()) {
            if (request.path == u"/orders" && request.methodName == "POST")
                keys.append(request.header("Idempotency-Key"));
        }
        ASSERT_GE(keys.size(), 2);
        EXPECT_EQ(keys[keys.size() - 1] == keys[keys.size() - 2], c.booked)
            << "the retry keeps its key; a refused sale goes as a new order";
        const QList<QJsonObject> bodies = orderBodies();
        EXPECT_EQ(bodies.last().value(u"paymentType").toString(), c.booked ? u"upi"_s : u"cash"_s);
        if (c.booked) {
            EXPECT_EQ(bodies.last(), bodies.at(bodies.size() - 2)) << "the same body, to its time";
        }
    }
}

// Confirm, and in the same turn of the event loop the seller picks another shop: the order
// still goes to the shop it was rung up in.
TEST_F(SaleWindows, AnOrderGoesToTheShopItWasRungUpInWhenTheShopChangesAtOnce)
{
    cart->addProduct(product("2"), 3);
    ASSERT_TRUE(TestWait::until([&] { return quantityOf(stored("1"), "2") == 3; }));
    auto screen = std::make_unique<PosSaleScreen>();
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    screen->checkout()->confirmCheckout();
    switchTo("2");
    ASSERT_TRUE(TestWait::until([&] { return bookedOrders() == 1; }));
    const QJsonObject order =
        env.server().store().list(QStringLiteral("orders")).first().toObject();
    EXPECT_EQ(DemoStore::idText(order.value(u"shopId")), u"1"_s);
    const QList<QJsonObject> bodies = orderBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies.first().value(u"shopId").toInteger(), 1);
    // Settled on the device too before the next test reads the same store.
    EXPECT_TRUE(TestWait::until([&] { return stored("1").isEmpty() && !unansweredOnDisk("1"); }));
    switchTo("1");
    ASSERT_TRUE(TestWait::until(
        [&] { return shopIs("1") && cart->state().scope.shopId == QLatin1String("1"); }));
}

// The client is killed while the order is on its way. After a restart the cart shows the sale
// possibly booked, and sending it again books nothing more.
TEST_F(SaleWindows, ASaleSentBeforeARestartIsPossiblyBookedAndItsRetryBooksNothingMore)
{
    sl<ApiService>()->client()->addInterceptor(
        std::make_shared<ShortPostTimeout>(QStringLiteral("/orders")));
    cart->addProduct(product("2"), 3);
    ASSERT_TRUE(TestWait::until([&] { return quantityOf(stored("1"), "2") == 3; }));
    auto screen = std::make_unique<PosSaleScreen>();
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    env.server().server().injectFault(QStringLiteral("/orders"),
                                      Fault{.delayMs = 2000, .holdAnswer = true});
    screen->checkout()->confirmCheckout();
    ASSERT_TRUE(TestWait::until([&] { return bookedOrders() == 1; }));

    // The restarted client: its own store, repository and cart over the same settings file.
    const auto local = std::make_shared<PosLocalDataSource>(
        []() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
            co_return PreferencesStore::open(AppPaths::preferencesFile());
        });
    const auto session = sl<AuthLocalProvider>();
    const auto repository = std::make_shared<PosRepositoryImpl>(PosRepositoryImpl::Sources{
        .remote = sl<PosRemoteDataSource>(),
        .deliveries = sl<DeliveryOrdersRemoteDataSource>(),
        .local = local,
        .heldOrders = std::make_shared<HeldOrderBook>(
            local, [session] { return PosRepositoryImpl::scopeOf(*session); }),
        .session = session,
    });
    PosCartCubit restarted(repository, {});
    ASSERT_TRUE(TestWait::until([&] { return restarted.state().unansweredOrder.has_value(); }));
    EXPECT_EQ(quantityOf(restarted.state().items, "2"), 3);

    PosCheckoutCubit checkout(repository);
    const PosCheckoutRequest again = *restarted.state().unansweredOrder->sent;
    const std::optional<OrderVerdict> verdict = QCoro::waitFor(checkout.place(again));
    ASSERT_EQ(verdict, OrderVerdict::booked);
    QCoro::waitFor(restarted.orderAnswered(restarted.state().scope, again, *verdict));
    EXPECT_TRUE(restarted.state().items.isEmpty());
    EXPECT_FALSE(restarted.state().unansweredOrder);
    EXPECT_EQ(bookedOrders(), 1);
    const QList<QJsonObject> bodies = orderBodies();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[1], bodies[0]) << "read back from the disk, the same order to its time";
}

} // namespace
