// The sale screen's own logic without its views: layouts by window size, quick amounts, receipt
// lines and job, Enter in the search, a confirm pressed twice while the shop's settings are
// still being read, an order placed before its receipt's settings are read, a search in a
// catalogue that did not load whole, customers that failed to load, and the receipt of a sale
// printed after the next sale began, with its seller as the cashier, or after the screen has gone.
#include "core/localization/app_localizations.h"
#include "core/utils/pos_format_utils.h"
#include "fake_pos_repository.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_catalog_cubit.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/presentation/screen/pos_ring_up.h"
#include "features/pos/presentation/screen/pos_sale_cart.h"
#include "features/pos/presentation/screen/pos_sale_catalog.h"
#include "features/pos/presentation/screen/pos_sale_checkout.h"
#include "features/pos/presentation/screen/pos_sale_customer.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"
#include "features/pos/presentation/screen/pos_sale_screen.h"
#include "features/pos/presentation/screen/sale_notices.h"
#include "features/pos/presentation/screen/sale_toast_feed.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"
#include "features/receipt_settings/scripted_printer_service.h"
#include "paged_products.h"
#include "platform/async/detach.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PosSaleRules, LayoutAndSidePanelFollowTheWindow)
{
    struct Case
    {
        double width, height;
        PosScreenLayout layout;
        double panel; // side panel width; 0 for none
    };
    for (const Case &c :
         {Case{1280, 720, PosScreenLayout::wide, 384}, Case{2000, 1000, PosScreenLayout::wide, 460},
          Case{1100, 1400, PosScreenLayout::wide, 380},
          Case{1000, 700, PosScreenLayout::landscape, 340},
          Case{800, 600, PosScreenLayout::landscape, 272},
          Case{700, 500, PosScreenLayout::landscape, 260},
          Case{590, 400, PosScreenLayout::compact, 0},
          Case{900, 1200, PosScreenLayout::compact, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(posLayoutFor(c.width, c.height), c.layout);
        if (c.panel > 0) {
            EXPECT_NEAR(posSidePanelWidth(c.width, c.height), c.panel, 0.001);
        }
    }
}

TEST(PosSaleRules, GridColumnsKeepTileWidthsWhenTheCartPanelOpens)
{
    const PosWindowSize wide{1280, 720};
    const double grid = 1280 - 300; // beside the dashboard's sidebar
    EXPECT_EQ(posGridColumns(wide, grid, PosLayoutMode::ThreeColumns, false), 5);
    EXPECT_LT(posGridColumns(wide, grid - 384, PosLayoutMode::ThreeColumns, true), 5);
    EXPECT_EQ(posGridColumns({1500, 900}, 1200, PosLayoutMode::FourColumns, false), 7);
    EXPECT_EQ(posGridColumns({590, 400}, 590, PosLayoutMode::ThreeColumns, false), 4);
    EXPECT_EQ(posGridColumns({400, 800}, 400, PosLayoutMode::Flat, false), 2);
}

TEST(PosSaleRules, QuickAmounts)
{
    const auto amounts = [](double bill) {
        QList<double> values;
        for (const PosQuickAmount &option : posQuickAmounts(bill))
            values.append(option.amount);
        return values;
    };
    EXPECT_EQ(amounts(137.40), (QList<double>{137, 140, 150, 200, 500}));
    EXPECT_EQ(amounts(37), (QList<double>{37, 40, 50, 100, 500}));
    EXPECT_EQ(amounts(120), (QList<double>{120, 150, 200, 500}));
    EXPECT_EQ(amounts(500), (QList<double>{500}));
    EXPECT_EQ(amounts(99.50), (QList<double>{100, 500, 200}));
    EXPECT_EQ(amounts(0), (QList<double>{500, 200, 100}));
    EXPECT_TRUE(posQuickAmounts(137.40).constFirst().exact);
}

TEST(PosSaleRules, ReceiptLinesAndJob)
{
    EXPECT_EQ(posReceiptQuantityText(2), QStringLiteral("2.0"));
    EXPECT_EQ(posReceiptQuantityText(0.25), QStringLiteral("0.25"));
    EXPECT_EQ(posReceiptQuantityText(1.5), QStringLiteral("1.5"));

    Product dal;
    dal.name = QStringLiteral("तूर दाल");
    dal.unit = QStringLiteral("KG");
    dal.price = 160;
    const QList<ReceiptLineItem> lines = posReceiptLinesFrom({CartItem{"l1", dal, 0.25}});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], (ReceiptLineItem{QStringLiteral("तूर दाल"), QStringLiteral("0.25"),
                                         QStringLiteral("KG"), 40}));

    ReceiptSettings settings;
    settings.printCopies = 2;
    const ReceiptPrintJob job = posSaleReceipt({
        .result = {.invoiceNumber = QStringLiteral("INV-7"), .grandTotal = 40, .subtotal = 40},
        .lines = lines,
        .settings = settings,
        .customerName = std::nullopt,
        .paymentMethod = PaymentMethod::Upi,
        .cashierName = QStringLiteral("Amit Patil"),
    });
    EXPECT_EQ(job.receiptNumber, QStringLiteral("INV-7"));
    EXPECT_EQ(job.cashierName, QStringLiteral("Amit Patil"));
    EXPECT_EQ(job.paymentMethod, QStringLiteral("UPI"));
    EXPECT_EQ(job.copies, 2);
    EXPECT_FALSE(job.customerName);

    ReceiptSettings usb = settings;
    usb.printerConnection = PrinterConnectionType::usb;
    ReceiptSettings off = settings;
    off.autoPrintOnSale = false;
    EXPECT_TRUE(posPrintsAfterSale(settings));
    EXPECT_FALSE(posPrintsAfterSale(usb));
    EXPECT_FALSE(posPrintsAfterSale(off));
    EXPECT_FALSE(posPrintsAfterSale(std::nullopt));
}

