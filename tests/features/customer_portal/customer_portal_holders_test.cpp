// The portal's state holders against a scripted repository: loads for one customer only, the
// newest answer winning, failures that keep what was shown, the searches and filters, and the
// shop page's cart and its order placed once.
#include "core/localization/app_localizations.h"
#include "features/customer_portal/presentation/cubits/customer_dashboard_cubit.h"
#include "features/customer_portal/presentation/cubits/customer_orders_cubit.h"
#include "features/customer_portal/presentation/cubits/customer_profile_cubit.h"
#include "features/customer_portal/presentation/cubits/customer_shop_detail_cubit.h"
#include "features/customer_portal/presentation/cubits/customer_shops_cubit.h"
#include "platform/testing/test_wait.h"
#include "scripted_portal_repository.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString customer = QStringLiteral("5");

// The name doubles as the product id, which is enough for tests that tell items apart by name.
CustomerOrderItem itemOf(const QString &name)
{
    return {.productId = name, .name = name, .quantity = 1, .unit = QStringLiteral("pcs")};
}

// The number doubles as the id. Totals and status keep their defaults, so these orders suit
// searching and listing but not sums.
CustomerOrder orderOf(const QString &number, const QString &shop, QList<CustomerOrderItem> items)
{
    return {.id = number, .orderNumber = number, .shopName = shop, .items = std::move(items)};
}

QStringList numbersOf(const QList<CustomerOrder> &orders)
{
    QStringList numbers;
    for (const CustomerOrder &order : orders)
        numbers.append(order.orderNumber);
    return numbers;
}

// The defaults describe an open shop where the customer has not bought yet; a test states only
// what it depends on. The designated initialisers must follow the order in which the struct
// declares its members.
CustomerShop shopOf(const QString &id, const QString &name, const QString &category, double km,
                    bool purchased = false, bool open = true)
{
    return {.id = id,
            .name = name,
            .address = QStringLiteral("Pune"),
            .distanceKm = km,
            .hasPurchased = purchased,
            .isOpen = open,
            .category = category};
}

} // namespace

TEST(CustomerPortalHolders, ALoadWithoutACustomerAsksNothingAndShowsNothing)
{
    auto repository = std::make_shared<ScriptedPortalRepository>();
    CustomerOrdersCubit orders(repository, QString());
    QSignalSpy changes(&orders, &CubitBase::stateChanged);
    QCoro::waitFor(orders.load());
    // Runs whatever is still queued in the event loop, so a state change posted for later would be
    // counted before the check below.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    // The scripted repository notes the customer id of the requests it gets, so an empty list
    // means that it was not asked at all.
    EXPECT_TRUE(repository->customerIds.isEmpty());
}

TEST(CustomerPortalHolders, OrdersAreSearchedOnWhatWasLoaded)
{
    CustomerOrdersState state;
    // The search works on a bare state, with no cubit or repository, so it can only use orders
    // already loaded. The rice is first in ORD-2401 but second in ORD-2402, which is what tells
    // the two apart when searching for "Basmati".
    state.orders = {orderOf("ORD-2401", "Annapurna", {itemOf("Basmati Rice"), itemOf("Oil")}),
                    orderOf("ORD-2402", "Laxmi Stores", {itemOf("Atta"), itemOf("Basmati Rice")}),
                    orderOf("ORD-2403", "Annapurna", {itemOf("Ghee")})};
    // Case is ignored, as "ord-2401" and "laxmi" show. "more" finds the two orders with two items
    // although no name contains it, so the searched text also says that further items follow.
    // ORD-2403 has a single item and no blank in its texts, so neither "more" nor " " finds it.
    const struct
    {
        const char *query;
        QStringList found;
    } cases[] = {
        {"", {"ORD-2401", "ORD-2402", "ORD-2403"}},
        {"ord-2401", {"ORD-2401"}},
        {"Basmati", {"ORD-2401"}}, // only the first item's name is searched
        {"more", {"ORD-2401", "ORD-2402"}},
        {"laxmi", {"ORD-2402"}},
        {" ", {"ORD-2401", "ORD-2402"}}, // a blank is searched for, not trimmed away
        {"paneer", {}},
    };
    for (const auto &search : cases) {
        SCOPED_TRACE(search.query);
        state.searchQuery = QString::fromUtf8(search.query);
        EXPECT_EQ(numbersOf(state.filteredOrders()), search.found);
    }
}

