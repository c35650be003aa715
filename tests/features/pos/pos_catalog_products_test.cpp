// The sale catalogue's product storage: pages shared between copies, selections by position,
// and the grid rows cut from them.
#include "features/pos/presentation/cubits/pos_catalog_products.h"
#include "features/pos/presentation/screen/pos_sale_rows.h"

#include <gtest/gtest.h>

namespace {

// The id doubles as the name and all else keeps its default, so these tests can follow products by
// id alone.
QList<Product> named(std::initializer_list<const char *> ids)
{
    QList<Product> products;
    for (const char *id : ids)
        products.append(Product{.id = QString::fromUtf8(id), .name = QString::fromUtf8(id)});
    return products;
}

template <typename Products> QStringList idsIn(const Products &products)
{
    QStringList ids;
    for (const PosCatalogProduct &product : products)
        ids.append(product.id);
    return ids;
}

// Each list is appended separately, so the caller decides how the products are split into pages.
// Two catalogues built here hold equal products but never share their pages.
PosCatalogProducts catalogue(std::initializer_list<QList<Product>> pages)
{
    PosCatalogProducts products;
    for (const QList<Product> &page : pages)
        products.append(page);
    return products;
}

} // namespace

TEST(PosCatalogProducts, PagesReadAsOneListAndCopiesShareThem)
{
    // The empty page in the middle must not shift positions: position 2 is "c", the first product
    // after it.
    PosCatalogProducts products = catalogue({named({"a", "b"}), {}, named({"c", "d", "e"})});
    // Copied before the append, so the copy must go on ending at "e" while the original grows to
    // "f".
    const PosCatalogProducts before = products;
    products.append(named({"f"}));

    EXPECT_EQ(products.size(), 6);
    EXPECT_EQ(idsIn(products), (QStringList{"a", "b", "c", "d", "e", "f"}));
    // Reading by position and iterating are two ways through the pages, and they must agree across
    // the page borders.
    QStringList byPosition;
    for (qsizetype position = 0; position < products.size(); ++position)
        byPosition.append(products.at(position).id);
    EXPECT_EQ(byPosition, idsIn(products));

    EXPECT_EQ(idsIn(before), (QStringList{"a", "b", "c", "d", "e"}));
    // The same address, not just an equal product: the copy and the grown catalogue keep one "d"
    // between them.
    EXPECT_EQ(&before.at(3), &products.at(3));
    // A catalogue extends another when it goes on from that one's own pages. Everything extends
    // the empty catalogue, and a shorter one never extends a longer one.
    EXPECT_TRUE(products.extends(before));
    EXPECT_TRUE(products.extends(PosCatalogProducts()));
    EXPECT_FALSE(before.extends(products));

    // The same five products on a single page of its own: equal by content, but not extended,
    // because equality looks at the products and extends() at where they are stored.
    const PosCatalogProducts equalButApart = catalogue({named({"a", "b", "c", "d", "e"})});
    EXPECT_EQ(equalButApart, before);
    EXPECT_FALSE(equalButApart.extends(before));
    EXPECT_NE(equalButApart, products);
    EXPECT_TRUE(PosCatalogProducts().isEmpty());
    EXPECT_EQ(PosCatalogProducts().begin(), PosCatalogProducts().end());
}

