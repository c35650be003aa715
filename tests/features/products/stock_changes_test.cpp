// Stock changes against the in-process stand-in service: the stock sheet works from the stock
// the service holds and never overwrites a sale booked since it opened, and every open product
// list and product page follows a stock change, whichever screen made it.
#include "catalogue/catalogue_stock.h"
#include "catalogue/multipart_body.h"
#include "core/network/network_test_support.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/widgets/app_snackbar.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/repositories/pos_repository_impl.h"
#include "features/pos/sale_repository_on_stand_in.h"
#include "features/products/data/datasources/products_remote_data_source.h"
#include "features/products/data/repositories/products_repository_impl.h"
#include "features/products/open_products_tab.h"
#include "features/products/presentation/detail/product_details_cubit.h"
#include "features/products/presentation/listing/product_filters_cubit.h"
#include "features/products/presentation/listing/product_listing_cubit.h"
#include "features/products/presentation/stock/manage_stock_cubit.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/search_text_cubit.h"
#include "platform/testing/settled_task.h"
#include "platform/testing/test_wait.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// "Basmati Rice 1 kg" of shop 1: counted in pieces, 40 in stock.
const QString rice = QStringLiteral("2");

// Each test gets its own service and data directory. Tests move the stock behind the app's back
// through store(), and watch what the app sends through the environment's request log.
class StockChangesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDataDir = qgetenv("QUILLO_DATA_DIR");
        // Set before the environment is built, so whatever it starts already sees the temporary
        // directory.
        qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
        AppSnackbar::instance().attachHost(&m_toastHost);
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
        repository = std::make_shared<ProductsRepositoryImpl>(
            std::make_shared<ProductsRemoteDataSource>(env->api(), env->session()));
    }
    void TearDown() override
    {
        // The repository goes first because it is built on the environment's api and session. Both
        // are reset by hand because they are declared before the private members and would
        // otherwise outlive the data directory.
        repository.reset();
        env.reset();
        // The snackbar is a shared instance, while its host is a member that dies with this
        // fixture.
        AppSnackbar::instance().detachHost(&m_toastHost);
        qputenv("QUILLO_DATA_DIR", m_previousDataDir);
    }

    DemoStore &store() { return env->server().store(); }
    // Reads the service's own record without a request. The product has to exist, as the result is
    // dereferenced directly.
    double stockOf(const QString &productId)
    {
        return store()
            .get(QStringLiteral("products"), productId)
            ->value(u"currentStock")
            .toDouble();
    }
    Product product(const QString &productId)
    {
        // This is a real read through the repository, so it adds a GET to the request log; tests
        // that count reads must allow for it.
        return settled(repository->getProductDetails(productId)).rightValue();
    }
    // Saves the sheet and waits for the save to end.
    static void save(ManageStockCubit &sheet)
    {
        sheet.save();
        // Any status other than Loading ends the wait, so this does not mean the save succeeded.
        // Input refused on the spot ends it at once.
        ASSERT_TRUE(TestWait::until([&] { return sheet.status() != ActionStatus::Loading; }));
    }
    qsizetype stockWrites()
    {
        qsizetype writes = 0;
        // Reads of the product use the same address, so the method tells writes apart. Only writes
        // to `rice` are counted.
        for (const DevRequest &request : env->requestsTo(QStringLiteral("/products/") + rice))
            writes += request.methodName == "PATCH" ? 1 : 0;
        return writes;
    }

    // The order repository as the sale screen uses it.
    std::shared_ptr<PosRepositoryImpl> saleRepository()
    {
        return saleRepositoryOn(*env, QDir(m_dataDir.path()).filePath(QStringLiteral("sale.json")));
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<ProductsRepositoryImpl> repository;

private:
    QObject m_toastHost;
    QTemporaryDir m_dataDir;
    QByteArray m_previousDataDir;
};

} // namespace