TEST(CustomerPortalHolders, AFailedReloadKeepsTheOrdersAndTheNextLoadClearsItsError)
{
    auto repository = std::make_shared<ScriptedPortalRepository>();
    repository->orders = {orderOf("ORD-1", "A", {itemOf("Rice")})};
    CustomerOrdersCubit orders(repository, customer);
    QCoro::waitFor(orders.load());
    EXPECT_EQ(repository->customerIds, QStringList{customer});
    // The repository's own text is "offline", but the holder shows its own message for a failed
    // load.
    repository->failure = QStringLiteral("offline");
    QCoro::waitFor(orders.load());
    EXPECT_EQ(orders.errorMessage(), QStringLiteral("Failed to load orders"));
    // The error and the rows stand side by side: the body stays Rows because there are still
    // orders to show, and the message is carried separately.
    EXPECT_EQ(orders.body(), ListBody::Rows);
    EXPECT_EQ(numbersOf(orders.state().orders), QStringList{"ORD-1"});
    repository->failure.clear();
    QCoro::waitFor(orders.load());
    EXPECT_TRUE(orders.errorMessage().isEmpty());

    // With nothing loaded a failure is the error, never an empty list.
    CustomerOrdersCubit fresh(repository, customer);
    // The repository still has its order, but this holder has never received one, so there is
    // nothing to fall back on and the error takes the whole body.
    repository->failure = QStringLiteral("offline");
    QCoro::waitFor(fresh.load());
    EXPECT_EQ(fresh.body(), ListBody::Error);
}

TEST(CustomerPortalHolders, TheNewestLoadWinsOverAnOlderAnswer)
{
    auto repository = std::make_shared<ScriptedPortalRepository>();
    repository->shops = {shopOf("1", "Near", "Grocery", 1), shopOf("2", "Far", "Grocery", 8)};
    // While hold is set, answers wait until release() is called with their index, counted in the
    // order the requests came in. This lets the test choose which answer arrives first.
    repository->hold = true;
    CustomerShopsCubit shops(repository, customer);
    shops.loadShops(static_cast<int>(CustomerShopFilter::all));
    shops.loadShops(static_cast<int>(CustomerShopFilter::nearby));
    // Both requests must have reached the repository before anything is released, otherwise index
    // 1 might not exist yet.
    ASSERT_TRUE(TestWait::until([&] { return repository->heldCount() == 2; }));
    EXPECT_EQ(shops.state().filter, CustomerShopFilter::nearby) << "chosen before its answer";
    // The newer request is answered first and ends the loading; the older one, for all shops,
    // comes afterwards. Were it taken over, the list would grow from one shop to two.
    repository->release(1);
    ASSERT_TRUE(TestWait::until([&] { return shops.status() != ActionStatus::Loading; }));
    repository->release(0);
    TestWait::quietWindow(); // the late answer changes nothing
    ASSERT_EQ(shops.state().shops.size(), 1);
    EXPECT_EQ(shops.state().shops.first().id, QStringLiteral("1"));
}