TEST(PosCatalogProduct, GivesBackTheProductItWasMadeFrom)
{
    const QDateTime sold(QDate(2026, 3, 1), QTime(10, 30), Qt::UTC);
    // The description is there but empty and the last purchased quantity is there but 0. Both must
    // come back as present, not as missing. The image list holds just the main image.
    const Product listed{.id = "7",
                         .name = "Toor Dal",
                         .sku = "TD-1",
                         .categoryId = "dal",
                         .categoryName = "Dal",
                         .price = 120.5,
                         .currentStock = 12.25,
                         .unit = "KG",
                         .imageUrl = "https://media.example/dal.png",
                         .imageUrls = {"https://media.example/dal.png"},
                         .lowStockThreshold = 5,
                         .description = "",
                         .gstRate = 5,
                         .totalSold = 40,
                         .revenueGenerated = 4820,
                         .lastSoldDate = sold,
                         .lastPurchasedQuantity = 0,
                         .manageInventory = false,
                         .barcode = "8901"};
    // Adds a second image and both trends. The monthly trend is present with no values, which must
    // stay apart from having no trend.
    Product withExtras = listed;
    withExtras.imageUrls.append("https://media.example/dal-2.png");
    withExtras.weeklySalesTrend = QList<double>{1, 2};
    withExtras.monthlySalesTrend = QList<double>{};
    Product emptyImage;
    emptyImage.imageUrl = "";
    // Each value a listed product seldom has, alone: none may be lost when it is the only one.
    QList<Product> rarelyAlone = {
        {.id = "description", .description = "Loose"},
        {.id = "sold", .lastSoldDate = sold},
        {.id = "sold at no readable time", .lastSoldDate = QDateTime()},
        {.id = "purchased", .lastPurchasedDate = sold},
        {.id = "quantity", .lastPurchasedQuantity = 2.5},
        {.id = "weekly", .weeklySalesTrend = QList<double>{3}},
        {.id = "monthly", .monthlySalesTrend = QList<double>{}},
        {.id = "images", .imageUrls = {"https://media.example/other.png"}},
        {.id = "sales", .totalSold = 3, .revenueGenerated = 90},
    };
    // Barcodes kept as numbers and as texts: each reads back as the text it came as.
    const char *barcodes[] = {"0",
                              "7",
                              "8901725",
                              "0890",
                              "00",
                              "-5",
                              "+5",
                              "8901 725",
                              "ab12",
                              "123456789012345678",
                              "1234567890123456789"};
    for (const char *code : barcodes)
        rarelyAlone.append(Product{.id = code, .barcode = code});
    // Product{} stands for the case in which every optional value is missing.
    QList<Product> cases{listed, withExtras, emptyImage, Product{}};
    cases.append(rarelyAlone);
    // Every optional value there, empty or not, and every one missing; images beyond the main
    // one and trends, which a listed product never has.
    for (const Product &product : cases) {
        SCOPED_TRACE(product.id.toStdString() + " " + product.imageUrls.join(',').toStdString());
        const PosCatalogProduct kept(product);
        EXPECT_EQ(kept.product(), product);
        EXPECT_EQ(kept.imageUrl(), product.imageUrl);
        EXPECT_EQ(kept.barcode(), product.barcode);
        // Two objects made separately from one product are equal, so comparing cannot depend on
        // shared storage.
        EXPECT_EQ(kept, PosCatalogProduct(product));
    }
    EXPECT_NE(PosCatalogProduct(listed), PosCatalogProduct(withExtras));
    // Only the description changes, from empty to missing; the name stays as it was. That alone
    // must make the two products unequal.
    Product renamed = listed;
    renamed.description = std::nullopt;
    EXPECT_NE(PosCatalogProduct(listed), PosCatalogProduct(renamed));
    // Each of these differs from the bare product in little more than one rare value or the
    // barcode. If storing dropped it, or comparing passed over it, the two sides would come out
    // equal.
    for (const Product &product : rarelyAlone) {
        SCOPED_TRACE(product.id.toStdString());
        EXPECT_NE(PosCatalogProduct(product), PosCatalogProduct(Product{.id = product.id}));
    }
}

// Products of the same category and unit share one record of them: each product still reads
// its own, where only the unit, the category's name or its id differs, page after page.
TEST(PosCatalogProducts, KeepsEachProductsCategoryAndUnit)
{
    const auto product = [](const char *id, const char *categoryId, const char *categoryName,
                            const char *unit) {
        return Product{.id = id,
                       .name = id,
                       .categoryId = categoryId,
                       .categoryName = categoryName,
                       .unit = unit};
    };
    // Against product 1, product 2 differs only in the unit, 3 only in the category name and 4
    // only in the category id. A shared record looked up by fewer than all three would give one of
    // them another's texts.
    const QList<Product> first{product("1", "10", "Dal", "KG"), product("2", "10", "Dal", "PIECE"),
                               product("3", "10", "Dals", "KG"), product("4", "11", "Dal", "KG")};
    // 5 repeats the texts of 2 and 8 those of 1, now on a later page. 6 has none of them, and 7
    // has a category name without an id.
    const QList<Product> second{product("5", "10", "Dal", "PIECE"), product("6", "", "", ""),
                                product("7", "", "Dal", "KG"), product("8", "10", "Dal", "KG")};
    const PosCatalogProducts before = catalogue({first});
    const PosCatalogProducts after = catalogue({first, second});
    const QList<Product> all = first + second;
    ASSERT_EQ(after.size(), all.size());
    for (qsizetype position = 0; position < after.size(); ++position) {
        SCOPED_TRACE(position);
        const PosCatalogProduct &kept = after.at(position);
        EXPECT_EQ(kept.product(), all.at(position));
        EXPECT_EQ(kept.categoryId(), all.at(position).categoryId);
        EXPECT_EQ(kept.categoryName(), all.at(position).categoryName);
        EXPECT_EQ(kept.unit(), all.at(position).unit);
    }
    for (qsizetype position = 0; position < before.size(); ++position)
        EXPECT_EQ(before.at(position).product(), first.at(position));
    // A default-made product has had no category or unit given to it, and asking for its unit must
    // still work.
    EXPECT_EQ(PosCatalogProduct().unit(), QString());
}

