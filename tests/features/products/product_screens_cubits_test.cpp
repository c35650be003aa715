// The state holders of the product detail, its sales panel and the categories screen over a
// scripted repository.
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/analytics/product_analytics_cubit.h"
#include "features/products/presentation/categories/category_management_cubit.h"
#include "features/products/presentation/detail/product_details_cubit.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <typename T> using Answer = Either<Failure, T>;

// Each operation answers the next of its scripted answers, after `delayMs`; with none left it
// fails. Every call is counted by operation name.
class ScriptedProducts : public ProductsRepository
{
public:
    // Scripts are consumed from the front, so a test lists answers in the order in which it makes
    // the calls.
    QList<Answer<Product>> details;
    QList<Answer<bool>> deletes;
    QList<Answer<ProductAnalytics>> analytics;
    QList<Answer<QList<ProductCategory>>> categoryLists;
    // Shared by addCategory and updateCategory, so its answers must follow the order of both kinds
    // of call taken together.
    QList<Answer<ProductCategory>> categoryWrites;
    QList<Answer<bool>> categoryDeletes;
    // Holds what the cubit passed to add and update, in call order, so a test can check the id and
    // image that were sent.
    QList<ProductCategory> sentCategories;
    QHash<QString, int> calls;
    // A test raises this to keep one call in flight while it makes another.
    int delayMs = 1;

    QCoro::Task<Answer<Product>> getProductDetails(QString) override
    {
        return next(QStringLiteral("details"), details);
    }
    QCoro::Task<Answer<bool>> deleteProduct(QString) override
    {
        return next(QStringLiteral("deleteProduct"), deletes);
    }
    QCoro::Task<Answer<ProductAnalytics>> getProductAnalytics(QString) override
    {
        return next(QStringLiteral("analytics"), analytics);
    }
    QCoro::Task<Answer<QList<ProductCategory>>> getCategories() override
    {
        return next(QStringLiteral("categories"), categoryLists);
    }
    // No cached categories, so a new categories cubit has nothing to show until its request is
    // answered.
    QList<ProductCategory> getCachedCategories() override { return {}; }
    QCoro::Task<Answer<ProductCategory>> addCategory(ProductCategory category) override
    {
        // Recorded before the answer is chosen, so a write that is then refused is recorded too.
        sentCategories.append(category);
        return next(QStringLiteral("addCategory"), categoryWrites);
    }
    QCoro::Task<Answer<ProductCategory>> updateCategory(ProductCategory category) override
    {
        sentCategories.append(category);
        return next(QStringLiteral("updateCategory"), categoryWrites);
    }
    QCoro::Task<Answer<bool>> deleteCategory(QString) override
    {
        return next(QStringLiteral("deleteCategory"), categoryDeletes);
    }

    QCoro::Task<Answer<PaginatedProducts>> getProducts(ProductFilters, int, QString,
                                                       std::optional<QString>,
                                                       std::optional<qint64>) override
    {
        return unused<PaginatedProducts>();
    }
    QCoro::Task<Answer<std::optional<ProductSummary>>>
    getProductSummary(std::optional<qint64>) override
    {
        return unused<std::optional<ProductSummary>>();
    }
    QCoro::Task<Answer<Product>> generateBarcode(QString) override { return unused<Product>(); }
    QCoro::Task<Answer<bool>> addProduct(Product) override { return unused<bool>(); }
    QCoro::Task<Answer<bool>> updateProduct(Product, Product) override { return unused<bool>(); }
    QCoro::Task<Answer<StockWrite>> updateProductStock(QString, double, double) override
    {
        return unused<StockWrite>();
    }

private:
    // QCoro::Task starts running at the call, so the count and the choice of answer happen before
    // the first suspension. Overlapping calls therefore get their answers in call order, and the
    // reference to the script is not used after the wait.
    template <typename T> QCoro::Task<Answer<T>> next(QString operation, QList<Answer<T>> &script)
    {
        ++calls[operation];
        const Answer<T> answer =
            script.isEmpty() ? Answer<T>::left(Failure::server(QStringLiteral("unscripted")))
                             : script.takeFirst();
        // Suspends even for a short delay, so callers resume through the event loop as with a real
        // request, and states during loading can be observed.
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        co_return answer;
    }
    // For operations outside these tests: it answers with a fixed failure and touches neither the
    // scripts nor the call counts.
    template <typename T> static QCoro::Task<Answer<T>> unused()
    {
        co_return Answer<T>::left(Failure::server(QStringLiteral("unused")));
    }
};