// Answers after a pause, so a test can act while the settings are being read; the shop has no
// settings (none read, none cached) unless the test gives them.
class SlowSettings : public ReceiptSettingsRepository
{
public:
    int reads = 0;
    int readsAnswered = 0;
    bool held = false; // reads wait while set
    std::optional<ReceiptSettings> answer;
    QCoro::Task<Either<Failure, ReceiptSettings>> getReceiptSettings() override
    {
        ++reads;
        const std::optional<ReceiptSettings> read = answer;
        co_await QCoro::sleepFor(std::chrono::milliseconds(60));
        while (held)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        ++readsAnswered;
        if (!read)
            co_return Either<Failure, ReceiptSettings>::left(Failure::network(QString()));
        co_return Either<Failure, ReceiptSettings>::right(*read);
    }
    std::optional<ReceiptSettings> getCachedReceiptSettings() override { return std::nullopt; }
    QCoro::Task<Either<Failure, ReceiptSettings>> saveReceiptSettings(ReceiptSettings) override
    {
        co_return Either<Failure, ReceiptSettings>::left(Failure::server(QString()));
    }
    QCoro::Task<Either<Failure, bool>> sendTestPrint(ReceiptSettings) override
    {
        co_return Either<Failure, bool>::left(Failure::server(QString()));
    }
    QCoro::Task<Either<Failure, QStringList>> scanPrinterDevices() override
    {
        co_return Either<Failure, QStringList>::right(QStringList());
    }
};

Product piece(const QString &id, const QString &name, const QString &barcode)
{
    Product product;
    product.id = id;
    product.name = name;
    product.sku = QStringLiteral("SKU-") + id;
    product.barcode = barcode;
    product.unit = QStringLiteral("PIECE");
    product.price = 10;
    product.currentStock = 50;
    return product;
}

// A sale screen over the given sources, its catalogue from `products` without a ranking.
PosSaleScreen::Sources saleSources(std::shared_ptr<FakePosRepository> repository,
                                   std::shared_ptr<PosCartCubit> cart,
                                   std::shared_ptr<PagedProducts> products,
                                   std::shared_ptr<SlowSettings> settings,
                                   std::shared_ptr<PrinterService> printer)
{
    return {
        .cart = std::move(cart),
        .checkout = std::make_shared<PosCheckoutCubit>(repository),
        .makeCatalog =
            [products](PosFilterCubit *filter) {
                return std::make_unique<PosCatalogCubit>(
                    filter, PosCatalogCubit::Sources{.products = products,
                                                     .ranking = nullptr,
                                                     .dashboardStats = {},
                                                     .activeShopId = [] { return QString(); }});
            },
        .receiptSettings = std::move(settings),
        .printer = std::move(printer),
    };
}

class SaleScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        products->pages.insert(QStringLiteral("1"),
                               PaginatedProducts{.products = {piece("1", "Parle-G", "8901719"),
                                                              piece("2", "Parle Monaco", "8901720"),
                                                              piece("3", "Tata Salt", "8904043")}});
        screen = std::make_unique<PosSaleScreen>(
            saleSources(repository, cart, products, settings, nullptr));
        // The screen has taken in the catalogue, and the cart its stored lines.
        ASSERT_TRUE(TestWait::until([&] {
            return !screen->catalog()
                        ->cardStock(QStringLiteral("3"), 0)
                        .value("text")
                        .toString()
                        .isEmpty() &&
                   repository->activeCartAnswers > 0;
        }));
    }

    std::shared_ptr<FakePosRepository> repository = std::make_shared<FakePosRepository>();
    std::shared_ptr<PosCartCubit> cart =
        std::make_shared<PosCartCubit>(repository, [](const QString &) {});
    std::shared_ptr<PagedProducts> products = std::make_shared<PagedProducts>();
    std::shared_ptr<SlowSettings> settings = std::make_shared<SlowSettings>();
    std::unique_ptr<PosSaleScreen> screen;
};

// The summary bar shows the last two lines rung up, the newest first.
TEST_F(SaleScreenFixture, TheSummaryBarShowsTheLastTwoLinesNewestFirst)
{
    const QList<Product> shelf = products->pages.value(QStringLiteral("1")).products;
    QStringList rungUp;
    for (const Product &product : shelf) {
        cart->addProduct(product);
        rungUp.prepend(cart->state().items.constLast().id);
        const KeyedListModel *thumbnails = screen->cart()->lastLines();
        ASSERT_TRUE(TestWait::until([&] {
            return thumbnails->count() == std::min<qsizetype>(rungUp.size(), 2) &&
                   thumbnails->indexOfKey(rungUp.first()) == 0;
        }));
        for (int row = 0; row < thumbnails->count(); ++row)
            EXPECT_EQ(thumbnails->indexOfKey(rungUp.at(row)), row);
    }
}