TEST(CustomerPortalHolders, ShopsKeepTheirFilterAndAreSearchedByCategoryToo)
{
    auto repository = std::make_shared<ScriptedPortalRepository>();
    repository->shops = {shopOf("1", "Annapurna", "Grocery", 1, true),
                         shopOf("2", "Green Basket", "Organic", 2.8),
                         shopOf("3", "Laxmi", "Grocery", 3.5, true)};
    CustomerShopsCubit shops(repository, customer);
    QCoro::waitFor(shops.load(CustomerShopFilter::nearby));
    // Loading without an argument repeats the last filter. The recorded requests show nearby
    // twice, so a reload does not fall back to all shops.
    QCoro::waitFor(shops.load());
    EXPECT_EQ(repository->shopFilters,
              (QList<CustomerShopFilter>{CustomerShopFilter::nearby, CustomerShopFilter::nearby}));
    EXPECT_EQ(shops.state().shops.size(), 2);
    // "Green Basket" does not contain the word, so the match comes from the category Organic, and
    // in spite of the capitals.
    shops.setSearchQuery(QStringLiteral("ORGANIC"));
    ASSERT_EQ(shops.state().filteredShops().size(), 1);
    EXPECT_EQ(shops.state().filteredShops().first().id, QStringLiteral("2"));
    shops.setSearchQuery(QStringLiteral("dairy"));
    // NoMatch means that shops are loaded but the search hides them all, which the page has to
    // tell apart from having no shops.
    EXPECT_EQ(shops.body(), ListBody::NoMatch);
}

TEST(CustomerPortalHolders, AFailedProfileReloadKeepsTheProfile)
{
    auto repository = std::make_shared<ScriptedPortalRepository>();
    // The city is left out on purpose: the address then joins only the parts that are there,
    // giving "Flat 7, 411030" without an empty place between commas. The stray blanks in the name
    // stay in name() but must not disturb the initials.
    repository->profile = {.name = QStringLiteral("  Neha   Kulkarni "),
                           .addressLine = QStringLiteral("Flat 7"),
                           .pincode = QStringLiteral("411030")};
    CustomerProfileCubit profile(repository, customer);
    QCoro::waitFor(profile.load());
    repository->failure = QStringLiteral("offline");
    QCoro::waitFor(profile.load());
    EXPECT_EQ(profile.name(), QStringLiteral("  Neha   Kulkarni "));
    EXPECT_EQ(profile.initials(), QStringLiteral("NK"));
    EXPECT_EQ(profile.fullAddress(), QStringLiteral("Flat 7, 411030"));
    EXPECT_EQ(profile.errorMessage(), QStringLiteral("Failed to load profile"));
}

TEST(CustomerPortalHolders, TheChartScalesToItsLargestAmountAndThePeriodLoadsNothing)
{
    // Builds points from amounts alone; the labels have no part in the scaling.
    const auto values = [](std::initializer_list<double> amounts) {
        QList<SpendingChartPoint> points;
        for (double amount : amounts)
            points.append({QStringLiteral("x"), amount});
        return customerChartValues(points);
    };
    // The largest amount, 808, becomes 1 and the others their share of it, so 299 gives about
    // 0.37. Exact comparison works because the expected values are made by the same division.
    EXPECT_EQ(values({0, 299, 0, 808, 0, 446, 0}),
              (QList<double>{0, 299.0 / 808, 0, 1, 0, 446.0 / 808, 0}));
    // With a largest amount of 0 a plain division would give NaN, which is not equal even to
    // itself.
    EXPECT_EQ(values({0, 0}), (QList<double>{0, 0})) << "no division by zero";
    EXPECT_TRUE(values({}).isEmpty());

    auto repository = std::make_shared<ScriptedPortalRepository>();
    repository->stats.weeklySpending = {{QStringLiteral("Mon"), 10}, {QStringLiteral("Tue"), 20}};
    repository->stats.monthlySpending = {{QStringLiteral("Jun"), 5}};
    CustomerDashboardCubit dashboard(repository, customer);
    QCoro::waitFor(dashboard.load());
    // The rows may reach the model only after load() has finished, so the test waits for their
    // number before reading them.
    EXPECT_TRUE(TestWait::until([&] { return dashboard.chartPoints()->count() == 2; }));
    EXPECT_EQ(dashboard.chartPoints()->rows().at(1).label, QStringLiteral("Tue"));
    EXPECT_DOUBLE_EQ(dashboard.chartPoints()->rows().at(1).barValue, 1);
    // Tuesday's 20 is the largest of the two, so Monday's 10 fills half the height.
    EXPECT_DOUBLE_EQ(dashboard.chartPoints()->rows().at(0).barValue, 0.5);
    // Period 1 is the monthly series, which has one point here. The single recorded request
    // afterwards shows that both series came with the first load and that switching asks for
    // nothing.
    dashboard.setChartPeriod(1);
    EXPECT_TRUE(TestWait::until([&] { return dashboard.chartPoints()->count() == 1; }));
    EXPECT_EQ(repository->customerIds.size(), 1);
}