// Stock and threshold are the parameters because together they decide the stock level. The id
// matches the "7" the tests load.
Product product(double stock, double threshold)
{
    return {.id = QStringLiteral("7"),
            .name = QStringLiteral("Toor Dal"),
            .currentStock = stock,
            .unit = QStringLiteral("KG"),
            .lowStockThreshold = threshold};
}

ProductCategory category(const QString &id, const QString &name)
{
    return {.id = id, .name = name};
}

// Only the daily period gets a chart and only the weekly one a revenue, so a switch of tab shows
// clearly in what the cubit reports.
ProductAnalytics analyticsWithDaily(QList<ProductChartPoint> chart)
{
    ProductAnalytics analytics;
    analytics.daily.chart = std::move(chart);
    analytics.weekly.metrics.totalRevenue = 1234.5;
    return analytics;
}

class ProductScreensCubitsTest : public ::testing::Test
{
protected:
    // Shared with the cubit, so a test can still change scripts and delay after the cubit is
    // built. The fixture is made anew for each test, so no script carries over.
    std::shared_ptr<ScriptedProducts> repository = std::make_shared<ScriptedProducts>();
};

} // namespace

TEST_F(ProductScreensCubitsTest, DetailLoadFailureAfterASuccessKeepsTheProductShown)
{
    // A stock of 4 against a threshold of 5 is low but not out, hence the low_stock_alert expected
    // after the first load.
    repository->details = {Answer<Product>::right(product(4, 5)),
                           Answer<Product>::left(Failure::server(QStringLiteral("Gone")))};
    ProductDetailsCubit cubit(repository);
    QCoro::waitFor(cubit.loadProductDetails(QStringLiteral("7")));
    EXPECT_EQ(cubit.stockLevel(), QStringLiteral("low_stock_alert"));
    EXPECT_EQ(cubit.status(), ActionStatus::Success);

    // The second load takes the failure: status and message change, but the loaded product stays,
    // so the screen does not go blank on a failed refresh.
    QCoro::waitFor(cubit.loadProductDetails(QStringLiteral("7")));
    EXPECT_TRUE(cubit.hasProduct());
    EXPECT_EQ(cubit.name(), QStringLiteral("Toor Dal"));
    EXPECT_EQ(cubit.status(), ActionStatus::Failure);
    EXPECT_EQ(cubit.errorMessage(), QStringLiteral("Gone"));
}

TEST_F(ProductScreensCubitsTest, DeleteSucceedsOnlyWhenTheServiceConfirmedIt)
{
    repository->details = {Answer<Product>::right(product(4, 5))};
    repository->deletes = {
        Answer<bool>::left(Failure::server(QStringLiteral("Failed to delete product"))),
        Answer<bool>::right(true)};
    ProductDetailsCubit cubit(repository);
    QCoro::waitFor(cubit.loadProductDetails(QStringLiteral("7")));

    QCoro::waitFor(cubit.deleteProduct(QStringLiteral("7")));
    EXPECT_EQ(cubit.deleteStatus(), ActionStatus::Failure);
    EXPECT_EQ(cubit.deleteErrorMessage(), QStringLiteral("Failed to delete product"));

    // The retry succeeds and must also clear the earlier error text, or the old message would
    // stand beside a success.
    QCoro::waitFor(cubit.deleteProduct(QStringLiteral("7")));
    EXPECT_EQ(cubit.deleteStatus(), ActionStatus::Success);
    EXPECT_EQ(cubit.deleteErrorMessage(), QString());
}