// A hold that fails says why and keeps the lines; the next one that goes through says so.
TEST_F(SaleScreenFixture, AHoldThatFailsSaysWhyAndKeepsTheCart)
{
    cart->addProduct(products->pages.value(QStringLiteral("1")).products.first());
    repository->failHold = true;
    screen->cart()->hold();
    ASSERT_TRUE(
        TestWait::until([&] { return screen->cart()->holdStatus() == ActionStatus::Failure; }));
    EXPECT_EQ(screen->cart()->holdErrorMessage(), QStringLiteral("disk full"));
    EXPECT_EQ(screen->cart()->lineCount(), 1);

    repository->failHold = false;
    screen->cart()->hold();
    ASSERT_TRUE(
        TestWait::until([&] { return screen->cart()->holdStatus() == ActionStatus::Success; }));
    EXPECT_TRUE(screen->cart()->holdErrorMessage().isEmpty());
    EXPECT_TRUE(screen->cart()->cartEmpty());
}

// Typing reaches the catalogue's filter after the pause; Enter passes its text at once, and a
// text typed before it does not arrive afterwards.
TEST_F(SaleScreenFixture, TypedTextWaitsForThePauseAndEnterWinsOverIt)
{
    screen->catalog()->setSearchText(QStringLiteral("parle"));
    EXPECT_EQ(screen->catalog()->filterCubit()->state().searchQuery, QString());
    ASSERT_TRUE(TestWait::until(
        [&] { return screen->catalog()->filterCubit()->state().searchQuery == QStringLiteral("parle"); }));

    screen->catalog()->setSearchText(QStringLiteral("mon"));
    screen->ringUp()->submitSearch(QStringLiteral("8904043"));
    EXPECT_EQ(screen->catalog()->filterCubit()->state().searchQuery, QStringLiteral("8904043"));
    TestWait::quietWindow(int(PosSaleCatalog::searchDelay.count()));
    EXPECT_EQ(screen->catalog()->filterCubit()->state().searchQuery, QStringLiteral("8904043"));
}

TEST_F(SaleScreenFixture, EnterAddsTheProductOfAScannedCodeOrTheOnlyMatch)
{
    struct Case
    {
        const char *typed;
        bool added;
        const char *productId;
    };
    for (const Case &c :
         {Case{"8904043", true, "3"}, Case{"sku-1", true, "1"}, Case{"monaco", true, "2"},
          Case{"parle", false, ""}, Case{"nothing", false, ""}, Case{"  ", false, ""}}) {
        SCOPED_TRACE(c.typed);
        cart->clearCart();
        EXPECT_EQ(screen->ringUp()->submitSearch(QString::fromUtf8(c.typed)), c.added);
        if (c.added) {
            ASSERT_TRUE(TestWait::until([&] {
                return cart->state().quantityForProduct(QString::fromUtf8(c.productId)) == 1;
            }));
        }
        TestWait::quietWindow();
        EXPECT_EQ(cart->state().items.size(), c.added ? 1 : 0);
    }
}

TEST_F(SaleScreenFixture, ASecondConfirmWhileTheSettingsAreReadPlacesNothing)
{
    cart->addProduct(products->pages.value(QStringLiteral("1")).products.first());
    bool firstPlaced = false;
    bool secondPlaced = true;
    bool firstDone = false;
    auto first = [](PosSaleScreen *s, bool *placed, bool *done) -> QCoro::Task<void> {
        *placed = co_await s->checkout()->confirmCheckoutAsync();
        *done = true;
    }(screen.get(), &firstPlaced, &firstDone);
    // The first confirm is under way: the button is busy at once.
    EXPECT_EQ(screen->checkout()->checkoutStatus(), ActionStatus::Loading);
    auto second = [](PosSaleScreen *s, bool *placed) -> QCoro::Task<void> {
        *placed = co_await s->checkout()->confirmCheckoutAsync();
    }(screen.get(), &secondPlaced);
    EXPECT_FALSE(secondPlaced);
    ASSERT_TRUE(TestWait::until([&] { return firstDone; }));
    EXPECT_TRUE(firstPlaced);
    EXPECT_EQ(repository->checkoutRequests.size(), 1);
    EXPECT_EQ(settings->reads, 1);
    EXPECT_TRUE(TestWait::until([&] { return cart->state().isEmpty(); }));
    EXPECT_NE(screen->checkout()->checkoutStatus(), ActionStatus::Loading);
}

// The order goes out at once; what only its receipt needs is read while it is on its way.
TEST_F(SaleScreenFixture, TheOrderIsPlacedWithoutWaitingForTheReceiptSettings)
{
    settings->held = true;
    cart->addProduct(products->pages.value(QStringLiteral("1")).products.first());
    bool done = false;
    auto confirming = [](PosSaleScreen *s, bool *ended) -> QCoro::Task<void> {
        co_await s->checkout()->confirmCheckoutAsync();
        *ended = true;
    }(screen.get(), &done);
    EXPECT_TRUE(TestWait::until([&] { return repository->checkoutRequests.size() == 1; }));
    EXPECT_EQ(settings->reads, 1);
    EXPECT_EQ(settings->readsAnswered, 0);
    EXPECT_TRUE(TestWait::until([&] { return cart->state().isEmpty(); }));
    settings->held = false;
    EXPECT_TRUE(TestWait::until([&] { return done; }));
}