// The page shares its repository with the test, which scripts answers through it and reads back
// the checkouts sent. The repository is declared first because the page is constructed with it.
class ShopPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Filled before open(), since the page takes products and address from the repository when
        // it loads. Prices are chosen for easy sums: 5 % of 120 is 6 and 5 % of 185 is 9.25.
        repository->products = {
            {.id = "p1", .name = "Rice", .price = 120, .unit = "kg", .stock = 50, .gstRate = 5},
            {.id = "p2", .name = "Oil", .price = 185, .unit = "pcs", .stock = 30, .gstRate = 5},
            {.id = "p3", .name = "Soap", .price = 40, .unit = "pcs", .stock = 0, .gstRate = 18}};
        repository->profile = {.addressLine = QStringLiteral("Flat 7"),
                               .city = QStringLiteral("Pune")};
    }

    // Waits until the load is over, so a test can use the cart right away. Tests that need other
    // data or a failure must set it on the repository before calling this.
    void open(bool shopOpen = true)
    {
        QCoro::waitFor(page.loadShop(shopOf("1", "Annapurna", "Grocery", 1, false, shopOpen)));
    }

    std::shared_ptr<ScriptedPortalRepository> repository =
        std::make_shared<ScriptedPortalRepository>();
    CustomerShopDetailCubit page{repository, customer};
};

TEST_F(ShopPage, TheCartCountsWholeUnitsAndAddsEachProductsGst)
{
    open();
    page.incrementProduct("p1");
    page.incrementProduct("p1");
    page.incrementProduct("p2");
    page.decrementProduct("p3"); // not in the cart: nothing changes
    const CustomerShopDetailState &cart = page.state();
    EXPECT_EQ(cart.cartItemCount(), 3);
    // Two of rice at 120 and one oil at 185 make 425. GST is 12 + 9.25 = 21.25, so the total shown
    // is 446.25.
    EXPECT_DOUBLE_EQ(cart.cartSubtotal(), 425);
    EXPECT_DOUBLE_EQ(cart.cartGst(), 21.25);
    EXPECT_EQ(page.cartTotalText(), QStringLiteral("₹446.25"));
    // Sets the quantity outright instead of stepping it. The two units of rice and the half unit
    // of oil, counted as one, make three.
    page.updateQuantity("p2", 0.5);
    EXPECT_EQ(page.state().cartItemCount(), 3) << "half a unit counts as one";
    // Taking one away from 0.5 removes the line and does not leave a negative quantity.
    page.decrementProduct("p2");
    page.decrementProduct("p1");
    page.decrementProduct("p1");
    EXPECT_FALSE(page.hasCartItems());
    // Products that reach zero leave the map altogether; entries kept at 0 would show up here even
    // though the cart counts as empty.
    EXPECT_TRUE(page.state().cartQuantities.isEmpty());
}

TEST_F(ShopPage, AClosedShopTakesNoOrder)
{
    open(false);
    page.incrementProduct("p1");
    // A closed shop can still be browsed and its cart filled; it is the order that is held back.
    // Calling placeOrderNow() regardless checks that the method itself refuses, not just the flag
    // a button would use.
    EXPECT_TRUE(page.hasCartItems());
    EXPECT_FALSE(page.canPlaceOrder());
    QCoro::waitFor(page.placeOrderNow());
    EXPECT_TRUE(repository->checkouts.isEmpty());
}

