// The customer portal's data against the in-process stand-in: each customer reads only their
// own orders whatever the request names, the demo customer's history, ordering from a shop at
// the shop's prices once per request (also when a gateway's failure hid the booking), and
// failures that never read as empty answers.
#include "core/localization/app_localizations.h"
#include "core/localization/language_test_support.h"
#include "core/network/network_test_support.h"
#include "demo_store.h"
#include "features/customer_portal/data/datasources/customer_portal_remote_data_source.h"
#include "features/customer_portal/data/repositories/customer_portal_repository_impl.h"
#include "features/customer_portal/presentation/cubits/customer_shop_detail_cubit.h"
#include "orders/order_ledger.h"
#include "platform/testing/settled_task.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The value a portal call answers; a failure fails the test.
template <typename T> T answered(QCoro::Task<Either<Failure, T>> task)
{
    // QCoro tasks are move-only, so the caller hands the task over and settled() brings back its
    // finished answer for a plain, non-coroutine test to look at.
    const Either<Failure, T> answer = settled(std::move(task));
    if (answer.isLeft()) {
        // A non-fatal failure is recorded because gtest's fatal assertions only compile in
        // functions returning void. The test goes on with a default T, such as an empty list, so T
        // must be default constructible and a caller that needs elements has to assert their
        // number first.
        ADD_FAILURE() << answer.leftValue().message.toStdString();
        return T();
    }
    return answer.rightValue();
}

// Turns the outcome into one comparable string. A call that unexpectedly succeeds yields "no
// failure", so it fails an EXPECT_EQ against a reason as well as an EXPECT_NE against that marker.
template <typename T> std::string failureOf(QCoro::Task<Either<Failure, T>> task)
{
    const Either<Failure, T> answer = settled(std::move(task));
    return answer.isLeft() ? answer.leftValue().message.toStdString() : "no failure";
}

const QString demoCustomer = QStringLiteral("5");
const QString otherCustomer = QStringLiteral("60");

// gtest builds a new fixture for each test, so orders booked, stock taken and faults injected by
// one test do not reach the next. Tests sign in themselves, since who is signed in is often the
// very thing under test.
class CustomerPortalData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The second customer starts without shops or orders. Anything she can read before
        // ordering must therefore have leaked from somebody else, which is what the isolation test
        // relies on.
        store().insert(QStringLiteral("users"),
                       {{QStringLiteral("id"), otherCustomer.toInt()},
                        {QStringLiteral("name"), QStringLiteral("Kavita Joshi")},
                        {QStringLiteral("phone"), QStringLiteral("9000000060")},
                        {QStringLiteral("role"), QStringLiteral("CUSTOMER")},
                        {QStringLiteral("shopIds"), QJsonArray()},
                        {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                        {QStringLiteral("createdAt"), QStringLiteral("2026-01-05T10:00:00.000Z")}});
    }

    DemoStore &store() { return env.server().store(); }

    // The id given here is only what the request names; the orders that come back belong to
    // whoever is signed in. The answer's order is kept, so first() is the newest.
    QStringList orderNumbers(const QString &asked)
    {
        QStringList numbers;
        for (const CustomerOrder &order : answered(portal.getOrders(asked)))
            numbers.append(order.orderNumber);
        return numbers;
    }

    // Keeps the order of the answer, so the comparisons below check the shops' sequence as well as
    // which ones are there.
    QStringList shopIds(CustomerShopFilter filter)
    {
        QStringList ids;
        for (const CustomerShop &shop : answered(portal.getShops(demoCustomer, filter)))
            ids.append(shop.id);
        return ids;
    }

    // The product must exist, since the looked-up record is dereferenced without a check. The
    // tests compare this figure before and after an order instead of relying on a fixed starting
    // stock.
    double stockOf(const QString &productId)
    {
        return store()
            .get(QStringLiteral("products"), productId)
            ->value(u"currentStock")
            .toDouble();
    }

    // Two packs of basmati (138.10, 5 % GST) and a litre of sunflower oil (147.62, 5 % GST)
    // from shop 1, at the prices the shop showed.
    static CustomerCheckoutRequest riceAndOil(const QString &key = QStringLiteral("key-1"))
    {
        // Two calls with the default key make the same request twice, which is how a retry is
        // played; a separate order needs a key of its own. The unit prices travel along so that
        // the service can compare them with the shop's. The lines come to 2 × 138.10 + 147.62 =
        // 423.82 before GST.
        return {.shopId = QStringLiteral("1"),
                .items = {{.productId = QStringLiteral("2"), .quantity = 2, .unitPrice = 138.1},
                          {.productId = QStringLiteral("11"), .quantity = 1, .unitPrice = 147.62}},
                .paymentType = CustomerCheckoutPayment::online,
                .deliveryAddress = QStringLiteral("Flat 7, Shanti Apartments, Narayan Peth, Pune"),
                .idempotencyKey = key};
    }

    // Must stay declared before portal: members are initialised in declaration order, and portal's
    // initialiser already calls env.api().
    NetworkTestEnvironment env;
    CustomerPortalRepositoryImpl portal{
        std::make_shared<CustomerPortalRemoteDataSource>(env.api())};
};

} // namespace