TEST_F(SaleScreenFixture, ProductsOfLaterPagesAndOfAReloadAreFoundByTheirId)
{
    const auto stockText = [&](const char *id) {
        return screen->catalog()->cardStock(QString::fromUtf8(id), 0).value("text").toString();
    };
    EXPECT_EQ(stockText("3"), QStringLiteral("50 PIECE"));
    PaginatedProducts first = products->pages.value(QStringLiteral("1"));
    first.hasMore = true;
    first.nextCursor = QStringLiteral("2");
    products->pages.insert(QStringLiteral("1"), first);
    // Ids of a later page that come before and among the earlier ones.
    products->pages.insert(QStringLiteral("2"),
                           PaginatedProducts{.products = {piece("4", "Tata Tea", "8901725"),
                                                          piece("0", "Rin Bar", "8901727"),
                                                          piece("20", "Lux Soap", "8901728")}});
    screen->catalog()->reloadCatalog();
    ASSERT_TRUE(TestWait::until([&] { return stockText("4") == u"50 PIECE"; }));
    for (const char *id : {"0", "1", "2", "20", "3"})
        EXPECT_EQ(stockText(id), QStringLiteral("50 PIECE")) << id;
    EXPECT_EQ(stockText("00"), QString());
    EXPECT_TRUE(screen->ringUp()->submitSearch(QStringLiteral("8901725")));
    ASSERT_TRUE(TestWait::until([&] { return cart->state().quantityForProduct("4") == 1; }));

    products->pages.clear();
    products->pages.insert(QStringLiteral("1"),
                           PaginatedProducts{.products = {piece("5", "Vim Bar", "8901726")}});
    screen->catalog()->reloadCatalog();
    ASSERT_TRUE(TestWait::until([&] { return stockText("5") == u"50 PIECE"; }));
    EXPECT_EQ(stockText("4"), QString());
    EXPECT_EQ(stockText("1"), QString());
}

TEST_F(SaleScreenFixture, ASearchAfterAFailedPageShowsTheErrorNotNothingFound)
{
    PaginatedProducts first = products->pages.value(QStringLiteral("1"));
    first.hasMore = true;
    first.nextCursor = QStringLiteral("2"); // page 2 fails
    products->pages.insert(QStringLiteral("1"), first);
    screen->catalog()->reloadCatalog();
    ASSERT_TRUE(
        TestWait::until([&] { return !screen->catalog()->catalogErrorMessage().isEmpty(); }));
    EXPECT_EQ(screen->catalog()->catalogBody(), QStringLiteral("products"));

    // Tata Tea would have come with page 2.
    screen->catalog()->filterCubit()->setSearchQuery(QStringLiteral("tata tea"));
    ASSERT_TRUE(TestWait::until([&] { return screen->catalog()->catalogBody() != u"products"; }));
    EXPECT_EQ(screen->catalog()->catalogBody(), QStringLiteral("error"));

    // Once the whole catalogue has loaded, finding nothing is the answer.
    first.hasMore = false;
    products->pages.insert(QStringLiteral("1"), first);
    screen->catalog()->reloadCatalog();
    EXPECT_TRUE(TestWait::until([&] { return screen->catalog()->catalogBody() == u"empty"; }));
}

TEST_F(SaleScreenFixture, ACheckoutLoadsTheCustomersAgainWhenTheyFailedToLoad)
{
    repository->customers.reset();
    QCoro::waitFor(screen->checkoutCubit()->loadCustomers());
    ASSERT_EQ(screen->customer()->customers()->count(), 0);
    EXPECT_EQ(screen->customer()->customersStatus(), ActionStatus::Failure)
        << "the picker says the load failed, not none found";
    repository->customers = QList<PosCustomer>{PosCustomer{.id = "c-1", .name = "Asha"}};
    cart->addProduct(products->pages.value(QStringLiteral("1")).products.first());
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    EXPECT_TRUE(TestWait::until([&] { return screen->customer()->customers()->count() == 1; }));
    EXPECT_EQ(screen->customer()->customersStatus(), ActionStatus::Success);
}

TEST_F(SaleScreenFixture, ASaleBookedAfterTheScreenClosedLeavesTheCartItWasSoldFrom)
{
    repository->checkoutDelayMs = 300;
    const QList<Product> shelf = products->pages.value(QStringLiteral("1")).products;
    cart->addProduct(shelf.at(0));
    const SaleScope shopOne = repository->scope;
    const SaleScope shopTwo{.userId = shopOne.userId, .shopId = "2"};
    const QList<CartItem> shopTwoLines{{.id = "ci-3-1", .product = shelf.at(2), .quantity = 4}};
    repository->cartOf(shopTwo) = shopTwoLines;
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    screen->checkout()->confirmCheckout();
    ASSERT_TRUE(TestWait::until([&] { return repository->checkoutRequests.size() == 1; }));
    // The seller switched shop while the order was on its way: the tab is rebuilt and the cart
    // shows the other shop's lines.
    repository->scope = shopTwo;
    screen.reset();
    detach(cart->loadStoredCart());
    ASSERT_TRUE(TestWait::until([&] { return cart->state().items == shopTwoLines; }));
    EXPECT_TRUE(TestWait::until([&] { return repository->cartOf(shopOne).isEmpty(); }))
        << "the booked lines stayed in their shop's cart, ready to be sold again";
    EXPECT_EQ(cart->state().items, shopTwoLines);
    EXPECT_EQ(repository->cartOf(shopTwo), shopTwoLines);
}