TEST_F(ProductScreensCubitsTest, ASecondDeleteWhileOneRunsSendsNothing)
{
    repository->details = {Answer<Product>::right(product(4, 5))};
    // Two successes are scripted so that a second request would not fail by itself. The call count
    // is what reveals it.
    repository->deletes = {Answer<bool>::right(true), Answer<bool>::right(true)};
    repository->delayMs = 30;
    ProductDetailsCubit cubit(repository);
    QCoro::waitFor(cubit.loadProductDetails(QStringLiteral("7")));
    // remove() returns without waiting for the answer, so the second call comes while the first is
    // still in its 30 ms delay.
    cubit.remove();
    cubit.remove();
    ASSERT_TRUE(TestWait::until([&] { return cubit.deleteStatus() == ActionStatus::Success; }));
    EXPECT_EQ(repository->calls.value(QStringLiteral("deleteProduct")), 1);
}

TEST_F(ProductScreensCubitsTest, ASecondDeleteOfACategoryWhileItsDeleteRunsSendsNothing)
{
    // The cubit loads its list by itself once constructed, so the script must be filled before
    // that.
    repository->categoryLists = {Answer<QList<ProductCategory>>::right(
        {category(QStringLiteral("1"), QStringLiteral("Dal")),
         category(QStringLiteral("2"), QStringLiteral("Rice"))})};
    // One answer more than should be used, so a repeated delete of "1" would go through and raise
    // the count to 3.
    repository->categoryDeletes = {Answer<bool>::right(true), Answer<bool>::right(true),
                                   Answer<bool>::right(true)};
    CategoryManagementCubit cubit(repository);
    ASSERT_TRUE(TestWait::until([&] { return cubit.categoryCount() == 2; }));
    // Raised after the list has arrived, so the delay holds back the deletes and not the load.
    repository->delayMs = 30;
    cubit.remove(QStringLiteral("1"));
    cubit.remove(QStringLiteral("1"));
    // The guard is per category: while "1" is being deleted, "2" may still be sent. That makes two
    // requests from three calls.
    cubit.remove(QStringLiteral("2"));
    ASSERT_TRUE(TestWait::until([&] { return cubit.categoryCount() == 0; }));
    EXPECT_EQ(repository->calls.value(QStringLiteral("deleteCategory")), 2);
}

TEST_F(ProductScreensCubitsTest, LocalStockChangesOnlyALoadedProduct)
{
    ProductDetailsCubit empty(repository);
    // With no product loaded the change is ignored. It must not create a product that holds
    // nothing but a stock.
    empty.applyLocalStock(9);
    EXPECT_FALSE(empty.hasProduct());

    // A stock of 0 is also below the threshold of 5, so this checks that out_of_stock wins over
    // the low-stock level.
    repository->details = {Answer<Product>::right(product(0, 5))};
    ProductDetailsCubit cubit(repository);
    QCoro::waitFor(cubit.loadProductDetails(QStringLiteral("7")));
    EXPECT_EQ(cubit.stockLevel(), QStringLiteral("out_of_stock"));
    // An oversold stock is shown as it is, "-2", and not raised to 0.
    cubit.applyLocalStock(-2);
    EXPECT_EQ(cubit.stockText(), QStringLiteral("-2"));
    cubit.applyLocalStock(20);
    EXPECT_EQ(cubit.stockLevel(), QStringLiteral("in_stock"));
    EXPECT_DOUBLE_EQ(cubit.stockFill(), 1);
    // Still the one request from the load, so local changes were applied without asking the
    // service again.
    EXPECT_EQ(repository->calls.value(QStringLiteral("details")), 1);
}

