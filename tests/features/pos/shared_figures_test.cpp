// Stock and dues that every screen agrees on, against the in-process stand-in service: a write
// made on one screen reaches every screen showing its figure, and a change made on another
// device (written to the service directly here) reaches the sale screen once it is shown again
// or its order is answered.
#include "catalogue/catalogue_stock.h"
#include "core/network/network_test_support.h"
#include "core/storage/auth_local_provider.h"
#include "core/widgets/app_snackbar.h"
#include "core/widgets/state_city_picker.h"
#include "customers/credit_ledger.h"
#include "features/customers/data/datasources/customers_remote_data_source.h"
#include "features/customers/data/repositories/customers_repository_impl.h"
#include "features/customers/no_places.h"
#include "features/customers/presentation/cubits/add_customer_cubit.h"
#include "features/customers/presentation/cubits/customer_filters_cubit.h"
#include "features/customers/presentation/cubits/customer_listing_cubit.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/repositories/pos_repository_impl.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_catalog_cubit.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/presentation/screen/pos_ring_up.h"
#include "features/pos/presentation/screen/pos_sale_cart.h"
#include "features/pos/presentation/screen/pos_sale_catalog.h"
#include "features/pos/presentation/screen/pos_sale_checkout.h"
#include "features/pos/presentation/screen/pos_sale_customer.h"
#include "features/pos/presentation/screen/pos_sale_screen.h"
#include "features/pos/sale_repository_on_stand_in.h"
#include "features/products/data/datasources/products_remote_data_source.h"
#include "features/products/data/repositories/products_repository_impl.h"
#include "features/products/open_products_tab.h"
#include "features/products/presentation/listing/product_filters_cubit.h"
#include "features/products/presentation/listing/product_listing_cubit.h"
#include "features/purchases/data/datasources/purchases_remote_data_source.h"
#include "features/purchases/data/repositories/purchases_repository_impl.h"
#include "features/stock_transfer/data/datasources/stock_transfers_remote_data_source.h"
#include "features/stock_transfer/data/repositories/stock_transfers_repository_impl.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/form_model.h"
#include "platform/state/search_text_cubit.h"
#include "platform/testing/settled_task.h"
#include "platform/testing/test_wait.h"
#include "transfers/transfer_book.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Products of shop 1 in the demo data.
const QString atta = QStringLiteral("4");    // "Chakki Fresh Atta 5 kg", 24 pieces
const QString basmati = QStringLiteral("2"); // "Basmati Rice 1 kg", 40 pieces
const QString chana = QStringLiteral("10");  // "Kabuli Chana 500 g", none in stock
// Customer 3 of shop 1, Sunita Pawar, owes 450.
const QString sunita = QStringLiteral("3");

class SharedFiguresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDataDir = qgetenv("QUILLO_DATA_DIR");
        qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
        AppSnackbar::instance().attachHost(&m_toastHost);
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        products = std::make_shared<ProductsRepositoryImpl>(
            std::make_shared<ProductsRemoteDataSource>(env->api(), env->session()));
        customers = std::make_shared<CustomersRepositoryImpl>(
            std::make_shared<CustomersRemoteDataSource>(env->api()), env->session());
        sales = saleRepository();
    }
    void TearDown() override
    {
        screen.reset();
        sales.reset();
        products.reset();
        customers.reset();
        env.reset();
        AppSnackbar::instance().detachHost(&m_toastHost);
        qputenv("QUILLO_DATA_DIR", m_previousDataDir);
    }

    DemoStore &store() { return env->server().store(); }
    double stockOf(const QString &productId)
    {
        return store()
            .get(QStringLiteral("products"), productId)
            ->value(u"currentStock")
            .toDouble();
    }

    std::shared_ptr<PosRepositoryImpl> saleRepository()
    {
        return saleRepositoryOn(*env, QDir(m_dataDir.path()).filePath(QStringLiteral("sale.json")));
    }

    // The sale screen of shop 1 with its catalogue and customers loaded.
    void openSaleScreen()
    {
        const auto repository = sales;
        const auto catalogue = products;
        const auto session = env->session();
        screen = std::make_unique<PosSaleScreen>(PosSaleScreen::Sources{
            .cart = std::make_shared<PosCartCubit>(repository, [](const QString &) {}),
            .checkout = std::make_shared<PosCheckoutCubit>(repository),
            .makeCatalog =
                [catalogue, session](PosFilterCubit *filter) {
                    return std::make_unique<PosCatalogCubit>(
                        filter, PosCatalogCubit::Sources{
                                    .products = catalogue,
                                    .ranking = nullptr,
                                    .dashboardStats = {},
                                    .activeShopId = [session] { return session->activeShopId(); }});
                },
        });
        ASSERT_TRUE(TestWait::until([&] {
            return !tileStock(basmati).isEmpty() && !customersInPicker().isEmpty() &&
                   screen->checkoutCubit()->state().customersStatus != ActionStatus::Loading;
        }));
        screen->visited(); // the first frame
    }
    // The figure of the tile's stock line ("40" of "40 PIECE"), empty while the catalogue does
    // not hold the product.
    QString tileStock(const QString &productId) const
    {
        return screen->catalog()
            ->cardStock(productId, 0)
            .value(QStringLiteral("text"))
            .toString()
            .section(QLatin1Char(' '), 0, 0);
    }
    // Whether the grid offers the product (out of stock ones are not offered).
    bool offered(const QString &productId) const
    {
        for (const PosCatalogProduct &product : screen->catalog()->catalogCubit()->state().filteredProducts) {
            if (product.id == productId)
                return true;
        }
        return false;
    }
    QList<PosCustomer> customersInPicker() const
    {
        return screen->checkoutCubit()->state().customers;
    }
    std::optional<double> dueInPicker(const QString &customerId) const
    {
        for (const PosCustomer &customer : customersInPicker()) {
            if (customer.id == customerId)
                return customer.dueAmount;
        }
        return std::nullopt;
    }
    Product catalogueProduct(const QString &productId) const
    {
        return settled(products->getProductDetails(productId)).rightValue();
    }
    // The first cart line's role.
    QVariant firstLine(const QByteArray &role) const
    {
        KeyedListModel *lines = screen->cart()->cartLines();
        return lines->data(lines->index(0), lines->roleNames().key(role));
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<ProductsRepositoryImpl> products;
    std::shared_ptr<CustomersRepositoryImpl> customers;
    std::shared_ptr<PosRepositoryImpl> sales;
    std::unique_ptr<PosSaleScreen> screen;

private:
    QObject m_toastHost;
    QTemporaryDir m_dataDir;
    QByteArray m_previousDataDir;
};

} // namespace

// Receiving goods on a purchase order puts them on every screen that shows their stock, and
// a product that had none is offered for sale again.
TEST_F(SharedFiguresTest, AReceiptReachesTheProductsTabAndTheSaleScreen)
{
    OpenProductsTab productsTab(products);
    openSaleScreen();
    ASSERT_EQ(productsTab.stockShown(atta), 24);
    ASSERT_FALSE(offered(chana));

    PurchasesRepositoryImpl purchases(std::make_shared<PurchasesRemoteDataSource>(env->api()),
                                      env->session());
    ASSERT_TRUE(settled(purchases.addPurchaseOrder(
                            {.supplierId = 1,
                             .expectedAt = QDateTime(QDate(2025, 3, 10), QTime(0, 0)),
                             .syncId = QStringLiteral("shared-figures-1"),
                             .items = {{.productId = 4, .quantity = 10, .unitCost = 235},
                                       {.productId = 10, .quantity = 6, .unitCost = 40}}}))
                    .isRight());
    const QJsonArray orders = store().list(QStringLiteral("purchaseOrders"));
    const QJsonObject order = orders.last().toObject();
    QList<ReceivedLine> lines;
    for (const QJsonValue &item : order.value(u"items").toArray())
        lines.append({.purchaseOrderItemId = DemoStore::idText(item.toObject().value(u"id")),
                      .receivedQty = item.toObject().value(u"quantity").toDouble()});
    ASSERT_TRUE(
        settled(purchases.receivePurchaseOrderItems(DemoStore::idText(order.value(u"id")), lines,
                                                    QStringLiteral("receipt-shared-1")))
            .isRight());
    ASSERT_EQ(stockOf(atta), 34);

    EXPECT_TRUE(TestWait::until([&] { return productsTab.stockShown(atta) == 34; }))
        << productsTab.stockShown(atta).value_or(-1);
    EXPECT_TRUE(TestWait::until([&] { return tileStock(atta) == u"34"; }))
        << tileStock(atta).toStdString();
    EXPECT_TRUE(TestWait::until([&] { return offered(chana); }));
}