// In the side panel the order is the bill the seller saw when pressing confirm: an amount typed
// before the next scan stays, and a line scanned while the order is on its way stays in the cart
// for the next sale.
TEST_F(SaleScreenFixture, TheOrderIsTheBillShownWhenConfirmWasPressed)
{
    repository->checkoutDelayMs = 200;
    const QList<Product> shelf = products->pages.value(QStringLiteral("1")).products;
    cart->addProduct(shelf.at(0), 2);
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    screen->checkout()->setAmountReceived(500);
    cart->addProduct(shelf.at(1));
    // The panel's bill follows the scanned line before the seller presses confirm.
    ASSERT_TRUE(TestWait::until([&] { return screen->checkout()->billTotal() == 30; }));
    EXPECT_DOUBLE_EQ(screen->checkout()->amountReceived(), 500)
        << "the typed amount was overwritten";
    screen->checkout()->confirmCheckout();
    cart->addProduct(shelf.at(2)); // the next customer's scan
    ASSERT_TRUE(TestWait::until(
        [&] { return screen->checkout()->checkoutStatus() != ActionStatus::Loading; }));
    ASSERT_EQ(repository->checkoutRequests.size(), 1);
    const PosCheckoutRequest &sent = repository->checkoutRequests.first();
    EXPECT_DOUBLE_EQ(sent.amountReceived, 500);
    ASSERT_EQ(sent.items.size(), 2);
    EXPECT_TRUE(TestWait::until([&] { return cart->state().items.size() == 1; }));
    EXPECT_EQ(cart->state().items.first().product.id, shelf.at(2).id);
}

// No answer: every later press sends that first order again as it was, whatever the seller
// changed meanwhile; the lines stay until the service answers.
TEST_F(SaleScreenFixture, AfterNoAnswerEveryPressSendsTheFirstOrderAsItWas)
{
    const QList<Product> shelf = products->pages.value(QStringLiteral("1")).products;
    cart->addProduct(shelf.at(0));
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::left(Failure::network("Connection timed out"));
    EXPECT_FALSE(QCoro::waitFor(screen->checkout()->confirmCheckoutAsync()));
    ASSERT_TRUE(screen->checkout()->orderUnanswered());
    const PosCheckoutRequest first = repository->checkoutRequests.first();
    EXPECT_EQ(repository->unanswered.value(FakePosRepository::scopeKey(repository->scope)),
              UnansweredOrder{.sent = first});

    const std::function<void()> changes[] = {
        [] {},
        [&] { QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync()); },
        [&] { cart->addProduct(shelf.at(1)); },
        [&] { screen->checkout()->setAmountReceived(200); },
        [&] { screen->checkout()->setPaymentMethod(PaymentMethod::Upi); },
    };
    for (const auto &change : changes) {
        change();
        EXPECT_FALSE(QCoro::waitFor(screen->checkout()->confirmCheckoutAsync()));
        EXPECT_EQ(repository->checkoutRequests.last(), first);
    }
    EXPECT_EQ(cart->state().items.size(), 1);

    repository->checkoutOutcome =
        Either<Failure, PosCheckoutResult>::right(PosCheckoutResult{.invoiceNumber = "INV-2"});
    EXPECT_TRUE(QCoro::waitFor(screen->checkout()->confirmCheckoutAsync()));
    EXPECT_EQ(repository->checkoutRequests.last(), first);
    EXPECT_FALSE(screen->checkout()->orderUnanswered());
    EXPECT_FALSE(repository->unanswered.value(FakePosRepository::scopeKey(repository->scope)));
    EXPECT_TRUE(cart->state().items.isEmpty());
}

// A mark on the device that cannot be read holds no order to send again: the lines stay as they
// are, nothing is sent, and the screen says the last attempt may have gone through until the
// seller says it was not booked.
TEST_F(SaleScreenFixture, AnUnreadableMarkStillLocksTheSale)
{
    const QList<Product> shelf = products->pages.value(QStringLiteral("1")).products;
    cart->addProduct(shelf.at(0));
    repository->unanswered.insert(FakePosRepository::scopeKey(repository->scope),
                                  UnansweredOrder{});
    QCoro::waitFor(cart->loadStoredCart()); // as the restarted program reads it
    ASSERT_TRUE(screen->checkout()->orderUnanswered());
    EXPECT_EQ(screen->checkout()->orderUnansweredKey(),
              QStringLiteral("pos_order_mark_unreadable"));

    cart->addProduct(shelf.at(1));
    EXPECT_EQ(cart->state().items.size(), 1);
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    EXPECT_FALSE(QCoro::waitFor(screen->checkout()->confirmCheckoutAsync()));
    EXPECT_TRUE(repository->checkoutRequests.isEmpty());
    EXPECT_EQ(screen->failures()->errorMessage(),
              AppLocalizations::tr(QStringLiteral("pos_order_mark_unreadable")));
    // Not even a sale begun another way (another window's) goes over the unread mark.
    EXPECT_FALSE(QCoro::waitFor(cart->orderSending(
        repository->scope, PosCheckoutRequest{.items = cart->state().items,
                                              .idempotencyKey = QStringLiteral("k-new")})));
    EXPECT_EQ(repository->unanswered.value(FakePosRepository::scopeKey(repository->scope)),
              UnansweredOrder{});

    screen->checkout()->forgetUnansweredOrder();
    EXPECT_FALSE(screen->checkout()->orderUnanswered());
    EXPECT_TRUE(TestWait::until([&] {
        return !repository->unanswered.value(FakePosRepository::scopeKey(repository->scope));
    }));
    cart->addProduct(shelf.at(1));
    EXPECT_EQ(cart->state().items.size(), 2);
}