TEST_F(ProductScreensCubitsTest, AnalyticsSwitchRedrawsWithoutARequestAndAFailureKeepsTheData)
{
    // Tue and Wed tie at 30, and the peak is expected to be the earlier one, Tue. Mon, with 10, is
    // the lowest.
    repository->analytics = {
        Answer<ProductAnalytics>::right(analyticsWithDaily({{QStringLiteral("Mon"), 10},
                                                            {QStringLiteral("Tue"), 30},
                                                            {QStringLiteral("Wed"), 30}})),
        Answer<ProductAnalytics>::left(Failure::server(QStringLiteral("Analytics not found")))};
    ProductAnalyticsCubit cubit(repository);
    QCoro::waitFor(cubit.loadAnalytics(QStringLiteral("7")));
    EXPECT_TRUE(cubit.showsHighlight());
    EXPECT_EQ(cubit.peakLabel(), QStringLiteral("Tue"));
    EXPECT_EQ(cubit.peakAmount(), QStringLiteral("30.00"));
    EXPECT_TRUE(cubit.showsLowest());
    EXPECT_EQ(cubit.lowestLabel(), QStringLiteral("Mon"));
    EXPECT_EQ(cubit.lowestAmount(), QStringLiteral("10.00"));

    // The weekly figures came with the first answer, so switching only picks another period, and
    // the request count below stays at 1.
    cubit.switchTab(ProductAnalyticsTab::Weekly);
    EXPECT_EQ(cubit.revenueText(), QStringLiteral("1234.50"));
    EXPECT_TRUE(cubit.chartEmpty());
    // The weekly average was not set, so the cubit reports that there is none and does not offer a
    // 0.
    EXPECT_FALSE(cubit.hasAverage());
    EXPECT_EQ(repository->calls.value(QStringLiteral("analytics")), 1);

    // The failed reload sets the message but keeps both the figures and the chosen Weekly tab.
    QCoro::waitFor(cubit.loadAnalytics(QStringLiteral("7")));
    EXPECT_TRUE(cubit.hasAnalytics());
    EXPECT_EQ(cubit.errorMessage(), QStringLiteral("Analytics not found"));
    EXPECT_EQ(cubit.activeTab(), ProductAnalyticsTab::Weekly);
}

TEST_F(ProductScreensCubitsTest, ARefusedCategoryLoadIsAnErrorNeverAnEmptyList)
{
    repository->categoryLists = {
        Answer<QList<ProductCategory>>::left(Failure::server(QStringLiteral("Shop not found"))),
        Answer<QList<ProductCategory>>::right({category("1", "Dal")}),
        Answer<QList<ProductCategory>>::left(Failure::network(QStringLiteral("offline")))};
    CategoryManagementCubit cubit(repository);
    // The first answer can arrive only once the event loop runs, which has not happened yet, so
    // the skeleton is certain here.
    EXPECT_EQ(cubit.shownBody(), ListBody::Skeleton);
    ASSERT_TRUE(TestWait::until([&] { return cubit.loading() == ListLoad::None; }));
    EXPECT_EQ(cubit.shownBody(), ListBody::Error);
    EXPECT_EQ(cubit.errorMessage(), QStringLiteral("Shop not found"));

    QCoro::waitFor(cubit.loadCategories());
    EXPECT_EQ(cubit.shownBody(), ListBody::Rows);
    // With a row already loaded, this failure leaves it in the body and sets the message. The
    // first failure had no rows to keep and so showed Error.
    QCoro::waitFor(cubit.loadCategories());
    EXPECT_EQ(cubit.errorMessage(), QStringLiteral("offline"));
    EXPECT_EQ(cubit.categoryCount(), 1);
    EXPECT_EQ(cubit.shownBody(), ListBody::Rows);
}