// A transfer dispatched from this shop takes its units off the sale screen's tiles.
TEST_F(SharedFiguresTest, ADispatchedTransferReachesTheSaleScreen)
{
    openSaleScreen();
    ASSERT_EQ(tileStock(basmati), u"40");
    StockTransfersRepositoryImpl transfers(
        std::make_shared<StockTransfersRemoteDataSource>(env->api()),
        [session = env->session()] { return session->activeShopId(); });
    ASSERT_TRUE(settled(transfers.createStockTransfer(
                            {.id = StockTransfer::localId(QDateTime::currentDateTime()),
                             .fromShopId = QStringLiteral("1"),
                             .toShopId = QStringLiteral("2"),
                             .items = {{.productId = basmati, .quantity = 2}}}))
                    .isRight());
    const QString id =
        DemoStore::idText(store().list(TransferBook::collection).last().toObject().value(u"id"));
    ASSERT_TRUE(settled(transfers.moveStockTransfer(id, TransferStep::approve)).isRight());
    ASSERT_TRUE(settled(transfers.moveStockTransfer(id, TransferStep::dispatch)).isRight());
    ASSERT_EQ(stockOf(basmati), 38);

    EXPECT_TRUE(TestWait::until([&] { return tileStock(basmati) == u"38"; }))
        << tileStock(basmati).toStdString();
}

// Another counter sells 35 of the 40 bags: the sale screen shows 5 once it is shown again.
TEST_F(SharedFiguresTest, ASaleAtAnotherCounterShowsWhenTheSaleTabIsShownAgain)
{
    openSaleScreen();
    ASSERT_EQ(tileStock(basmati), u"40");
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), basmati, 35));

    screen->visited();
    EXPECT_TRUE(TestWait::until([&] { return tileStock(basmati) == u"5"; }))
        << tileStock(basmati).toStdString();
}

// The seller's cart holds 8 bags the screen offered; meanwhile another counter sold all but 5.
// The service refuses the sale naming what is left; the line says so, the tile shows 5, the
// cart keeps its lines, and nothing is booked.
TEST_F(SharedFiguresTest, ASaleOfGoodsSoldElsewhereIsRefusedOnItsLine)
{
    openSaleScreen();
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), basmati, 35));
    const qsizetype ordersBefore = store().list(QStringLiteral("orders")).size();

    screen->ringUp()->tapProduct(basmati);
    ASSERT_TRUE(TestWait::until([&] { return !firstLine("lineId").toString().isEmpty(); }));
    const QString line = firstLine("lineId").toString();
    for (int i = 1; i < 8; ++i)
        screen->cart()->increment(line);
    ASSERT_EQ(screen->cart()->unitCount(), 8);

    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    EXPECT_FALSE(QCoro::waitFor(screen->checkout()->confirmCheckoutAsync()));

    EXPECT_EQ(store().list(QStringLiteral("orders")).size(), ordersBefore);
    EXPECT_EQ(stockOf(basmati), 5);
    EXPECT_EQ(screen->cart()->unitCount(), 8);
    EXPECT_TRUE(TestWait::until([&] {
        return firstLine("stockNotice").toString() == u"Basmati Rice 1 kg: only 5 left";
    })) << firstLine("stockNotice").toString().toStdString();
    EXPECT_TRUE(TestWait::until([&] { return tileStock(basmati) == u"5"; }))
        << tileStock(basmati).toStdString();

    // The seller lowers the line to what is left: the notice goes, and the sale books.
    for (int i = 0; i < 3; ++i)
        screen->cart()->decrement(line);
    EXPECT_TRUE(TestWait::until([&] { return firstLine("stockNotice").toString().isEmpty(); }));
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    EXPECT_TRUE(QCoro::waitFor(screen->checkout()->confirmCheckoutAsync()));
    EXPECT_EQ(stockOf(basmati), 0);
}