TEST_F(SaleScreenFixture, ThePickersRetryLoadsTheCustomersThatFailedToLoad)
{
    repository->customers.reset();
    QCoro::waitFor(screen->checkoutCubit()->loadCustomers());
    ASSERT_EQ(screen->customer()->customersStatus(), ActionStatus::Failure);
    repository->customers = QList<PosCustomer>{PosCustomer{.id = "c-1", .name = "Asha"}};
    screen->customer()->retryCustomers();
    EXPECT_TRUE(TestWait::until([&] { return screen->customer()->customers()->count() == 1; }));
    EXPECT_EQ(screen->customer()->customersStatus(), ActionStatus::Success);
}

// The order counts after a sale arrive late, as over a slow link.
class SlowCountsRepository : public FakePosRepository
{
public:
    QCoro::Task<Either<Failure, PosOrderCounts>> getOrderCounts() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(400));
        co_return Either<Failure, PosOrderCounts>::right(PosOrderCounts{});
    }
};

// A linked printer that keeps the receipts it is given.
class ReceiptPrinter : public ScriptedPrinterService
{
public:
    ReceiptPrinter()
    {
        setLink(
            PrinterConnectionState::connected,
            PrinterDevice{QStringLiteral("Counter"), QStringLiteral("00:11:22:33:44:55"), true});
    }

    QList<ReceiptPrintJob> receipts;
    QCoro::Task<void> printReceipt(ReceiptPrintJob job) override
    {
        receipts.append(job);
        co_return;
    }
};

TEST(SaleReceipt, PrintsTheSaleItFollowsEvenWhenTheNextSaleHasBegun)
{
    const auto repository = std::make_shared<SlowCountsRepository>();
    repository->customers = QList<PosCustomer>{PosCustomer{.id = "c-1", .name = "Asha"}};
    const auto cart = std::make_shared<PosCartCubit>(repository, [](const QString &) {});
    const auto products = std::make_shared<PagedProducts>();
    products->pages.insert(QStringLiteral("1"),
                           PaginatedProducts{.products = {piece("1", "Parle-G", "8901719"),
                                                          piece("2", "Tata Salt", "8904043")}});
    const auto settings = std::make_shared<SlowSettings>();
    settings->answer = ReceiptSettings{}; // prints after every sale on a Bluetooth printer
    const auto printer = std::make_shared<ReceiptPrinter>();
    PosSaleScreen::Sources sources = saleSources(repository, cart, products, settings, printer);
    sources.cashierName = [] { return QStringLiteral("Amit Patil"); };
    PosSaleScreen screen(std::move(sources));
    const QList<Product> shelf = products->pages.value(QStringLiteral("1")).products;
    // The screen has taken in the catalogue and the customers, and the cart its stored lines.
    ASSERT_TRUE(TestWait::until([&] {
        return !screen.catalog()
                    ->cardStock(shelf.constLast().id, 0)
                    .value("text")
                    .toString()
                    .isEmpty() &&
               screen.customer()->customers()->count() == 1 && repository->activeCartAnswers > 0;
    }));

    cart->addProduct(shelf.at(0));
    screen.customer()->selectCustomer(QStringLiteral("c-1"));
    bool sold = false;
    auto selling = [](PosSaleScreen *s, bool *done) -> QCoro::Task<void> {
        co_await s->checkout()->confirmCheckoutAsync();
        *done = true;
    }(&screen, &sold);
    ASSERT_TRUE(TestWait::until([&] { return cart->state().isEmpty(); }));
    // The next customer's sale reaches checkout while the counters are still on their way.
    cart->addProduct(shelf.at(1));
    QCoro::waitFor(screen.checkout()->proceedToCheckoutAsync());
    ASSERT_FALSE(sold);

    ASSERT_TRUE(TestWait::until([&] { return sold; }));
    ASSERT_EQ(printer->receipts.size(), 1);
    const ReceiptPrintJob &receipt = printer->receipts.first();
    EXPECT_EQ(receipt.receiptNumber, QStringLiteral("INV-1"));
    EXPECT_EQ(receipt.customerName, QStringLiteral("Asha"));
    EXPECT_EQ(receipt.cashierName, QStringLiteral("Amit Patil"));
    ASSERT_EQ(receipt.items.size(), 1);
    EXPECT_EQ(receipt.items.first().name, QStringLiteral("Parle-G"));
}