TEST_F(StockChangesTest, AnAdditionFromTheSheetKeepsASaleBookedSinceItOpened)
{
    // The sheet opens on 40 and a sale then lowers the service to 37. The first save notices the
    // difference and stops before writing; the second works from 37 and writes 37 + 10 = 47.
    // Writing the 50 previewed at first would have undone the sale.
    ManageStockCubit sheet(repository);
    sheet.openFor(product(rice));
    ASSERT_EQ(sheet.currentStockText(), "40");
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), rice, 3)); // a sale at the counter

    sheet.setMode(StockMode::Add);
    sheet.setQuantityText(QStringLiteral("10"));
    // Still worked out from the 40 the sheet opened with, 40 + 10, as it has not learned of the
    // sale.
    EXPECT_EQ(sheet.previewText(), "50");
    // The announcing object is shared by the whole process, so the spy is created just before the
    // saves it has to count.
    QSignalSpy saved(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::stockChanged);
    save(sheet);
    // The moved stock is shown with the result on it; nothing was written.
    EXPECT_TRUE(sheet.stockMoved());
    EXPECT_EQ(sheet.currentStockText(), "37");
    EXPECT_EQ(sheet.previewText(), "47");
    EXPECT_EQ(sheet.quantityText(), "10");
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(stockWrites(), 0);
    EXPECT_EQ(stockOf(rice), 37);

    save(sheet);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.first().first().toString(), rice);
    EXPECT_EQ(saved.first().at(1).toDouble(), 47);
    EXPECT_EQ(sheet.state().currentStock, 47);
    EXPECT_EQ(stockOf(rice), 47);
    EXPECT_FALSE(sheet.stockMoved());
    EXPECT_EQ(sheet.status(), ActionStatus::Success);
}

TEST_F(StockChangesTest, ARemovalChecksTheStockTheServiceHolds)
{
    // The sale of 38 leaves 2, so removing 5 would end at -3. That was fine against the 40 the
    // sheet opened with, which is why the first save reports the moved stock and only the second
    // one a field error.
    ManageStockCubit sheet(repository);
    sheet.openFor(product(rice));
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), rice, 38));
    sheet.setMode(StockMode::Remove);
    sheet.setQuantityText(QStringLiteral("5"));
    save(sheet);
    EXPECT_EQ(sheet.currentStockText(), "2");
    EXPECT_TRUE(sheet.previewNegative());
    // Saved again, the quantity is checked against the 2 now shown: nothing goes out.
    save(sheet);
    EXPECT_EQ(sheet.fieldError(), "err_stock_insufficient");
    EXPECT_EQ(stockWrites(), 0);
    EXPECT_EQ(stockOf(rice), 2);
}

TEST_F(StockChangesTest, ASetFieldStillHoldingTheShownStockFollowsTheMovedOne)
{
    // The sheet opens in Set mode with the current stock in its field. A field left at 40 carries
    // no decision by the seller, so it follows the stock to 37; sent as typed, it would put the 3
    // sold pieces back.
    ManageStockCubit sheet(repository);
    sheet.openFor(product(rice));
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), rice, 3));
    save(sheet); // Set, the field as it opened
    EXPECT_EQ(sheet.quantityText(), "37");
    EXPECT_EQ(stockWrites(), 0);

    // A typed count is the seller's: it stays, and goes out once saved again.
    sheet.openFor(product(rice));
    sheet.setQuantityText(QStringLiteral("45"));
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), rice, 1));
    save(sheet);
    EXPECT_EQ(sheet.quantityText(), "45");
    EXPECT_TRUE(sheet.stockMoved());
    EXPECT_EQ(sheet.currentStockText(), "36");
    // The sheet now shows 36, the stock the service holds, so this save goes through. Set writes
    // the typed 45 as the new total.
    save(sheet);
    EXPECT_EQ(sheet.status(), ActionStatus::Success);
    EXPECT_EQ(stockOf(rice), 45);
}

TEST_F(StockChangesTest, TheServiceRefusesAStockWorkedOutFromAnOutdatedOne)
{
    // Works on the repository without a sheet. The second argument is the new stock and the third
    // the stock it was worked out from; a mismatch comes back as a right value, `stockMoved`, not
    // as a failure. Only a stock that was saved is announced.
    QSignalSpy announced(&ProductCatalogueChanges::instance(),
                         &ProductCatalogueChanges::stockChanged);
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), rice, 3));
    // Read 40 before the sale: 40 + 10 is refused and the sale stays.
    EXPECT_EQ(settled(repository->updateProductStock(rice, 50, 40)).rightValue(),
              StockWrite::stockMoved);
    EXPECT_EQ(stockOf(rice), 37);
    EXPECT_EQ(announced.count(), 0);

    EXPECT_EQ(settled(repository->updateProductStock(rice, 47, 37)).rightValue(),
              StockWrite::saved);
    EXPECT_EQ(stockOf(rice), 47);
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.first().at(0).toString(), rice);
    EXPECT_EQ(announced.first().at(1).toDouble(), 47);

    // Taken before the next update, which would become the last request to this address.
    const DevRequest sent = env->requestsTo(QStringLiteral("/products/") + rice).last();
    // A body that cannot be parsed becomes an empty form, so the field comparison below fails with
    // a readable difference.
    const MultipartBody form =
        MultipartBody::parse(sent.header("Content-Type"), sent.body).value_or(MultipartBody());
    QStringList fields;
    for (const MultipartBody::Part &field : form.fields())
        fields << field.name + u'=' + QString::fromUtf8(field.data);
    // The expected stock travels with the new one, which lets the service itself compare and
    // refuse.
    EXPECT_EQ(fields, (QStringList{"currentStock=47.0", "expectedStock=37.0"}));
    // Stocks are compared to the gram.
    EXPECT_EQ(settled(repository->updateProductStock(rice, 46, 47.0001)).rightValue(),
              StockWrite::saved);
}