TEST(PosCatalogProduct, MatchesItsBarcodeAlone)
{
    // Codes compare as whole texts, ignoring case: "ab12" answers to "AB12". "08901725" fails
    // against "8901725" although the numbers are equal, and so do a shortened code and a trailing
    // space. A product without a barcode does not match even an empty code.
    const struct
    {
        std::optional<QString> barcode;
        QString code;
        bool matches;
    } cases[] = {
        {"8901725", "8901725", true},
        {"8901725", "08901725", false},
        {"8901725", "890172", false},
        {"8901725", "8901725 ", false},
        {"0890", "0890", true},
        {"0890", "890", false},
        {"ab12", "AB12", true},
        {"ab12", "ab1", false},
        {"0", "0", true},
        {"0", "00", false},
        {std::nullopt, "", false},
        {std::nullopt, "0", false},
        {"", "0", false},
        {"123456789012345678", "123456789012345678", true},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.barcode.value_or("none").toStdString() + " / " + each.code.toStdString());
        EXPECT_EQ(PosCatalogProduct(Product{.barcode = each.barcode}).matchesBarcode(each.code),
                  each.matches);
    }
}

TEST(PosProductSelection, PicksByPositionAndCutsParts)
{
    // Positions count through the pages: a, b, c are 0 to 2, d and e are 3 and 4, f and g are 5
    // and 6. Picking 6, 0, 3, 4, 1 therefore gives g, a, d, e, b.
    const PosCatalogProducts products =
        catalogue({named({"a", "b", "c"}), named({"d", "e"}), named({"f", "g"})});
    const PosProductSelection picked(products, {6, 0, 3, 4, 1});
    EXPECT_EQ(idsIn(picked), (QStringList{"g", "a", "d", "e", "b"}));
    // The third pick is the catalogue's own product at position 3, not a copy of it.
    EXPECT_EQ(&picked.at(2), &products.at(3));

    // A part is clipped to the selection: from 3, a count of 99 gives the two that are left, and a
    // start at or past the end gives none. A start of -1 counts as 0 and still takes the full two.
    const struct
    {
        qsizetype first, count;
        QStringList ids;
    } parts[] = {{0, 2, {"g", "a"}}, {2, 2, {"d", "e"}}, {4, 2, {"b"}},       {3, 99, {"e", "b"}},
                 {5, 1, {}},         {9, 1, {}},         {-1, 2, {"g", "a"}}, {1, 0, {}}};
    for (const auto &part : parts) {
        SCOPED_TRACE(testing::Message() << part.first << "+" << part.count);
        const PosProductSelection cut = picked.mid(part.first, part.count);
        EXPECT_EQ(idsIn(cut), part.ids);
        EXPECT_EQ(cut.size(), part.ids.size());
    }
    // The first cut is a, d, e. The second asks for five from its position 1 and must stop at e,
    // the end of that cut, not run on to b in the full selection.
    EXPECT_EQ(idsIn(picked.mid(1, 3).mid(1, 5)), (QStringList{"d", "e"}));

    // Equal by the products they hold, wherever those are kept.
    const PosCatalogProducts copied = catalogue({named({"g", "d", "x"})});
    EXPECT_EQ(picked.mid(2, 1), PosProductSelection(copied, {1}));
    EXPECT_EQ(picked.mid(0, 1), PosProductSelection(copied, {0}));
    // "g", "a" against "g", "x": the same length and the same first product are not enough.
    EXPECT_NE(picked.mid(0, 2), PosProductSelection(copied, {0, 2}));
    EXPECT_EQ(PosProductSelection(), picked.mid(5, 0));
}

TEST(PosGridRows, HeadingsThenRowsOfColumnsPerSectionInCategoryOrder)
{
    const PosCatalogProducts products =
        catalogue({named({"p1", "p2", "p3"}), named({"p4", "p5", "p6", "p7"})});
    // "none" has no products and must get no heading. The order of this list decides the order of
    // the sections, as a hash has no order to rely on.
    const QList<ProductCategory> categories{{.id = "dal", .name = "Dal"},
                                            {.id = "none", .name = "Empty"},
                                            {.id = "tea", .name = "Tea"}};
    const QHash<QString, PosProductSelection> byCategory{
        {"tea", PosProductSelection(products, {1})},
        {"dal", PosProductSelection(products, {0, 2, 3, 5, 6})}};
    // Position 4 is p5, the first but one on the second page.
    const PosProductSelection uncategorized(products, {4});

    QStringList shape;
    // With two columns the five Dal products make rows of 2, 2 and 1. Row numbers start at 0 again
    // in each section, and the uncategorized section comes last with an empty category id and
    // title.
    for (const PosGridRow &row : posGridRows(categories, byCategory, uncategorized, 2)) {
        shape.append(row.isHeader ? QStringLiteral("%1 %2 %3").arg(row.id, row.title).arg(row.count)
                                  : row.id + QLatin1Char(' ') + idsIn(row.products).join(','));
    }
    EXPECT_EQ(shape, (QStringList{"h:dal Dal 5", "p:dal:0 p1,p3", "p:dal:1 p4,p6", "p:dal:2 p7",
                                  "h:tea Tea 1", "p:tea:0 p2", "h:  1", "p::0 p5"}));
}