TEST_F(ShopPage, ASecondTapWhileTheOrderIsSentBooksNothingMore)
{
    open();
    page.incrementProduct("p1");
    page.setPayOnline(true);
    QSignalSpy placed(&page, &CustomerShopDetailCubit::orderPlaced);
    repository->hold = true;
    // placeOrder() returns at once, unlike placeOrderNow(), whose task can be waited for. The
    // second call comes before the event loop has run, so the first must mark the order as under
    // way immediately.
    page.placeOrder();
    page.placeOrder();
    ASSERT_TRUE(TestWait::until([&] { return repository->heldCount() == 1; }));
    EXPECT_EQ(page.orderStatus(), ActionStatus::Loading);
    // A third tap, this time with the request already held by the repository, covers the later
    // stage of sending.
    page.placeOrder();
    repository->release(0);
    ASSERT_TRUE(TestWait::until([&] { return page.orderStatus() != ActionStatus::Loading; }));
    ASSERT_EQ(repository->checkouts.size(), 1);
    const CustomerCheckoutRequest &sent = repository->checkouts.first();
    EXPECT_EQ(sent.paymentType, CustomerCheckoutPayment::online);
    // The customer typed no address: it is put together from the profile's address line and city.
    EXPECT_EQ(sent.deliveryAddress, QStringLiteral("Flat 7, Pune"));
    ASSERT_EQ(sent.items.size(), 1);
    EXPECT_DOUBLE_EQ(sent.items.first().unitPrice, 120);
    EXPECT_EQ(page.placedOrderNumber(), QStringLiteral("ORD-2405"));
    EXPECT_FALSE(page.hasCartItems());
    EXPECT_TRUE(page.payOnline()) << "the payment choice stays";
    EXPECT_EQ(placed.count(), 1);
}

// A cart keeps its key while it is sent again; a changed cart gets another once the service
// has said the last one was not booked (refused it) or booked it, never while the last one got
// no verdict.
TEST_F(ShopPage, AChangedCartGetsAnotherKeyOnlyAfterAVerdictOnTheLast)
{
    open();
    page.incrementProduct("p1");
    // A scripted failure stands for an attempt without a verdict, while refusal below is the
    // service's clear no. The page treats the key differently for the two.
    repository->failure = QStringLiteral("timed out");
    QCoro::waitFor(page.placeOrderNow());
    EXPECT_EQ(page.orderStatus(), ActionStatus::Failure);
    EXPECT_EQ(page.orderErrorMessage(),
              AppLocalizations::tr(QStringLiteral("portal_order_may_be_placed")));
    EXPECT_TRUE(page.hasCartItems()) << "the cart stays for another try";
    repository->failure.clear();
    repository->refusal = QStringLiteral("The price of Rice has changed; open the shop again");
    // The second attempt sends the same cart, so it carries the same key, and this time the
    // service refuses it. That verdict allows the next changed cart a new key.
    QCoro::waitFor(page.placeOrderNow());
    EXPECT_EQ(page.orderErrorMessage(), repository->refusal);
    page.incrementProduct("p2");
    // The refusal is still set, so this third attempt is refused too; only its key matters here.
    QCoro::waitFor(page.placeOrderNow());
    ASSERT_EQ(repository->checkouts.size(), 3);
    EXPECT_FALSE(repository->checkouts[0].idempotencyKey.isEmpty());
    EXPECT_EQ(repository->checkouts[1].idempotencyKey, repository->checkouts[0].idempotencyKey);
    EXPECT_NE(repository->checkouts[2].idempotencyKey, repository->checkouts[0].idempotencyKey);

    // After an order went through, the next one is a new order.
    repository->refusal.clear();
    // The fourth attempt sends the unchanged cart and goes through, which empties the cart. The
    // fifth starts from one oil and must not reuse the key, or the service would take it for the
    // order just booked.
    QCoro::waitFor(page.placeOrderNow());
    page.incrementProduct("p2");
    QCoro::waitFor(page.placeOrderNow());
    ASSERT_EQ(repository->checkouts.size(), 5);
    EXPECT_NE(repository->checkouts[4].idempotencyKey, repository->checkouts[3].idempotencyKey);

    // The sixth attempt times out with rice in the cart. Adding oil changes the cart for the
    // seventh, yet the key stays, because the sixth may have been booked. The seventh succeeds,
    // and that verdict gives the eighth a new key.
    repository->failure = QStringLiteral("timed out");
    page.incrementProduct("p1");
    QCoro::waitFor(page.placeOrderNow());
    repository->failure.clear();
    page.incrementProduct("p2");
    QCoro::waitFor(page.placeOrderNow());
    EXPECT_EQ(page.orderStatus(), ActionStatus::Success);
    page.incrementProduct("p1");
    QCoro::waitFor(page.placeOrderNow());
    // Fatal, as the indexes below need all eight attempts to be recorded.
    ASSERT_EQ(repository->checkouts.size(), 8);
    EXPECT_NE(repository->checkouts[5].idempotencyKey, repository->checkouts[4].idempotencyKey);
    EXPECT_EQ(repository->checkouts[6].idempotencyKey, repository->checkouts[5].idempotencyKey);
    EXPECT_NE(repository->checkouts[7].idempotencyKey, repository->checkouts[6].idempotencyKey);
}