TEST_F(StockChangesTest, AStockSavedOnTheProductPageReachesTheOpenListAndPages)
{
    OpenProductsTab tab(repository);
    ASSERT_EQ(tab.stockShown(rice), 40);
    ProductDetailsCubit page(repository);
    QCoro::waitFor(page.loadProductDetails(rice));
    // A page on another product checks that the change is applied by id: it must stay at 30 while
    // the list and the rice page move to 45.
    ProductDetailsCubit otherPage(repository);
    QCoro::waitFor(otherPage.loadProductDetails(QStringLiteral("3")));

    ManageStockCubit sheet(repository); // the product page's stock sheet
    sheet.openFor(page.state().product.value());
    sheet.setQuantityText(QStringLiteral("45"));
    save(sheet);
    ASSERT_EQ(sheet.status(), ActionStatus::Success);

    ASSERT_TRUE(TestWait::until([&] { return tab.stockShown(rice) == 45; }));
    EXPECT_EQ(page.state().product->currentStock, 45);
    EXPECT_EQ(otherPage.state().product->currentStock, 30);
    page.close();
    otherPage.close();
}

TEST_F(StockChangesTest, AnEditSavedOnTheFormReachesTheOpenProductPageButItsOwnDeleteDoesNot)
{
    ProductDetailsCubit page(repository);
    QCoro::waitFor(page.loadProductDetails(rice));
    const auto reads = [&] {
        qsizetype gets = 0;
        for (const DevRequest &request : env->requestsTo(QStringLiteral("/products/") + rice))
            gets += request.methodName == "GET" ? 1 : 0;
        return gets;
    };
    // Taken after the page has loaded, so the counts below cover just what the edit and the delete
    // cause.
    const qsizetype readBefore = reads();

    const Product opened = product(rice);
    Product edited = opened;
    edited.name = QStringLiteral("Basmati Rice");
    ASSERT_TRUE(settled(repository->updateProduct(edited, opened)).isRight());
    ASSERT_TRUE(TestWait::until([&] { return page.name() == u"Basmati Rice"; }));

    const qsizetype readAfterEdit = reads();
    EXPECT_GT(readAfterEdit, readBefore + 1); // the form's read and the page's
    QCoro::waitFor(page.deleteProduct(rice));
    ASSERT_EQ(page.deleteStatus(), ActionStatus::Success);
    // Lets queued work run first; otherwise a wrong second read could still be pending and the
    // count would pass too early.
    TestWait::settleQueued();
    EXPECT_EQ(reads(), readAfterEdit) << "a deleted product is not read again";
    // The page's own status is separate from the delete's: trying to read the deleted product
    // again could have turned it into a failure.
    EXPECT_EQ(page.status(), ActionStatus::Success);
    page.close();
}

TEST_F(StockChangesTest, ASaleAtTheCounterReachesTheOpenListWhereverItsRowIs)
{
    OpenProductsTab tab(repository);
    const QString poha = QStringLiteral("3"); // on the second page, 30 in stock
    ASSERT_EQ(tab.stockShown(poha), 30);
    const qsizetype rowsShown = tab.listing.state().rows.size();
    const auto sale = saleRepository();
    // 3 packs at 40 with 5 % GST.
    const Either<Failure, PosCheckoutResult> booked = settled(sale->checkout(PosCheckoutRequest{
        .items = {CartItem{
            .id = QStringLiteral("ci-3-1"), .product = product(poha), .quantity = 3}},
        .amountReceived = 126,
        .billTotal = 126,
        .idempotencyKey = QStringLiteral("sale-1")}));
    // The streamed message is evaluated only when the assertion fails, so leftValue() is not
    // called on a successful sale.
    ASSERT_TRUE(booked.isRight()) << booked.leftValue().message.toStdString();
    // 3 x 40 is 120, and 5 % of that is 6, hence the 126 billed and received. The stock goes from
    // 30 to 27.
    ASSERT_EQ(stockOf(poha), 27);
    EXPECT_TRUE(TestWait::until([&] { return tab.stockShown(poha) == 27; }));
    // An unchanged row count shows that the list kept the pages it had loaded while the row on the
    // second page was updated.
    EXPECT_EQ(tab.listing.state().rows.size(), rowsShown);
}