// A credit sale at the counter moves the customer's due: the Customers tab and the sale
// screen's own picker show it. A payment taken on another device shows in the picker once
// the tab is shown again.
TEST_F(SharedFiguresTest, DuesFollowACreditSaleAndAPaymentElsewhere)
{
    CustomerFiltersCubit filters;
    SearchTextCubit search;
    CustomerListingCubit customersTab(&filters, &search, customers);
    QCoro::waitFor(customersTab.loadInitialData());
    while (customersTab.state().paging.hasMore)
        QCoro::waitFor(customersTab.loadNextPage());
    const auto dueInTab = [&]() -> double {
        for (const Customer &row : customersTab.state().rows) {
            if (row.id == sunita)
                return row.dueAmount();
        }
        return -1;
    };
    ASSERT_EQ(dueInTab(), 450);
    openSaleScreen();
    ASSERT_EQ(dueInPicker(sunita), 450);

    screen->ringUp()->tapProduct(basmati);
    ASSERT_TRUE(TestWait::until([&] { return screen->cart()->unitCount() == 1; }));
    QCoro::waitFor(screen->checkout()->proceedToCheckoutAsync());
    screen->customer()->selectCustomer(sunita);
    screen->checkout()->setAmountReceived(0); // all of it on udhaar
    ASSERT_TRUE(QCoro::waitFor(screen->checkout()->confirmCheckoutAsync()));
    const double due = 450 + screen->checkoutCubit()->lastBooked()->grandTotal;

    EXPECT_TRUE(TestWait::until([&] { return dueInTab() == due; })) << dueInTab();
    EXPECT_TRUE(TestWait::until([&] { return dueInPicker(sunita) == due; }))
        << dueInPicker(sunita).value_or(-1);

    // The manager takes a payment of 100 on another device.
    const auto record = store().get(QStringLiteral("customers"), sunita);
    ASSERT_TRUE(CreditLedger::record(store(), *record,
                                     {.type = CreditLedger::payment,
                                      .amount = 100,
                                      .description = QStringLiteral("Cash at the office"),
                                      .referenceType = QStringLiteral("PAYMENT")}));
    screen->visited();
    EXPECT_TRUE(TestWait::until([&] { return dueInPicker(sunita) == due - 100; }))
        << dueInPicker(sunita).value_or(-1);
}

// The customer form opened from the sale's picker, refused for a phone a customer of the shop
// already has, offers that customer: one tap makes them the sale's customer, with their due;
// until then what was typed stays, for a seller who would rather correct the phone.
TEST_F(SharedFiguresTest, ThePickersFormRefusedForATakenPhoneOffersTheCustomerWhoHasIt)
{
    openSaleScreen();
    AddCustomerCubit form(customers,
                          std::make_shared<StateCityPicker>(std::make_shared<NoPlaces>()));
    form.setProperty("forSale", true);
    form.fields()->field(QStringLiteral("name"))->edit(QStringLiteral("Sunita"));
    form.fields()->field(QStringLiteral("phone"))->edit(QStringLiteral("98234 56702"));
    QCoro::waitFor(form.saveAsync());
    ASSERT_EQ(form.status(), ActionStatus::Failure);
    EXPECT_EQ(form.errorMessage(), u"Sunita Pawar already has the phone number 9823456702");
    EXPECT_EQ(form.existingName(), QStringLiteral("Sunita Pawar"));
    EXPECT_EQ(form.fields()->field(QStringLiteral("name"))->text(), QStringLiteral("Sunita"));
    EXPECT_TRUE(screen->customer()->customerId().isEmpty());

    form.useExisting();
    ASSERT_TRUE(TestWait::until([&] { return screen->customer()->customerId() == sunita; }));
    const std::optional<PosCustomer> chosen = screen->checkoutCubit()->state().selectedCustomer;
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, QStringLiteral("Sunita Pawar"));
    EXPECT_DOUBLE_EQ(chosen->dueAmount, 450);
    qsizetype withPhone = 0;
    for (const QJsonValue &value : store().list(QStringLiteral("customers")))
        withPhone += value.toObject().value(u"phone").toString() == u"9823456702";
    EXPECT_EQ(withPhone, 1);
}

// A customer added in the Customers tab is in the picker; the same phone again is refused with
// the name of the customer who has it.
TEST_F(SharedFiguresTest, ACustomerAddedElsewhereIsInThePickerAndTheirPhoneIsTheirs)
{
    openSaleScreen();
    Customer added;
    added.name = QStringLiteral("Kavita Deshmukh");
    added.phone = QStringLiteral("9811122233");
    const auto first = settled(customers->addCustomer(added, QStringLiteral("add-kavita-1")));
    ASSERT_TRUE(first.isRight()) << first.leftValue().message.toStdString();
    const QString id = first.rightValue().id;
    EXPECT_TRUE(TestWait::until([&] { return dueInPicker(id).has_value(); }));

    added.name = QStringLiteral("Kavita D.");
    added.phone = QStringLiteral("98111 22233");
    const auto second = settled(customers->addCustomer(added, QStringLiteral("add-kavita-2")));
    ASSERT_TRUE(second.isLeft());
    EXPECT_EQ(second.leftValue().message,
              u"Kavita Deshmukh already has the phone number 9811122233");
    qsizetype withPhone = 0;
    for (const QJsonValue &value : store().list(QStringLiteral("customers")))
        withPhone += value.toObject().value(u"phone").toString().remove(u' ') == u"9811122233";
    EXPECT_EQ(withPhone, 1);
}