TEST_F(CustomerPortalData, TheDemoCustomerReadsHerHistoryNewestFirst)
{
    env.signIn(demoCustomer, QString());
    const QList<CustomerOrder> orders = answered(portal.getOrders(demoCustomer));
    // Fatal, because first() below needs a list that is not empty.
    ASSERT_EQ(orders.size(), 5);
    QList<CustomerOrderStatus> statuses;
    for (const CustomerOrder &order : orders)
        statuses.append(order.status);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments; the preprocessor does not treat braces as grouping.
    EXPECT_EQ(statuses, (QList<CustomerOrderStatus>{
                            CustomerOrderStatus::outForDelivery, CustomerOrderStatus::pending,
                            CustomerOrderStatus::delivered, CustomerOrderStatus::delivered,
                            CustomerOrderStatus::delivered}));
    const CustomerOrder &latest = orders.first();
    EXPECT_EQ(latest.shopName, QStringLiteral("Annapurna Kirana Store"));
    EXPECT_EQ(latest.paymentMethod, PaymentMethod::Card);
    EXPECT_EQ(latest.itemsSummary(), QStringLiteral("Cow Ghee 500 ml"));
    EXPECT_EQ(latest.items.first().unit, QStringLiteral("pcs"));
    EXPECT_DOUBLE_EQ(latest.total, latest.subtotal + latest.gst);

    // The expected total is summed from the orders themselves, the pending one and the one still
    // out for delivery included, so money counts as spent before delivery. The tolerance of half a
    // paisa absorbs rounding from adding doubles.
    double spent = 0;
    for (const CustomerOrder &order : orders)
        spent += order.total;
    const CustomerDashboardStats stats = answered(portal.getDashboardStats(demoCustomer));
    EXPECT_NEAR(stats.totalSpent, spent, 0.005);
    EXPECT_EQ(stats.totalOrders, 5);
    EXPECT_EQ(stats.weeklySpending.size(), 7);
    EXPECT_EQ(stats.monthlySpending.size(), 6);
    EXPECT_EQ(stats.topShops.first().shopId, QStringLiteral("1"));
    EXPECT_FALSE(stats.categorySpending.isEmpty());

    EXPECT_EQ(shopIds(CustomerShopFilter::all), (QStringList{"1", "2"}));
    EXPECT_EQ(shopIds(CustomerShopFilter::nearby), QStringList{"1"}) << "Baner is 8 km away";
    EXPECT_EQ(shopIds(CustomerShopFilter::purchased), (QStringList{"1", "2"}));

    const CustomerProfile profile = answered(portal.getProfile(demoCustomer));
    EXPECT_EQ(profile.name, QStringLiteral("Neha Kulkarni"));
    EXPECT_EQ(profile.totalOrders, 5);
    EXPECT_EQ(profile.fullAddress(),
              QStringLiteral("Flat 7, Shanti Apartments, Narayan Peth, Pune, 411030"));
}