TEST_F(ShopPage, WithoutAnAddressNothingIsSent)
{
    // Replaces the profile from SetUp before the page loads, leaving neither address line nor
    // city.
    repository->profile = {};
    open();
    page.incrementProduct("p1");
    QCoro::waitFor(page.placeOrderNow());
    EXPECT_TRUE(repository->checkouts.isEmpty());
    // The page gives this message itself, since the empty list of checkouts shows that no request
    // was made.
    EXPECT_EQ(page.orderErrorMessage(), QStringLiteral("Your profile has no delivery address"));
}

TEST_F(ShopPage, AFailedLoadIsTheLoadsErrorAndRetryLoadsAgain)
{
    repository->failure = QStringLiteral("offline");
    open();
    EXPECT_EQ(page.body(), ListBody::Error);
    EXPECT_EQ(page.loadErrorMessage(), QStringLiteral("Failed to load shop products"));
    repository->failure.clear();
    // retry() takes no shop, so the page must have remembered the one whose load failed. It does
    // not wait for the result either, hence the wait for all three products.
    page.retry();
    ASSERT_TRUE(TestWait::until([&] { return page.state().products.size() == 3; }));
    EXPECT_TRUE(page.loadErrorMessage().isEmpty());
    EXPECT_EQ(page.body(), ListBody::Rows);
}

TEST(CustomerPortalRows, PricesAreShownWithTheirPaiseNeverRounded)
{
    const struct
    {
        double price;
        const char *shown;
    } cases[] = {{120, "Grains · ₹120"}, {138.1, "Grains · ₹138.10"}, {294.64, "Grains · ₹294.64"}};
    // Whole rupees are shown without decimals and anything else with two, so 138.1 becomes 138.10.
    // The expected texts are decoded as UTF-8 because they contain the rupee sign and a middle
    // dot.
    for (const auto &product : cases) {
        const CustomerShopProductRow row{
            .product = {.id = "p", .category = "Grains", .price = product.price}};
        EXPECT_EQ(row.roleValue(2).toString(), QString::fromUtf8(product.shown));
    }
    // The line total is 2 × 294.64 = 589.28, given in the order and not left for the view to work
    // out.
    const CustomerOrder order{.items = {{.name = "Ghee",
                                         .quantity = 2,
                                         .unit = "kg",
                                         .unitPrice = 294.64,
                                         .lineTotal = 589.28}}};
    // The view holds parallel lists: the same index in names, quantities and line totals describes
    // one item, so they must keep equal length and order.
    const CustomerOrderDetailView detail = customerOrderDetail(order);
    EXPECT_EQ(detail.itemNames, QStringList{QStringLiteral("Ghee")});
    EXPECT_EQ(detail.itemQuantityTexts, QStringList{QStringLiteral("2 kg × ₹294.64")});
    EXPECT_EQ(detail.itemLineTotalTexts, QStringList{QStringLiteral("₹589.28")});
}
