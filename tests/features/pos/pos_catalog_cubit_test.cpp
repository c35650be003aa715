// The sale catalogue: what is shown, the search, the background pages and their failures,
// overlapping loads, and the stock left for the cards.
#include "features/pos/domain/entities/available_stock.h"
#include "features/pos/presentation/cubits/pos_catalog_cubit.h"
#include "features/pos/presentation/cubits/pos_catalog_search.h"
#include "features/pos/presentation/cubits/pos_filter_cubit.h"
#include "paged_products.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Texts derive from the ids, and the searches below count on that: id "5" gets the SKU "SKU-5",
// category "a" the name "Cat a". An empty category id leaves the category name empty too.
Product product(const QString &id, const QString &name, const QString &categoryId, double stock,
                bool tracked = true)
{
    return Product{.id = id,
                   .name = name,
                   .sku = "SKU-" + id,
                   .categoryId = categoryId,
                   .categoryName = categoryId.isEmpty() ? QString() : "Cat " + categoryId,
                   .currentStock = stock,
                   .manageInventory = tracked};
}

// Ids and names run from `from` up to `from + count - 1`, so numbered(51, 50) gives 51 to 100. All
// share category "c" and are in stock, so none drops out of the filtered list.
QList<Product> numbered(int from, int count)
{
    QList<Product> products;
    for (int i = from; i < from + count; ++i)
        products.append(product(QString::number(i), QStringLiteral("Item %1").arg(i), "c", 5));
    return products;
}

// hasMore is taken from the cursor, so a page cannot promise more without saying where to find it.
// std::nullopt makes it the last page.
PaginatedProducts pageOf(QList<Product> products, std::optional<QString> next)
{
    return PaginatedProducts{
        .products = std::move(products), .hasMore = next.has_value(), .nextCursor = next};
}

// A template so that the whole catalogue and the selections cut from it go through one helper.
// Order is kept, so comparing the result checks the order as well as the members.
template <typename Products> QStringList idsOf(const Products &products)
{
    QStringList ids;
    for (const PosCatalogProduct &p : products)
        ids.append(p.id);
    return ids;
}

// The cubit is given the address of `filter`. Each test holds its cubit in a local variable, which
// is gone before the fixture's members are destroyed. The repository is shared, so a test can
// change its pages while a cubit is alive.
struct CatalogTest : ::testing::Test
{
    std::shared_ptr<PagedProducts> repository = std::make_shared<PagedProducts>();
    PosFilterCubit filter;

    // Fill the repository first: the tests wait for products without calling loadCatalog, so
    // creating the cubit is what starts the first load.
    std::unique_ptr<PosCatalogCubit> open()
    {
        return std::make_unique<PosCatalogCubit>(
            &filter, PosCatalogCubit::Sources{.products = repository,
                                              .activeShopId = [] { return QStringLiteral("1"); }});
    }
};

} // namespace

TEST_F(CatalogTest, ShowsWhatCanBeSoldGroupedByKnownCategories)
{
    repository->categories = {{.id = "a", .name = "Atta"}};
    // One case each: 1 is in stock; 2 is tracked with none left, so it is hidden; 3 also has 0 but
    // is not tracked, so it stays; 4 names a category that is not in the list; 5 has none. The
    // last two both end up uncategorized.
    repository->pages["1"] =
        pageOf({product("1", "Wheat Atta", "a", 4), product("2", "Sold Out Dal", "a", 0),
                product("3", "Loose Jaggery", "a", 0, false), product("4", "Mystery Box", "zz", 2),
                product("5", "Plain Salt", "", 2)},
               std::nullopt);
    const auto catalog = open();
    ASSERT_TRUE(TestWait::until([&] { return !catalog->state().filteredProducts.isEmpty(); }));
    const PosCatalogState &state = catalog->state();
    EXPECT_FALSE(state.isLoading);
    EXPECT_EQ(idsOf(state.filteredProducts), (QStringList{"1", "3", "4", "5"}));
    EXPECT_EQ(idsOf(state.productsByCategoryId.value("a")), (QStringList{"1", "3"}));
    EXPECT_EQ(idsOf(state.uncategorizedProducts), (QStringList{"4", "5"}));

    // Spaces alone filter nothing. "eat" is found inside "Wheat", "sku-5" in the SKU, and "cat a"
    // in the category name that 1 and 3 share, although neither product's own name holds it.
    const struct
    {
        const char *search;
        QStringList shown;
    } searches[] = {{"   ", {"1", "3", "4", "5"}},
                    {"ATTA", {"1"}},
                    {"eat", {"1"}},
                    {"sku-5", {"5"}},
                    {"cat a", {"1", "3"}}};
    for (const auto &s : searches) {
        filter.setSearchQuery(QString::fromUtf8(s.search));
        ASSERT_TRUE(TestWait::until([&] {
            return idsOf(catalog->state().filteredProducts) == s.shown;
        })) << s.search;
    }
}