TEST_F(ProductScreensCubitsTest, CategoryWritesApplyOnlyWhatTheServiceConfirmed)
{
    // Id "1" appears twice on purpose: the successful delete at the end must take out both rows.
    repository->categoryLists = {Answer<QList<ProductCategory>>::right(
        {category("1", "Dal"), category("2", "Rice"), category("1", "Dal")})};
    // Used in turn by the add, the refused update and the last update. The update of "99" takes
    // none of them.
    repository->categoryWrites = {
        Answer<ProductCategory>::right(category("7", "Oils")),
        Answer<ProductCategory>::left(Failure::server(QStringLiteral("Name taken"))),
        Answer<ProductCategory>::right(category("2", "Rice & Grains"))};
    repository->categoryDeletes = {
        Answer<bool>::left(Failure::server(QStringLiteral("Category has 3 products"))),
        Answer<bool>::right(true)};
    CategoryManagementCubit cubit(repository);
    ASSERT_TRUE(TestWait::until([&] { return cubit.categoryCount() == 3; }));
    // Reads the rows afresh at each call, so one helper serves the checks after the different
    // writes.
    const auto names = [&] {
        QStringList shown;
        for (const ProductCategory &row : cubit.state().rows)
            shown.append(row.name);
        return shown;
    };

    EXPECT_TRUE(QCoro::waitFor(cubit.addCategory(QStringLiteral("Oils"), std::nullopt)));
    // A new category is sent without an id. The row added to the list is the one the service
    // returned.
    EXPECT_EQ(repository->sentCategories.constLast().id, QString());
    EXPECT_EQ(names(), (QStringList{"Dal", "Rice", "Dal", "Oils"}));

    EXPECT_FALSE(QCoro::waitFor(
        cubit.updateCategory(QStringLiteral("2"), QStringLiteral("Oils"), std::nullopt)));
    EXPECT_EQ(cubit.writeErrorMessage(), QStringLiteral("Name taken"));
    EXPECT_EQ(cubit.writeStatus(), ActionStatus::Failure);

    // An id that is not in the list fails inside the cubit without a request. The count stays at
    // 1, and the next scripted answer is left for the update of "2".
    EXPECT_FALSE(QCoro::waitFor(
        cubit.updateCategory(QStringLiteral("99"), QStringLiteral("X"), std::nullopt)));
    EXPECT_EQ(cubit.writeErrorMessage(), QStringLiteral("Category not found"));
    EXPECT_EQ(repository->calls.value(QStringLiteral("updateCategory")), 1);

    EXPECT_TRUE(QCoro::waitFor(cubit.updateCategory(
        QStringLiteral("2"), QStringLiteral("Rice & Grains"), QStringLiteral("https://x/r.png"))));
    EXPECT_EQ(repository->sentCategories.constLast().image, QStringLiteral("https://x/r.png"));
    // The updated row keeps its place in the list, and the refused "Oils" rename has left no
    // trace.
    EXPECT_EQ(names(), (QStringList{"Dal", "Rice & Grains", "Dal", "Oils"}));

    // The refusal leaves the four rows as they were. The confirmed delete that follows removes
    // both rows with id "1", leaving two.
    EXPECT_FALSE(QCoro::waitFor(cubit.deleteCategory(QStringLiteral("1"))));
    EXPECT_EQ(cubit.writeErrorMessage(), QStringLiteral("Category has 3 products"));
    EXPECT_EQ(cubit.categoryCount(), 4);
    EXPECT_TRUE(QCoro::waitFor(cubit.deleteCategory(QStringLiteral("1"))));
    EXPECT_EQ(names(), (QStringList{"Rice & Grains", "Oils"}));
}

TEST_F(ProductScreensCubitsTest, SearchMatchesTrimmedTextAnywhereInTheName)
{
    // The query is trimmed to "DAI" and compared without regard to case. It matches at the start
    // of "Dairy" and inside "Ready Dairy Mix", but not "Dal".
    const QList<ProductCategory> all = {category("1", "Dairy"), category("2", "Dal"),
                                        category("3", "Ready Dairy Mix")};
    QStringList found;
    for (const ProductCategory &row :
         CategoryManagementCubit::matching(all, QStringLiteral("  DAI ")))
        found.append(row.name);
    EXPECT_EQ(found, (QStringList{"Dairy", "Ready Dairy Mix"}));
    // A query of blanks trims to nothing and so filters nothing out.
    EXPECT_EQ(CategoryManagementCubit::matching(all, QStringLiteral("   ")).size(), 3);

    repository->categoryLists = {Answer<QList<ProductCategory>>::right(all)};
    CategoryManagementCubit cubit(repository);
    ASSERT_TRUE(TestWait::until([&] { return cubit.categoryCount() == 3; }));
    cubit.setQuery(QStringLiteral("zzz"));
    // No match is a state of its own, and categoryCount still gives the 3 loaded categories.
    EXPECT_EQ(cubit.shownBody(), ListBody::NoMatch);
    EXPECT_EQ(cubit.categoryCount(), 3);
    cubit.setQuery(QStringLiteral("dai"));
    // categories() holds the filtered rows, two for "dai", in contrast to categoryCount, which
    // ignores the query.
    EXPECT_EQ(cubit.categories()->count(), 2);
}