// The seller leaves the sale tab while the order is on its way: the booked sale's receipt still
// prints on the linked printer; when the printer's link is lost meanwhile, the seller is told the
// receipt did not print (told by the root view, which outlives the sale screen).
TEST(SaleReceipt, PrintsOrSaysItDidNotWhenTheScreenHasGoneBeforeTheAnswer)
{
    for (const bool linkLost : {false, true}) {
        SCOPED_TRACE(linkLost ? "the link lost" : "the printer linked");
        const int toldBefore = SaleNotices::instance().last().told;
        const auto toast = [toldBefore] {
            const SaleOutcome &last = SaleNotices::instance().last();
            return last.told > toldBefore && last.status == ActionStatus::Failure
                       ? last.errorMessage
                       : QString();
        };
        const auto repository = std::make_shared<FakePosRepository>();
        repository->checkoutDelayMs = 300;
        const auto cart = std::make_shared<PosCartCubit>(repository, [](const QString &) {});
        const auto products = std::make_shared<PagedProducts>();
        products->pages.insert(QStringLiteral("1"),
                               PaginatedProducts{.products = {piece("1", "Parle-G", "8901719")}});
        const auto settings = std::make_shared<SlowSettings>();
        settings->answer = ReceiptSettings{}; // prints after every sale on a Bluetooth printer
        const auto printer = std::make_shared<ReceiptPrinter>();
        auto screen = std::make_unique<PosSaleScreen>(
            saleSources(repository, cart, products, settings, printer));
        ASSERT_TRUE(TestWait::until(
            [&] { return screen->catalog()->catalogCubit()->state().allProducts.size() == 1; }));
        ASSERT_TRUE(TestWait::until([&] { return cart->holdsCurrentScope(); }));
        cart->addProduct(products->pages.value(QStringLiteral("1")).products.first());
        QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
        screen->checkout()->confirmCheckout();
        ASSERT_TRUE(TestWait::until([&] { return repository->checkoutRequests.size() == 1; }));
        if (linkLost)
            printer->setLink(PrinterConnectionState::disconnected, std::nullopt);
        screen.reset();
        if (!linkLost) {
            ASSERT_TRUE(TestWait::until([&] { return printer->receipts.size() == 1; }))
                << "the booked sale's receipt did not print";
            EXPECT_EQ(printer->receipts.first().receiptNumber, QStringLiteral("INV-1"));
        } else {
            EXPECT_TRUE(TestWait::until([&] {
                return toast() == QStringLiteral("The sale is booked, but its receipt did not "
                                                 "print: no printer is connected.");
            })) << toast().toStdString();
            EXPECT_TRUE(printer->receipts.isEmpty());
        }
        EXPECT_TRUE(cart->state().items.isEmpty());
    }
}

// Runs a step of the screen to its end, whatever happens to the screen meanwhile.
QCoro::Task<void> runStep(QCoro::Task<void> step, bool *ended)
{
    co_await std::move(step);
    *ended = true;
}

// The seller leaves the sale tab while a checkout or a weighing waits, first for the shop's
// settings, then for the printer picker (the scale's printer is not linked): the step ends
// there, no sheet opens and the cart stays as it was.
TEST(SaleFlowsThatWait, EndWhenTheScreenClosesMeanwhile)
{
    Product rice = piece(QStringLiteral("7"), QStringLiteral("Loose rice"), QString());
    rice.unit = QStringLiteral("KG");
    rice.price = 60;
    const struct
    {
        const char *name;
        bool riceInCart;
        std::function<QCoro::Task<void>(PosSaleScreen &, const QString &riceLine)> step;
    } cases[] = {
        {"the checkout sheet", false,
         [](PosSaleScreen &s, const QString &) { return s.checkout()->openCheckoutAsync(); }},
        {"the side panel's checkout", false,
         [](PosSaleScreen &s, const QString &) { return s.checkout()->proceedToCheckoutAsync(); }},
        {"weighing a product", false,
         [](PosSaleScreen &s, const QString &) {
             return s.ringUp()->tapProductAsync(QStringLiteral("7"));
         }},
        {"weighing a line again", true,
         [](PosSaleScreen &s, const QString &line) { return s.ringUp()->editWeightAsync(line); }},
    };
    for (const auto &c : cases)
        for (const bool pickerAsks : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(pickerAsks ? "closed while the picker asks"
                                    : "closed while the settings load");
            const auto repository = std::make_shared<FakePosRepository>();
            const auto cart = std::make_shared<PosCartCubit>(repository, [](const QString &) {});
            const auto products = std::make_shared<PagedProducts>();
            products->pages.insert(
                QStringLiteral("1"),
                PaginatedProducts{.products = {piece("1", "Parle-G", "8901719"), rice}});
            const auto settings = std::make_shared<SlowSettings>();
            ReceiptSettings shop; // receipts after every sale on a Bluetooth printer
            shop.automaticWeight = true;
            settings->answer = shop;
            const auto printer = std::make_shared<ScriptedPrinterService>(); // not linked
            auto screen = std::make_unique<PosSaleScreen>(
                saleSources(repository, cart, products, settings, printer));
            // The screen has taken in the catalogue, and the cart its stored lines.
            ASSERT_TRUE(TestWait::until([&] {
                return !screen->catalog()
                            ->cardStock(rice.id, 0)
                            .value("text")
                            .toString()
                            .isEmpty() &&
                       cart->holdsCurrentScope();
            }));
            cart->addProduct(products->pages.value(QStringLiteral("1")).products.first());
            if (c.riceInCart)
                cart->addProduct(rice, 0.5);
            const QList<CartItem> before = cart->state().items;
            QSignalSpy pickers(screen.get(), &PosSaleScreen::printerPickerRequested);
            QSignalSpy sheets(screen->ringUp(), &PosRingUp::quantitySheetRequested);
            QSignalSpy checkouts(screen->checkout(), &PosSaleCheckout::checkoutSheetRequested);
            settings->held = !pickerAsks;
            bool ended = false;
            auto running = runStep(c.step(*screen, before.constLast().id), &ended);
            if (pickerAsks)
                ASSERT_TRUE(TestWait::until([&] { return pickers.count() == 1; }));
            else
                ASSERT_TRUE(TestWait::until([&] { return settings->reads == 1; }));
            ASSERT_FALSE(ended);

            screen.reset();
            settings->held = false;
            EXPECT_TRUE(TestWait::until([&] { return ended; })) << "the step still waits";
            EXPECT_EQ(pickers.count(), pickerAsks ? 1 : 0);
            EXPECT_EQ(sheets.count(), 0);
            EXPECT_EQ(checkouts.count(), 0);
            EXPECT_EQ(cart->state().items, before);
            EXPECT_NE(cart->state().sidePanelView, PosSidePanelView::checkout);
        }
}