// The search's own case-insensitive matching answers as QString's does, ASCII query or not.
TEST(CatalogSearch, MatchesAsQStringCaseInsensitiveContains)
{
    // No answers are written down here, since QString gives them. In the Kelvin case the next
    // letter is an a with a macron, which does not fold to a plain a, so "ka" is not found. In
    // "aaab" the match for "aab" starts at the second letter, so a matcher must step back after a
    // partial match.
    const struct
    {
        const char *name;
        const char *query;
    } cases[] = {
        {"Basmati Rice 1 kg", "rice"},
        {"Basmati Rice 1 kg", "RICE"},
        {"Basmati Rice 1 kg", "rice 2"},
        {"Toor Dal", "toor dal (loose)"},
        {"", "a"},
        {"Atta", ""},
        {"\u212A\u0101 chawal", "ka"}, // the Kelvin sign folds to k
        {"\u017Fugar", "sugar"},       // so does the long s to s
        {"\u0917\u0902\u0917\u093E rice", "rice"},
        {"\u0917\u0902\u0917\u093E rice", "\u0917\u0902\u0917\u093E"},
        {"\u00C9clair", "\u00E9cl"}, // a query that is not ASCII
        {"aaab", "aab"},
    };
    for (const auto &c : cases) {
        // Only the name is set, so no SKU or category text can produce a match that the name alone
        // would not.
        const Product candidate{.name = QString::fromUtf8(c.name)};
        const QString query = QString::fromUtf8(c.query);
        EXPECT_EQ(posCatalogMatches(PosCatalogProduct(candidate), query),
                  candidate.name.contains(query, Qt::CaseInsensitive))
            << c.name << " / " << c.query;
    }
}