TEST_F(CustomerPortalData, ACustomerNeverReadsAnotherCustomersOrdersWhateverTheRequestNames)
{
    env.signIn(otherCustomer, QString());
    // The request names the demo customer, who has five orders. An empty list shows that the id in
    // the query was ignored; had it been used, her history would appear here.
    EXPECT_EQ(orderNumbers(demoCustomer), QStringList()) << "the token's customer, not the query's";
    EXPECT_EQ(answered(portal.getProfile(demoCustomer)).name, QStringLiteral("Kavita Joshi"));
    EXPECT_DOUBLE_EQ(answered(portal.getDashboardStats(demoCustomer)).totalSpent, 0);
    EXPECT_TRUE(answered(portal.getShops(demoCustomer, CustomerShopFilter::purchased)).isEmpty());

    // Her order is hers alone.
    const CustomerOrder placed = answered(portal.placeOrder(demoCustomer, riceAndOil()));
    // The order was placed with the demo customer's id in the call, yet it is listed for the
    // signed-in customer, so writing follows the token just as reading does.
    EXPECT_EQ(orderNumbers(otherCustomer), QStringList{placed.orderNumber});
    env.signIn(demoCustomer, QString());
    EXPECT_FALSE(orderNumbers(demoCustomer).contains(placed.orderNumber));

    // Staff are no customers.
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    // The shop's staff get a stated refusal instead of an empty list, which could be mistaken for
    // a customer without orders.
    EXPECT_EQ(failureOf(portal.getOrders(demoCustomer)),
              "Only customers can see their portal orders");
}

TEST_F(CustomerPortalData, AnOrderIsBookedOnceAtTheShopsPricesForDelivery)
{
    env.signIn(demoCustomer, QString());
    // Later checks are relative to this count, so they hold however many orders the demo data
    // brings.
    const qsizetype history = orderNumbers(demoCustomer).size();
    const double riceBefore = stockOf(QStringLiteral("2"));
    const CustomerOrder placed = answered(portal.placeOrder(demoCustomer, riceAndOil()));
    EXPECT_EQ(placed.status, CustomerOrderStatus::pending);
    EXPECT_EQ(placed.paymentMethod, PaymentMethod::Upi);
    // Two packs at 138.10 are 276.20, and 147.62 makes 423.82. GST at 5 % is 13.81 on the rice and
    // 7.38 on the oil, 21.19 together, which gives 445.01.
    EXPECT_DOUBLE_EQ(placed.subtotal, 423.82);
    EXPECT_DOUBLE_EQ(placed.gst, 21.19);
    EXPECT_DOUBLE_EQ(placed.total, 445.01);
    EXPECT_EQ(placed.deliveryAddress,
              QStringLiteral("Flat 7, Shanti Apartments, Narayan Peth, Pune"));
    EXPECT_EQ(orderNumbers(demoCustomer).first(), placed.orderNumber);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), riceBefore - 2);

    // The shop's books hold it as a delivery of its customer, for its delivery staff.
    const auto booked = store().get(OrderLedger::collection, placed.id);
    // Fatal, because the record is dereferenced in the next lines.
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->value(u"orderType").toString(), QStringLiteral("DELIVERY"));
    // The shop's order carries the customer id 1 used in the shop's books, not the portal user's
    // id 5.
    EXPECT_EQ(DemoStore::idText(booked->value(u"customerId")), QStringLiteral("1"));

    // A retry of the same request books nothing more.
    const CustomerOrder again = answered(portal.placeOrder(demoCustomer, riceAndOil()));
    // The same order comes back under the same key. The stock and the count of orders are checked
    // as well, because an equal id alone would not show that nothing was taken from the shelf
    // twice.
    EXPECT_EQ(again.id, placed.id);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), riceBefore - 2);
    EXPECT_EQ(orderNumbers(demoCustomer).size(), history + 1);

    // Ordering from a shop where she is nobody's customer yet makes her one.
    CustomerCheckoutRequest baner = riceAndOil(QStringLiteral("key-2"));
    // Shop and lines change together, since a product of shop 1 would not do here. The new key
    // matters too: under key-1 this would count as another go at the first order.
    baner.shopId = QStringLiteral("2");
    baner.items = {{.productId = QStringLiteral("35"), .quantity = 1, .unitPrice = 50}};
    // The returned order is not needed, but answered() still fails the test if the service
    // refuses.
    answered(portal.placeOrder(demoCustomer, baner));
    EXPECT_EQ(orderNumbers(demoCustomer).size(), history + 2);
}

