// The Products tab's state: the filter and search holders, the listing's pages, overlapping
// loads, a new search during a next page, failures told once, paging after a failed reload, and
// catalogue changes made elsewhere.
#include "core/session/dashboard_filter_cubit.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/widgets/app_snackbar.h"
#include "features/products/presentation/listing/product_filters_cubit.h"
#include "features/products/presentation/listing/product_listing_cubit.h"
#include "features/products/presentation/listing/products_page_model.h"
#include "platform/state/search_text_cubit.h"
#include "platform/testing/test_wait.h"
#include "scripted_products_repository.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets up a listing over a scripted repository with two pages: 20 products with a cursor to the
// second page, then 5 more with none. Tests change the script, drive the filter and search holders
// or the listing itself, and read back both the state and the row model.
class ListingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppSnackbar::instance().attachHost(&toastHost);
        // Pages are keyed by cursor, and a request without a cursor gets page "1". The two pages
        // hold products 1 to 20 and 21 to 25, which matches the total of 25 in the summary.
        repository->pages.insert(QStringLiteral("1"),
                                 productPage(numberedProducts(1, 20), QStringLiteral("2")));
        repository->pages.insert(QStringLiteral("2"),
                                 productPage(numberedProducts(21, 5), std::nullopt));
        repository->categories = {{.id = QStringLiteral("7"), .name = QStringLiteral("Dairy")}};
        repository->summary = ProductSummary{.totalProducts = 25, .lowStockCount = 2};
        listing = std::make_unique<ProductListingCubit>(&filters, &search, repository);
        toasts =
            std::make_unique<QSignalSpy>(&AppSnackbar::instance(), &AppSnackbar::currentChanged);
    }
    void TearDown() override
    {
        listing.reset();
        // AppSnackbar is a singleton that outlives the fixture, so the host is detached before it
        // is destroyed.
        AppSnackbar::instance().detachHost(&toastHost);
    }

    // Brings the listing to its usual start: shop 7 with the first page shown. The row model can
    // follow the state a little later, so this waits for the model's rows and not only for the
    // load.
    void open()
    {
        QCoro::waitFor(listing->loadInitialData(7));
        ASSERT_TRUE(TestWait::until([&] { return listing->products()->count() == 20; }));
    }

    QObject toastHost;
    std::shared_ptr<ScriptedProductsRepository> repository =
        std::make_shared<ScriptedProductsRepository>();
    // Both holders are passed to the listing by pointer, so they are declared before it and
    // destroyed after it.
    ProductFiltersCubit filters;
    SearchTextCubit search;
    std::unique_ptr<ProductListingCubit> listing;
    std::unique_ptr<QSignalSpy> toasts;
};

} // namespace

// Setting a value that is already set must stay silent, because the listing reloads when the
// filters change.
TEST(ProductFiltersCubitTest, EmitsOnlyRealChanges)
{
    ProductFiltersCubit filters;
    QSignalSpy changes(&filters, &CubitBase::stateChanged);
    // These three values are the defaults, so none of the calls changes anything.
    filters.setCategory(std::nullopt); // none selected: nothing
    filters.setStockStatus(StockFilterStatus::all);
    filters.setSortBy(ProductSortBy::name);
    // Silence can only be shown by waiting; a signal delivered late would otherwise be missed.
    TestWait::quietWindow();
    EXPECT_EQ(changes.size(), 0);

    // Five calls, three changes: the second "4" repeats the first, and "unknown" names no sort
    // order, so it is ignored and priceDesc stays.
    filters.selectCategory(QStringLiteral("4"));
    filters.selectCategory(QStringLiteral("4"));
    filters.selectStockStatus(QStringLiteral("lowStock"));
    filters.selectSortBy(QStringLiteral("priceDesc"));
    filters.selectSortBy(QStringLiteral("unknown"));
    ASSERT_TRUE(TestWait::until([&] { return changes.size() == 3; }));
    EXPECT_EQ(filters.state(), (ProductFilters{.categoryId = QStringLiteral("4"),
                                               .stockStatus = StockFilterStatus::lowStock,
                                               .sortBy = ProductSortBy::priceDesc}));
    EXPECT_EQ(filters.stockStatusName(), QStringLiteral("lowStock"));
    EXPECT_EQ(filters.sortByName(), QStringLiteral("priceDesc"));

    // An empty id clears the category, the same as setting none.
    filters.selectCategory(QString());
    EXPECT_FALSE(filters.state().categoryId);
    filters.resetFilters();
    EXPECT_EQ(filters.state(), ProductFilters());
}