// A booked sale's receipt when the seller leaves the sale tab after the order was answered: while
// the counters are still on their way the receipt prints all the same; while the printer picker
// asks for a printer to print it on, the ask ends there and the sale stays booked and cleared.
TEST(SaleReceipt, AScreenClosedAfterTheAnswerEndsItsReceiptStep)
{
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "closed while the counters load" : "closed while the picker asks");
        const auto repository = std::make_shared<SlowCountsRepository>();
        const auto cart = std::make_shared<PosCartCubit>(repository, [](const QString &) {});
        const auto products = std::make_shared<PagedProducts>();
        products->pages.insert(QStringLiteral("1"),
                               PaginatedProducts{.products = {piece("1", "Parle-G", "8901719")}});
        const auto settings = std::make_shared<SlowSettings>();
        settings->answer = ReceiptSettings{}; // prints after every sale on a Bluetooth printer
        const auto printer = std::make_shared<ReceiptPrinter>();
        if (!linked)
            printer->setLink(PrinterConnectionState::disconnected, std::nullopt);
        auto screen = std::make_unique<PosSaleScreen>(
            saleSources(repository, cart, products, settings, printer));
        ASSERT_TRUE(TestWait::until([&] {
            return screen->catalog()->catalogCubit()->state().allProducts.size() == 1 &&
                   cart->holdsCurrentScope();
        }));
        cart->addProduct(products->pages.value(QStringLiteral("1")).products.first());
        QSignalSpy pickers(screen.get(), &PosSaleScreen::printerPickerRequested);
        bool ended = false;
        auto selling = [](PosSaleScreen *s, bool *done) -> QCoro::Task<void> {
            co_await s->checkout()->confirmCheckoutAsync();
            *done = true;
        }(screen.get(), &ended);
        if (linked)
            ASSERT_TRUE(TestWait::until([&] { return cart->state().isEmpty(); }));
        else
            ASSERT_TRUE(TestWait::until([&] { return pickers.count() == 1; }));
        ASSERT_FALSE(ended);

        screen.reset();
        EXPECT_TRUE(TestWait::until([&] { return ended; })) << "the receipt step still waits";
        EXPECT_EQ(printer->receipts.size(), linked ? 1 : 0);
        EXPECT_EQ(repository->checkoutRequests.size(), 1);
        EXPECT_TRUE(cart->state().items.isEmpty());
    }
}

} // namespace

// A weighed line shows the grams it was rung up with, and a round-off keeps its sign wherever
// checkout shows it.
TEST_F(SaleScreenFixture, AWeighedLineKeepsItsGramsAndARoundOffItsSign)
{
    Product sugar = piece(QStringLiteral("9"), QStringLiteral("Loose sugar"), QString());
    sugar.unit = QStringLiteral("KG");
    sugar.price = 40;
    cart->addProduct(sugar, 0.255);
    ASSERT_TRUE(TestWait::until([&] { return screen->cart()->cartLines()->rowCount() == 1; }));
    const QAbstractItemModel *lines = screen->cart()->cartLines();
    const int quantityRole = lines->roleNames().key("quantityText");
    EXPECT_EQ(lines->data(lines->index(0, 0), quantityRole).toString(), QStringLiteral("0.255"));

    const struct
    {
        double price;
        const char *roundOff;
    } cases[] = {{100.01, "-₹0.01"}, {99.6, "+₹0.40"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.roundOff);
        cart->clearCart();
        Product item = piece(QStringLiteral("10"), QStringLiteral("Ghee"), QString());
        item.price = c.price;
        cart->addProduct(item);
        ASSERT_TRUE(TestWait::until([&] { return cart->state().items.size() == 1; }));
        QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
        const PosSettlementView settlement = screen->checkout()->settlement();
        EXPECT_EQ(settlement.roundOff, QString::fromUtf8(c.roundOff));
        EXPECT_EQ(settlement.summaryAmount, QString::fromUtf8(c.roundOff));
        screen->checkout()->backToCart();
    }
}