// An order the stand-in booked behind a gateway's failure (a 504, a 429, a page that is no JSON)
// got no verdict: the shop page says it may have been placed, and whatever the customer then
// does to the cart, it goes under the same key, so no second order is booked. The service's
// refusal of the changed cart says that the first went through; the cart as first sent is
// answered with the booked order.
TEST_F(CustomerPortalData, AnOrderHiddenBehindAGatewaysFailureIsBookedOnceWhateverTheCartBecomes)
{
    env.signIn(demoCustomer, QString());
    // The page is opened with a whole shop, not an id, so it is picked from the customer's own
    // list. If it is not there the id stays empty and the assertion after the loop stops the test.
    CustomerShop annapurna;
    for (const CustomerShop &shop :
         answered(portal.getShops(demoCustomer, CustomerShopFilter::all)))
        if (shop.id == QStringLiteral("1"))
            annapurna = shop;
    ASSERT_EQ(annapurna.id, QStringLiteral("1"));
    struct Case
    {
        const char *name;
        Fault fault;
    };
    // The three differ in what the client sees: a server error, a throttling status with a
    // message, and a body that cannot be parsed. The count taken after the first attempt proves
    // that the order was booked in each case.
    const Case cases[] = {
        {"504", Fault{.status = 504, .holdAnswer = true}},
        {"429", Fault{.status = 429, .message = QStringLiteral("Slow down"), .holdAnswer = true}},
        {"a page", Fault{.malformedBody = "<html>502 Bad Gateway</html>", .holdAnswer = true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new page, hence an empty cart and no key left over from the case
        // before. The store is shared between cases and keeps growing, so the number of orders is
        // read anew each time.
        CustomerShopDetailCubit page(
            std::make_shared<CustomerPortalRepositoryImpl>(
                std::make_shared<CustomerPortalRemoteDataSource>(env.api())),
            demoCustomer);
        QCoro::waitFor(page.loadShop(annapurna));
        ASSERT_EQ(page.body(), ListBody::Rows);
        const qsizetype before = orderNumbers(demoCustomer).size();
        page.incrementProduct(QStringLiteral("2"));
        // Injected only after the shop has loaded and for the checkout path alone. The attempts
        // that follow expect the service's own answers, so the fault has to be used up by the
        // first one.
        env.server().server().injectFault(QStringLiteral("/customer-portal/checkout"), c.fault);
        QCoro::waitFor(page.placeOrderNow());
        EXPECT_EQ(page.orderStatus(), ActionStatus::Failure);
        EXPECT_EQ(page.orderErrorMessage(),
                  AppLocalizations::tr(QStringLiteral("portal_order_may_be_placed")));
        EXPECT_TRUE(page.hasCartItems());
        EXPECT_EQ(orderNumbers(demoCustomer).size(), before + 1) << "booked behind the failure";

        // The changed cart is refused under the kept key: the page says the first order went
        // through, in the language shown, and has the customer's orders read again.
        page.incrementProduct(QStringLiteral("2"));
        // The order is sent once per language, with two packs under the key that booked one. Every
        // round must be refused alike, so a refusal of this kind may neither renew the key nor
        // empty the cart. The spy is made inside the lambda to count one round only.
        language_test_support::inEachLanguage([&](const QString &code) {
            QSignalSpy readAgain(&page, &CustomerShopDetailCubit::orderPlaced);
            QCoro::waitFor(page.placeOrderNow());
            EXPECT_EQ(page.orderStatus(), ActionStatus::Failure);
            EXPECT_EQ(page.orderErrorMessage(),
                      AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done"), code));
            // The signal fires although the status is Failure, because the earlier order does
            // exist and the list of orders has to show it.
            EXPECT_EQ(readAgain.count(), 1);
        });
        EXPECT_TRUE(page.hasCartItems());
        // Back to one pack, the cart equals the one first sent. Under the kept key the service
        // answers with the booked order, so the page reports success while the count stays at
        // before + 1.
        page.decrementProduct(QStringLiteral("2"));
        QCoro::waitFor(page.placeOrderNow());
        EXPECT_EQ(page.orderStatus(), ActionStatus::Success);
        EXPECT_EQ(orderNumbers(demoCustomer).size(), before + 1);
    }
}

TEST_F(CustomerPortalData, ARefusedCheckoutSaysWhyAndBooksNothing)
{
    env.signIn(demoCustomer, QString());
    // Closed straight in the store for the first case below. The other cases keep shop 1, which
    // stays open.
    store().update(QStringLiteral("shops"), QStringLiteral("2"),
                   {{QStringLiteral("isActive"), false}});
    const qsizetype before = orderNumbers(demoCustomer).size();
    struct Case
    {
        const char *what;
        // Spoils one thing in a request that would otherwise be accepted, so the reason can only
        // come from that change. For example, product 35 is sent at the 50 that shop 2 accepts for
        // it, leaving the wrong shop as the sole cause.
        std::function<void(CustomerCheckoutRequest &)> change;
        const char *reason;
    };
    const Case cases[] = {
        {"a closed shop", [](auto &r) { r.shopId = QStringLiteral("2"); },
         "Annapurna Mart Baner takes no orders now"},
        {"another shop's product",
         [](auto &r) {
             r.items = {{.productId = QStringLiteral("35"), .quantity = 1, .unitPrice = 50}};
         },
         "This shop does not sell product 35"},
        {"no quantity", [](auto &r) { r.items[0].quantity = 0; },
         "The quantity of Basmati Rice 1 kg must be above 0"},
        {"a price that changed", [](auto &r) { r.items[1].unitPrice = 140; },
         "The price of Sunflower Oil 1 L Pouch has changed; open the shop again"},
        {"no address", [](auto &r) { r.deliveryAddress = QStringLiteral("  "); },
         "A delivery address is needed"},
        {"no lines", [](auto &r) { r.items.clear(); }, "At least one item is needed"},
    };
    for (const Case &refusal : cases) {
        SCOPED_TRACE(refusal.what);
        // The case's name serves as its idempotency key, so no case can be taken for a repeat of
        // an earlier one and answered with that one's outcome.
        CustomerCheckoutRequest request = riceAndOil(QString::fromLatin1(refusal.what));
        refusal.change(request);
        EXPECT_EQ(failureOf(portal.placeOrder(demoCustomer, request)), refusal.reason);
    }
    // Checked once after the loop: a booking by any of the cases would raise the count.
    EXPECT_EQ(orderNumbers(demoCustomer).size(), before);
}

TEST_F(CustomerPortalData, AFailedReadIsAFailureNeverAnEmptyAnswer)
{
    env.signIn(demoCustomer, QString());
    env.server().server().injectFault(QStringLiteral("/customer-portal/orders"), {.status = 500});
    EXPECT_NE(failureOf(portal.getOrders(demoCustomer)), "no failure");
    // This body is valid JSON, but its data is a number where a list belongs. It has to be
    // reported as a failure and not read as a customer without shops.
    env.server().server().injectFault(QStringLiteral("/customer-portal/shops"),
                                      {.malformedBody = "{\"data\": 12}"});
    EXPECT_EQ(failureOf(portal.getShops(demoCustomer, CustomerShopFilter::all)),
              "Failed to load shops");
    // Comes last, since no request can be answered once the server is gone. Only the presence of a
    // failure is checked, as its wording is not what matters here.
    env.stopServer();
    EXPECT_NE(failureOf(portal.getProfile(demoCustomer)), "no failure");
}