TEST_F(ListingTest, OpensWithOverviewAndFirstPageThenAppendsOnlyNewRows)
{
    open();
    EXPECT_EQ(listing->state().categories, repository->categories);
    EXPECT_EQ(listing->state().summary, repository->summary);
    EXPECT_TRUE(listing->state().paging.hasMore);
    ASSERT_EQ(repository->pageCalls.size(), 1);
    EXPECT_EQ(repository->pageCalls.at(0).shopId, 7);
    EXPECT_FALSE(repository->pageCalls.at(0).cursor);

    // The next page repeats two shown rows: only the new ones are appended, at the end.
    QList<Product> second = numberedProducts(19, 7);
    // The new second page holds products 19 to 25. 19 and 20 are already shown, so 5 rows are
    // added and the total is 25, not 27.
    repository->pages.insert(QStringLiteral("2"), productPage(second, std::nullopt));
    QSignalSpy inserted(listing->products(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(listing->products(), &QAbstractItemModel::modelReset);
    QCoro::waitFor(listing->loadProducts());
    ASSERT_TRUE(TestWait::until([&] { return listing->products()->count() == 25; }));
    // Skips the first 18 rows, so the check covers the seam between the pages, where a repeated
    // row would show up.
    EXPECT_EQ(productIds(listing->state().rows).mid(18),
              (QStringList{"19", "20", "21", "22", "23", "24", "25"}));
    EXPECT_EQ(repository->pageCalls.constLast().cursor, QStringLiteral("2"));
    // One insertion and no reset: a reset would make an attached view drop its rows and lose its
    // scroll position.
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(reset.size(), 0);
    // A page that comes without a next cursor ends the paging.
    EXPECT_FALSE(listing->state().paging.hasMore);

    // No further page: no request.
    QCoro::waitFor(listing->loadProducts());
    EXPECT_EQ(repository->pageCalls.size(), 2);
}

TEST_F(ListingTest, AFilterBurstReloadsOnceAndANewSearchAtOnce)
{
    open();
    // Three changes in a row fall into one debounce period, so the page calls go from 1 to 2, not
    // to 4.
    filters.setStockStatus(StockFilterStatus::lowStock);
    filters.setSortBy(ProductSortBy::priceAsc);
    filters.setCategory(QStringLiteral("7"));
    ASSERT_TRUE(TestWait::until([&] { return repository->pageCalls.size() == 2; }));
    // Waits out another debounce period, so a second reload arriving late would be counted.
    TestWait::quietWindow(ProductListingCubit::filterDebounceMs);
    EXPECT_EQ(repository->pageCalls.size(), 2);
    // The single reload asks with all three changes, not just the first one.
    EXPECT_EQ(repository->pageCalls.constLast().filters, filters.state());

    search.updateSearchQuery(QStringLiteral("rice"));
    ASSERT_TRUE(TestWait::until([&] { return repository->pageCalls.size() == 3; }));
    EXPECT_EQ(repository->pageCalls.constLast().search, QStringLiteral("rice"));
    // A new search starts from the first page; a cursor belongs to the query that produced it.
    EXPECT_FALSE(repository->pageCalls.constLast().cursor);
}

TEST_F(ListingTest, OnlyTheNewestFirstPageIsShown)
{
    open();
    // From here on page calls wait until they are released. release() takes the call's position in
    // pageCalls counted from 0; the opening load was 0, so the two below are 1 and 2.
    repository->hold = true;
    auto first = listing->loadProducts(true);
    repository->pages.insert(QStringLiteral("1"), productPage(numberedProducts(100, 3)));
    auto second = listing->loadProducts(true);
    ASSERT_EQ(repository->heldCount(), 2);
    // Both pages are the script's newest; the newer call is answered first, the older after.
    repository->release(2);
    QCoro::waitFor(std::move(second));
    // The content is looked up on release, so the older call now answers with products 200 to 203.
    // If the listing took whichever answer came last, these would replace 100 to 102.
    repository->pages.insert(QStringLiteral("1"), productPage(numberedProducts(200, 4)));
    repository->release(1);
    QCoro::waitFor(std::move(first));
    ASSERT_TRUE(TestWait::until([&] { return !listing->state().paging.isLoading; }));
    EXPECT_EQ(productIds(listing->state().rows), (QStringList{"100", "101", "102"}));
}

TEST_F(ListingTest, ANewSearchDuringANextPageIsAskedAtOnceAndTheLatePageDropped)
{
    open();
    repository->hold = true;
    auto nextPage = listing->loadProducts();
    // The flag is set before loadProducts first waits, so it can be read right after the call.
    ASSERT_TRUE(listing->state().paging.isLoadingMore);
    repository->pages.insert(QStringLiteral("1"), productPage(numberedProducts(300, 2)));
    search.updateSearchQuery(QStringLiteral("dal"));
    // Two held calls show that the search didn't wait for the next page to arrive.
    ASSERT_TRUE(TestWait::until([&] { return repository->heldCount() == 2; }));
    EXPECT_EQ(repository->pageCalls.constLast().search, QStringLiteral("dal"));
    EXPECT_FALSE(repository->pageCalls.constLast().cursor);
    // The next page no longer belongs to the list being loaded, so its loading mark goes at once,
    // not when its answer comes.
    EXPECT_FALSE(listing->state().paging.isLoadingMore);

    repository->release(2);
    ASSERT_TRUE(TestWait::until([&] { return !listing->state().paging.isLoading; }));
    // The old second page, products 21 to 25, arrives after the search results and must not be
    // appended to them.
    repository->release(1);
    QCoro::waitFor(std::move(nextPage));
    EXPECT_EQ(productIds(listing->state().rows), (QStringList{"300", "301"}));
}

TEST_F(ListingTest, AFailureWithRowsShownIsToldOnceAndKeepsTheRows)
{
    open();
    // Failures are keyed by cursor like the pages: the first page loads, the second fails.
    repository->failing.insert(QStringLiteral("2"),
                               Failure::network(QStringLiteral("Connection lost")));
    QCoro::waitFor(listing->loadProducts());
    ASSERT_TRUE(TestWait::until([&] { return listing->state().paging.error.has_value(); }));
    EXPECT_EQ(listing->products()->count(), 20);
    // Counts only failures that arrive while rows are shown. The error also stays in the state, so
    // without a count a later state change could look like a new failure.
    EXPECT_EQ(listing->failuresOverRows(), 1);
    EXPECT_EQ(listing->errorMessage(), QStringLiteral("Connection lost"));

    // Later states (a stock change, a filter change) tell nothing more.
    listing->updateLocalStock(QStringLiteral("3"), 1.5);
    // Products are numbered from 1, so id "3" is the row at index 2.
    EXPECT_EQ(listing->state().rows.at(2).currentStock, 1.5);
    filters.setSortBy(ProductSortBy::stockDesc);
    // The third call, after the opening and the failed page, is the reload for the new sort order.
    ASSERT_TRUE(TestWait::until([&] { return repository->pageCalls.size() == 3; }));
    TestWait::quietWindow();
    EXPECT_EQ(listing->failuresOverRows(), 1);
}

// With no rows to keep, the error is left in the state and isn't counted as a failure over rows.
TEST_F(ListingTest, AFirstLoadFailureLeavesNoRowsAndNoToast)
{
    repository->failing.insert(QStringLiteral("1"), Failure::server(QStringLiteral("Down")));
    QCoro::waitFor(listing->loadInitialData(std::nullopt));
    ASSERT_TRUE(TestWait::until([&] { return listing->state().paging.error.has_value(); }));
    EXPECT_EQ(listing->products()->count(), 0);
    EXPECT_EQ(listing->state().paging.error, QStringLiteral("Down"));
    EXPECT_EQ(listing->failuresOverRows(), 0);
}

TEST_F(ListingTest, AFailedLoadOfANewFilterShowsNoOtherFiltersRowsAndRetryAsksItsStart)
{
    open();
    // The rows shown are all products; the low-stock list fails to load. All products would pass
    // for low-stock ones: they go, and nothing pages on from them.
    repository->failing.insert(QStringLiteral("1"), Failure::network(QStringLiteral("Offline")));
    filters.setStockStatus(StockFilterStatus::lowStock);
    ASSERT_TRUE(TestWait::until([&] { return listing->state().paging.error.has_value(); }));
    // The state drops the old rows together with the failure, and the model follows, possibly a
    // moment later.
    EXPECT_TRUE(listing->state().rows.isEmpty());
    EXPECT_TRUE(TestWait::until([&] { return listing->products()->count() == 0; }));
    // Paging must stop as well: the cursor left over belongs to the list of all products and would
    // bring its second page.
    EXPECT_FALSE(listing->canFetchMore());

    // Retry loads the low-stock list from its start, not the second page of all products.
    repository->failing.clear();
    repository->pages.insert(QStringLiteral("1"), productPage(numberedProducts(500, 2)));
    repository->hold = true;
    auto scrolled = listing->loadProducts(true);
    // Scrolling while the first page loads must not ask for anything, since no cursor of the new
    // list is known yet. The call still returns a task that completes, which is awaited below.
    auto scrolledOn = listing->loadProducts(); // while that page loads: nothing more
    EXPECT_EQ(repository->heldCount(), 1);
    // The last entry of pageCalls is the retry, so its position is the size minus one.
    repository->release(int(repository->pageCalls.size()) - 1);
    QCoro::waitFor(std::move(scrolled));
    QCoro::waitFor(std::move(scrolledOn));
    ASSERT_TRUE(TestWait::until([&] { return !listing->state().paging.isLoading; }));
    // Later loads are answered without a release again; otherwise the reload below would wait
    // forever.
    repository->hold = false;
    // This refers into pageCalls and stays valid only until another call is appended, so it is
    // read before the reload below.
    const ScriptedProductsRepository::PageCall &asked = repository->pageCalls.constLast();
    EXPECT_EQ(asked.filters.stockStatus, StockFilterStatus::lowStock);
    EXPECT_FALSE(asked.cursor);
    EXPECT_EQ(productIds(listing->state().rows), (QStringList{"500", "501"}));

    // Rows of the current query page on as before.
    repository->pages.insert(QStringLiteral("1"),
                             productPage(numberedProducts(600, 20), QStringLiteral("2")));
    // reload() gives nothing to await, so the row count tells when it is done.
    listing->reload();
    ASSERT_TRUE(TestWait::until([&] { return listing->products()->count() == 20; }));
    QCoro::waitFor(listing->loadProducts());
    // Once rows of the current query are shown, their own cursor is used again.
    EXPECT_EQ(repository->pageCalls.constLast().cursor, QStringLiteral("2"));
}

TEST_F(ListingTest, ACatalogueChangeReachesTheOpenListEvenAfterItsOpenerClosed)
{
    open();
    // The list that opened the edit screen has closed meanwhile; a new one is open.
    ProductFiltersCubit otherFilters;
    SearchTextCubit otherSearch;
    // Shares the repository with the first listing, so the calls of both land in the same
    // pageCalls.
    ProductListingCubit reopened(&otherFilters, &otherSearch, repository);
    QCoro::waitFor(reopened.loadInitialData(7));
    // Closed but not destroyed, so the checks below can show that it neither asks nor changes.
    listing->close();
    const int before = int(repository->pageCalls.size());
    repository->pages.insert(QStringLiteral("1"), productPage(numberedProducts(40, 3)));

    // Nothing is passed along, so a listing that hears this loads its first page again.
    ProductCatalogueChanges::instance().announce();
    ASSERT_TRUE(TestWait::until([&] { return reopened.products()->count() == 3; }));
    EXPECT_EQ(repository->pageCalls.size(), before + 1); // only the open list asked
    // The closed listing keeps the 20 rows it had, even though the script's first page now holds
    // 3.
    EXPECT_EQ(listing->products()->count(), 20);
    reopened.close();
}

TEST_F(ListingTest, LocalStockChangesOneRowOnly)
{
    open();
    // Created after opening, so only the stock change is counted.
    QSignalSpy changed(listing->products(), &QAbstractItemModel::dataChanged);
    listing->updateLocalStock(QStringLiteral("5"), 0);
    ASSERT_TRUE(TestWait::until([&] { return changed.size() == 1; }));
    EXPECT_EQ(listing->state().rows.at(4).currentStock, 0);
    // The summary comes from the repository and isn't worked out again here: the count of
    // low-stock products stays although one has just run out.
    EXPECT_EQ(listing->state().summary, repository->summary);

    QSignalSpy states(listing.get(), &CubitBase::stateChanged);
    // An id that isn't among the loaded rows changes nothing, so no state is emitted either.
    listing->updateLocalStock(QStringLiteral("not-loaded"), 3);
    TestWait::quietWindow();
    EXPECT_EQ(states.size(), 0);
}

// Builds rows from products and reads them back through the model's roles, the way a view does.
TEST(ProductCardRowTest, ACardShowsItsProductsTextsAndStockBadge)
{
    // Figures are rounded to whole numbers: 49.5 shows as 50, 3.4 as 3 and 10.49 as 10. The level
    // follows the exact stock, and 12 with a threshold of 0 is simply in stock. A missing image
    // address shows as an empty text.
    const struct
    {
        double stock;
        double threshold;
        double price;
        std::optional<QString> imageUrl;
        QString level;
        QString stockText;
        QString priceText;
    } cases[] = {
        {0, 5, 49.5, std::nullopt, QStringLiteral("out"), QStringLiteral("0 KG"),
         QStringLiteral("50")},
        {3.4, 5, 10.49, QString(), QStringLiteral("low"), QStringLiteral("3 KG"),
         QStringLiteral("10")},
        {12, 0, 120, QStringLiteral("http://media/a.png"), QStringLiteral("in"),
         QStringLiteral("12 KG"), QStringLiteral("120")},
        // Beyond 64 bits a figure is held at the end, never wrapped to a negative one.
        {1e20, 5, 1e20, std::nullopt, QStringLiteral("in"),
         QStringLiteral("9223372036854775807 KG"), QStringLiteral("9223372036854775807")},
    };
    QList<ProductCardRow> rows;
    for (const auto &c : cases) {
        // The id is taken before the row is appended, so the rows get 1 to 4, which the productId
        // check counts on.
        rows.append(ProductCardRow::of({.id = QString::number(rows.size() + 1),
                                        .name = QStringLiteral("Basmati Rice"),
                                        .sku = QStringLiteral("AMM-1"),
                                        .categoryId = QStringLiteral("7"),
                                        .categoryName = QStringLiteral("Rice"),
                                        .price = c.price,
                                        .currentStock = c.stock,
                                        .unit = QStringLiteral("KG"),
                                        .imageUrl = c.imageUrl,
                                        .lowStockThreshold = c.threshold,
                                        .description = QStringLiteral("not shown")}));
    }
    ListModel<ProductCardRow> model;
    model.setRows(rows);
    const auto roles = model.roleNames();
    // Looks up the role number by its name; a delegate knows the roles only by name, so a renamed
    // role would fail here.
    const auto shown = [&](int row, const QByteArray &role) {
        return model.data(model.index(row), roles.key(role)).toString();
    };
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(row);
        const auto &c = cases[row];
        EXPECT_EQ(shown(row, "productId"), QString::number(row + 1));
        EXPECT_EQ(shown(row, "name"), QStringLiteral("Basmati Rice"));
        EXPECT_EQ(shown(row, "sku"), QStringLiteral("AMM-1"));
        EXPECT_EQ(shown(row, "categoryName"), QStringLiteral("Rice"));
        EXPECT_EQ(shown(row, "price"), c.priceText);
        EXPECT_EQ(shown(row, "stockLevel"), c.level);
        EXPECT_EQ(shown(row, "stockText"), c.stockText);
        EXPECT_EQ(shown(row, "imageUrl"), c.imageUrl.value_or(QString()));
    }
}

// Covers two small rules of the page: how the inventory value is shortened, and which shop the
// list is asked for.
TEST(ProductsPageModelTest, InventoryValueAndShopChoice)
{
    // Below 1000 the amount keeps one decimal; from there it is shown in whole thousands. 1499 is
    // 1.499 thousand and reads "1", 1500 reads "2". 1e30 is past 64 bits even after dividing, so
    // it stops at the upper end.
    const struct
    {
        double value;
        const char *shown;
    } values[] = {{999.5, "999.5"},
                  {850, "850.0"},
                  {0, "0.0"},
                  {1499, "1"},
                  {1500, "2"},
                  {123456, "123"},
                  {1e30, "9223372036854775807"}};
    for (const auto &v : values)
        EXPECT_EQ(ProductsPageModel::inventoryAmountFor(v.value), QString::fromLatin1(v.shown))
            << v.value;

    DashboardFilterCubit dashboard;
    QString active = QStringLiteral("12");
    // The active shop is passed as a function, not a value, so clearing `active` later is seen by
    // the model.
    ProductsPageModel model(
        ProductsPageModel::Sources{.repository = std::make_shared<ScriptedProductsRepository>(),
                                   .labels = {},
                                   .dashboardFilter = &dashboard,
                                   .activeShopId = [&active] { return active; }});
    // The dashboard has no shop selected yet, so the active one counts; once a shop is selected,
    // it takes precedence.
    EXPECT_EQ(model.resolveShopId(), 12);
    dashboard.setShop(QStringLiteral("5"));
    EXPECT_EQ(model.resolveShopId(), 5);
    // A selected shop that is no number lists without a shop, not with the active one.
    dashboard.setShop(QStringLiteral("main"));
    EXPECT_EQ(model.resolveShopId(), std::nullopt);
    dashboard.setShop(std::nullopt);
    active.clear();
    // Neither a selected nor an active shop: the list is asked for without one.
    EXPECT_EQ(model.resolveShopId(), std::nullopt);
}