// One search over the catalogue answers each product by its own texts, a category name it
// shares with other products included, in any order of asking.
TEST(CatalogSearch, AnswersEachProductOfASharedCategoryByItsOwnTexts)
{
    // Product 3 is the trap: its category is "Cat s", but its name contains "Cat P". An answer
    // remembered for a category must not stand in for the product's own name.
    const PosCatalogProducts products(
        QList<Product>{product("1", "Toor Dal", "p", 5), product("2", "Moong", "p", 5),
                       product("3", "Cat P mix", "s", 5), product("4", "Chips", "s", 5)});
    // One search object serves all the products of a query, so whatever it remembers from one
    // product is in play for the next. `order` holds positions from 0, and the ids come back in
    // the order asked.
    const auto matchedIn = [&](const QString &query, const QList<qsizetype> &order) {
        PosCatalogSearch search(query);
        QStringList matched;
        for (const qsizetype position : order) {
            if (search.matches(products.at(position)))
                matched.append(products.at(position).id);
        }
        return matched;
    };
    // 1 and 2 are of the category "Cat p", 3 holds it in its name.
    EXPECT_EQ(matchedIn(QStringLiteral("cat p"), {2, 0, 3, 1}), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(matchedIn(QStringLiteral("cat s"), {0, 1, 2, 3}), (QStringList{"3", "4"}));
    EXPECT_EQ(matchedIn(QStringLiteral("sku-4"), {0, 1, 2, 3}), (QStringList{"4"}));
    EXPECT_EQ(matchedIn(QString(), {0, 1, 2, 3}), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(CatalogTest, TheRestArrivesInTheBackgroundAndStopsAtARepeatedPage)
{
    // Pages 1 to 3 bring ids 1 to 150. Page 4 brings 101 to 150 again and still promises a page 5,
    // so only noticing the repeat can end the loading.
    repository->pages["1"] = pageOf(numbered(1, 50), "2");
    repository->pages["2"] = pageOf(numbered(51, 50), "3");
    repository->pages["3"] = pageOf(numbered(101, 50), "4");
    repository->pages["4"] = pageOf(numbered(101, 50), "5"); // the same page again
    const auto catalog = open();
    ASSERT_TRUE(TestWait::until([&] { return catalog->state().allProducts.size() == 150; }));
    // 150 products are there once page 3 is in. The pause gives the repeated page, and a wrong
    // fifth request, time to show before the counts are checked.
    TestWait::quietWindow();
    EXPECT_EQ(catalog->state().allProducts.size(), 150);
    EXPECT_EQ(repository->requests, 4);
    // The products of a load share their repeated texts.
    const PosCatalogProducts &loaded = catalog->state().allProducts;
    // Positions 1, 60 and 149 lie on the first, second and third page. Every product() call builds
    // its texts anew, so equal data pointers mean the load made them share one buffer; comparing
    // the texts alone would not show it.
    for (const qsizetype position : {1, 60, 149}) {
        EXPECT_EQ(loaded.at(position).categoryId().constData(),
                  loaded.at(0).categoryId().constData());
        EXPECT_EQ(loaded.at(position).categoryName().constData(),
                  loaded.at(0).categoryName().constData());
    }
}

TEST_F(CatalogTest, ABackgroundPageThatFailsKeepsWhatArrivedAndSaysSo)
{
    repository->pages["1"] = pageOf(numbered(1, 50), "2");
    repository->pages["2"] = pageOf(numbered(51, 50), "3"); // page 3 fails
    const auto catalog = open();
    ASSERT_TRUE(TestWait::until([&] { return catalog->state().errorMessage.has_value(); }));
    EXPECT_EQ(catalog->state().errorMessage, QStringLiteral("offline"));
    // Two pages of 50 arrived before the failure, and neither the full list nor the filtered one
    // loses them.
    EXPECT_EQ(catalog->state().allProducts.size(), 100);
    EXPECT_EQ(catalog->state().filteredProducts.size(), 100);
    EXPECT_EQ(catalog->state().failuresOverRows, 1) << "the failure over products is told";
}

TEST_F(CatalogTest, OnlyTheNewestLoadReachesTheState)
{
    repository->pages["1"] = pageOf({product("old", "Old", "", 1)}, std::nullopt);
    repository->delayMs = 50;
    const auto catalog = open();
    // The first load must be under way before the page and the delay change, otherwise there would
    // be no overlap to test.
    ASSERT_TRUE(TestWait::until([&] { return repository->requests == 1; }));
    repository->pages["1"] = pageOf({product("new", "New", "", 1)}, std::nullopt);
    // The second load waits 1 ms against the first one's 50, so it can overtake it.
    repository->delayMs = 1;
    QCoro::waitFor(catalog->loadCatalog());
    // Checking before the slow answer is in would prove nothing, as it could still overwrite the
    // newer products.
    ASSERT_TRUE(TestWait::until([&] { return repository->answers == 2; })); // the old one too
    EXPECT_EQ(idsOf(catalog->state().allProducts), QStringList{"new"});

    // With no pages left the request fails. A failed reload sets the error but keeps the products
    // already shown.
    repository->pages.clear();
    QCoro::waitFor(catalog->loadCatalog());
    EXPECT_EQ(catalog->state().errorMessage, QStringLiteral("offline"));
    EXPECT_EQ(idsOf(catalog->state().allProducts), QStringList{"new"});
}

TEST(AvailableStock, WhatTheCartLeaves)
{
    const Product tracked{.currentStock = 10, .lowStockThreshold = 5};
    const Product untracked{.currentStock = 0, .lowStockThreshold = 5, .manageInventory = false};
    // 10 - 6 leaves 4, which is under the threshold of 5 but above zero: low, not out of stock.
    EXPECT_EQ(posAvailableStock(tracked, 6), 4);
    EXPECT_TRUE(posIsAvailableLowStock(tracked, 6));
    EXPECT_FALSE(posIsAvailableOutOfStock(tracked, 6));
    // The cart may ask for more than there is; the result stops at 0 instead of going to -2.
    EXPECT_EQ(posAvailableStock(tracked, 12), 0);
    EXPECT_TRUE(posIsAvailableOutOfStock(tracked, 10));
    // Out of stock and low stock exclude each other: 0 is below the threshold, yet it does not
    // count as low.
    EXPECT_FALSE(posIsAvailableLowStock(tracked, 10));
    // Without inventory tracking a product is neither low nor out of stock, even with a stock of
    // 0. The amount is still cut off at 0, so it must not be read as "cannot be sold" on its own.
    EXPECT_FALSE(posIsAvailableLowStock(untracked, 3));
    EXPECT_FALSE(posIsAvailableOutOfStock(untracked, 3));
    EXPECT_EQ(posAvailableStock(untracked, 3), 0);
}
