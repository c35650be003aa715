// Reading products and categories from the service's answers, the unit table and the write
// bodies built from a product.
#include "core/utils/json_reader.h"
#include "core/utils/media_url_utils.h"
#include "features/products/data/models/product_analytics_model.h"
#include "features/products/data/models/product_model.h"
#include "features/products/data/models/product_units.h"
#include "features/products/data/models/product_write_body.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Malformed text parses to a null document, whose object() is empty, so a typo in a test literal
// shows up as missing keys and not as a parse error.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Keeps the order in which the form holds its fields, so comparing with an expected list checks
// order as well as presence.
QStringList fieldNames(const MultipartForm &form)
{
    QStringList names;
    for (const MultipartForm::Field &field : form.fields())
        names.append(field.name);
    return names;
}

QString fieldValue(const MultipartForm &form, const QString &name)
{
    for (const MultipartForm::Field &field : form.fields()) {
        if (field.name == name)
            return field.value;
    }
    // A marker instead of an empty string lets a test tell a field that was not sent from one sent
    // empty.
    return QStringLiteral("<absent>");
}

} // namespace

TEST(ProductModel, PriceStockAndCategoryComeFromTheFirstKeyPresent)
{
    struct Case
    {
        const char *json;
        double price;
        double stock;
        const char *categoryName;
    };
    // Presence of a key decides, not its value: a null basePrice gives 0 even with a price of "50"
    // beside it, and a null currentStock hides a stock of 9. The category name differs, since an
    // empty categoryName falls through to category.name. Text that is no number, or a bool, reads
    // as 0 without throwing.
    const Case cases[] = {
        {R"({"basePrice":null,"price":"50"})", 0, 0, ""},
        {R"({"price":"50","stock":"3.5"})", 50, 3.5, ""},
        {R"({"basePrice":"49.5","price":50,"currentStock":null,"stock":9})", 49.5, 0, ""},
        {R"({"quantity":2,"categoryName":"","category":{"name":"Dal"}})", 0, 2, "Dal"},
        {R"({"categoryName":"Rice","category":{"name":"Dal"}})", 0, 0, "Rice"},
        {R"({"price":"abc","stock":true})", 0, 0, ""},
    };
    for (const Case &c : cases) {
        const Product product = ProductModel::fromJson(objectOf(c.json));
        // Exact comparison of doubles works here because 49.5 and 3.5 have exact binary forms.
        EXPECT_EQ(product.price, c.price) << c.json;
        EXPECT_EQ(product.currentStock, c.stock) << c.json;
        EXPECT_EQ(product.categoryName, QString::fromUtf8(c.categoryName)) << c.json;
    }
}

TEST(ProductModel, ImagesComeFromImageUrlOrTheImagesList)
{
    // The expected addresses pass through resolveMediaUrl too, so the test compares with whatever
    // that helper builds and does not fix a host.
    const QString a = MediaUrlUtils::resolveMediaUrl(QStringLiteral("/p/a.png"));
    const QString b = MediaUrlUtils::resolveMediaUrl(QStringLiteral("b.png"));
    // The empty entry is skipped, and an object entry gives its address under path or url. With no
    // imageUrl key, the first usable entry, a, becomes the main image.
    Product product =
        ProductModel::fromJson(objectOf(R"({"images":["",{"path":"/p/a.png"},{"url":"b.png"}]})"));
    EXPECT_EQ(product.imageUrl, a);
    EXPECT_EQ(product.imageUrls, (QStringList{a, b}));

    // An imageUrl that is present but empty leaves the main image unset and is not filled from the
    // list. displayImages() still returns the list, so the screen has a picture to show.
    product = ProductModel::fromJson(objectOf(R"({"imageUrl":"","images":["b.png"]})"));
    EXPECT_FALSE(product.imageUrl);
    EXPECT_EQ(product.imageUrls, QStringList{b});
    EXPECT_EQ(product.displayImages(), QStringList{b});

    // The opposite direction: with no images list, the list is built from the single main image.
    product = ProductModel::fromJson(objectOf(R"({"imageUrl":"https://cdn.example/x.jpg"})"));
    EXPECT_EQ(product.imageUrls, QStringList{QStringLiteral("https://cdn.example/x.jpg")});
    EXPECT_TRUE(ProductModel::fromJson(QJsonObject()).displayImages().isEmpty());
}

TEST(ProductModel, DefaultsOptionalValuesAndWrongKinds)
{
    // The numeric id becomes the text "7" and the count "12" becomes 12. Optional values that
    // cannot be read, "x" and "not a date", end up unset and do not fail the product.
    const Product product = ProductModel::fromJson(objectOf(
        R"({"id":7,"totalSold":"12","lastPurchasedQuantity":"x","lastSoldDate":"not a date"})"));
    EXPECT_EQ(product.id, QStringLiteral("7"));
    EXPECT_EQ(product.unit, QStringLiteral("pcs"));
    EXPECT_EQ(product.totalSold, 12);
    EXPECT_FALSE(product.lastPurchasedQuantity);
    EXPECT_FALSE(product.lastSoldDate);
    // A missing manageInventory counts as true, so stock tracking is off for a product whose
    // answer says false outright.
    EXPECT_TRUE(product.manageInventory);
    EXPECT_FALSE(ProductModel::fromJson(objectOf(R"({"manageInventory":false})")).manageInventory);
    // Text for a whole number must be written as one: "12" above gives 12, but "12.0" falls back
    // to 0.
    EXPECT_EQ(ProductModel::fromJson(objectOf(R"({"totalSold":"12.0"})")).totalSold, 0);
    // A bool or a list of the wrong kind throws, unlike the unreadable number texts above, which
    // fall back quietly.
    EXPECT_THROW(ProductModel::fromJson(objectOf(R"({"manageInventory":"yes"})")), JsonTypeError);
    EXPECT_THROW(ProductModel::fromJson(objectOf(R"({"weeklySalesTrend":3})")), JsonTypeError);
}

// A price, GST rate, stock or low-stock level the catalogue does not take is no figure to sell
// at: the product does not read, rather than a cart showing "₹inf" or a tile a stock of
// "9223372036854775807".
TEST(ProductModel, AFigureBeyondTheCataloguesBoundsDoesNotRead)
{
    // Several rows sit just past a limit: 10000000.01 for price, 100.5 for gstRate and 1e9 for
    // quantity. The text "1e308" shows that a figure sent as a string is held to the same bound as
    // a number.
    const char *beyond[] = {
        R"({"price": 1e308})",          R"({"price": -1e308})",  R"({"basePrice": "1e308"})",
        R"({"price": 10000000.01})",    R"({"price": -1})",      R"({"gstRate": 1e308})",
        R"({"gstRate": -1e308})",       R"({"gstRate": 100.5})", R"({"currentStock": 1e308})",
        R"({"stock": -1e308})",         R"({"quantity": 1e9})",  R"({"lowStockThreshold": 1e308})",
        R"({"lowStockThreshold": -1})",
    };
    for (const char *json : beyond)
        EXPECT_THROW(ProductModel::fromJson(objectOf(json)), JsonTypeError) << json;

    // The upper limits are inclusive: 10000000 for price, 100 for gstRate and 999999999 for stock
    // and threshold still read.
    const Product largest = ProductModel::fromJson(objectOf(
        R"({"price": 10000000, "gstRate": 100, "currentStock": 999999999,
            "lowStockThreshold": 999999999})"));
    EXPECT_EQ(largest.price, 10'000'000);
    EXPECT_EQ(largest.gstRate, 100);
    EXPECT_EQ(largest.currentStock, 999'999'999);
    EXPECT_EQ(largest.lowStockThreshold, 999'999'999);
    // An oversold product's stock stays below 0.
    EXPECT_EQ(ProductModel::fromJson(objectOf(R"({"currentStock": -3})")).currentStock, -3);
}

TEST(ProductModel, WriterKeepsFieldOrderAndOnlyTheMainImageReadsBack)
{
    Product product{.id = QStringLiteral("1"), .name = QStringLiteral("Dal")};
    product.imageUrls = {QStringLiteral("https://x/a.png"), QStringLiteral("https://x/b.png")};
    product.imageUrl = QStringLiteral("https://x/a.png");
    // OrderedJson is checked directly because QJsonObject sorts its keys, so the writer's order
    // could not be seen after conversion.
    const OrderedJson json = ProductModel::toJson(product);
    QStringList keys;
    for (const OrderedJson::Member &member : json.members())
        keys.append(member.key);
    // Pins the number of written fields, so adding or dropping one in toJson fails here until this
    // count is changed too.
    EXPECT_EQ(keys.size(), 22);
    EXPECT_EQ(keys.first(), QStringLiteral("id"));
    EXPECT_EQ(keys.last(), QStringLiteral("barcode"));
    const Product back = ProductModel::fromJson(json.toJsonValue().toObject());
    // Two images went in and one comes back, so a product saved through toJson and read again
    // loses its other pictures.
    EXPECT_EQ(back.imageUrls, QStringList{QStringLiteral("https://x/a.png")});
}

TEST(ProductPageModel, PagingFromMetaOrTheReshapedForm)
{
    // Page 2 of 3 has a successor, so the cursor is the next page number as text, "3". The total
    // of 45 comes from meta and not from the two rows.
    PaginatedProducts page = ProductPageModel::fromJson(
        objectOf(R"({"data":[{"id":1},{"id":2}],"meta":{"total":45,"page":2,"totalPages":3}})"));
    EXPECT_TRUE(page.hasMore);
    EXPECT_EQ(page.nextCursor, QStringLiteral("3"));
    EXPECT_EQ(page.totalCount, 45);
    // Page 3 of 3 is the last, so no cursor is set. With no total in meta, the count falls back to
    // the rows received, here 1.
    page = ProductPageModel::fromJson(
        objectOf(R"({"data":[{"id":1}],"meta":{"page":3,"totalPages":3}})"));
    EXPECT_FALSE(page.hasMore);
    EXPECT_FALSE(page.nextCursor);
    EXPECT_EQ(page.totalCount, 1);
    // The reshaped form states hasMore, nextCursor and totalCount itself, so they are taken as
    // given: 9 is kept although one row came.
    page = ProductPageModel::fromJson(
        objectOf(R"({"products":[{"id":1}],"hasMore":true,"nextCursor":"2","totalCount":9})"));
    EXPECT_EQ(page.nextCursor, QStringLiteral("2"));
    EXPECT_EQ(page.totalCount, 9);

    // These cover data that is no list, a row that is no object, a page number sent as text and a
    // meta that is no object. They throw, so a broken answer cannot pass for an empty page.
    for (const char *malformed : {R"({"data":{"id":1}})", R"({"data":[7]})",
                                  R"({"data":[],"meta":{"page":"2"}})", R"({"data":[],"meta":[]})"})
        EXPECT_THROW(ProductPageModel::fromJson(objectOf(malformed)), JsonTypeError) << malformed;
    EXPECT_THROW(ProductPageModel::fromJson(QJsonValue(QStringLiteral("<html>"))), JsonTypeError);
}

TEST(ProductAnalyticsModel, ReadsPeriodsAtTopLevelOrUnderDataAndFailsWithoutOne)
{
    // Here a null totalRevenue does fall through to revenueGenerated, giving 1500, unlike a
    // product's price, where a null first key ends the search.
    const char *periods = R"("daily":{"metrics":{"totalRevenue":null,"revenueGenerated":1500,
        "orderCount":"12","averageSales":"x"},"chart":[{"value":"7.5"}]},
        "weekly":{"metrics":{"orderCount":12.5,"averageSales":0}},
        "monthly":{"metrics":{},"chart":null})";
    // The same periods are read bare and wrapped in data, and both must give identical results.
    for (const QString &json :
         {QStringLiteral("{%1}").arg(QString::fromUtf8(periods)),
          QStringLiteral(R"({"data":{%1}})").arg(QString::fromUtf8(periods))}) {
        const ProductAnalytics analytics =
            ProductAnalyticsModel::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
        EXPECT_EQ(analytics.daily.metrics.totalRevenue, 1500);
        EXPECT_EQ(analytics.daily.metrics.orderCount, 12);
        // An unreadable average is unset, while the weekly 0 below stays a real 0.0. The
        // difference decides whether there is an average to show.
        EXPECT_FALSE(analytics.daily.metrics.averageSales);
        // A chart point without a label is kept with an empty one, and its value may be text:
        // "7.5" reads as 7.5.
        EXPECT_EQ(analytics.daily.chart, (QList<ProductChartPoint>{{QString(), 7.5}}));
        // An order count of 12.5 is not whole, so it reads as 0 and is not cut to 12.
        EXPECT_EQ(analytics.weekly.metrics.orderCount, 0);
        EXPECT_EQ(analytics.weekly.metrics.averageSales, 0.0);
        EXPECT_TRUE(analytics.monthly.chart.isEmpty());
    }
    // A period that is missing, or that lacks its metrics as daily does in the second case,
    // throws. An empty metrics object is enough to pass.
    EXPECT_THROW(ProductAnalyticsModel::fromJson(objectOf(R"({"daily":{"metrics":{}}})")),
                 JsonTypeError);
    EXPECT_THROW(ProductAnalyticsModel::fromJson(
                     objectOf(R"({"daily":{},"weekly":{"metrics":{}},"monthly":{"metrics":{}}})")),
                 JsonTypeError);
}

TEST(ProductUnits, EverySpellingMapsToTheServiceAndBackToTheForm)
{
    struct Case
    {
        const char *unit;
        const char *server;
        // How many of the entered unit make one service unit: 1000 for grams, since the service
        // counts in KG.
        double perServerUnit;
        const char *form;
    };
    // Letter case does not matter. An unknown unit such as "bottle" goes out as OTHER but keeps
    // its own name in the form, while an empty one shows as "other".
    const Case cases[] = {
        {"Kg", "KG", 1, "kg"},          {"KILOGRAM", "KG", 1, "kg"},
        {"g", "KG", 1000, "g"},         {"Grams", "KG", 1000, "g"},
        {"Litre", "LITER", 1, "liter"}, {"bottle", "OTHER", 1, "bottle"},
        {"", "OTHER", 1, "other"},      {"PIECE", "PIECE", 1, "pcs"},
        {"pkt", "PACK", 1, "pack"},     {"DOZEN", "DOZEN", 1, "dozen"},
        {"BOX", "BOX", 1, "box"},
    };
    for (const Case &c : cases) {
        const ProductUnits::ServerUnit unit = ProductUnits::toServer(QString::fromUtf8(c.unit));
        EXPECT_EQ(unit.name, QString::fromUtf8(c.server)) << c.unit;
        EXPECT_EQ(unit.perServerUnit, c.perServerUnit) << c.unit;
        EXPECT_EQ(ProductUnits::formUnit(QString::fromUtf8(c.unit)), QString::fromUtf8(c.form))
            << c.unit;
    }
}

TEST(ProductWriteBody, CreateSendsStockAsEnteredAndGramsAsKilograms)
{
    // A price per gram is multiplied by 1000 and quantities are divided by it: 0.5 becomes 500 per
    // KG, stock 250 becomes 0.25 and the threshold 50 becomes 0.05. Mixing up the two directions
    // would be wrong by a factor of a million.
    const Product grams{.id = QStringLiteral("local-1"),
                        .name = QStringLiteral("Saffron"),
                        .price = 0.5,
                        .currentStock = 250,
                        .unit = QStringLiteral("g"),
                        .lowStockThreshold = 50};
    // forCreate returns a variant, and std::get throws if it holds another kind of body, so this
    // line also checks that a product without pictures goes as JSON.
    const auto json = std::get<OrderedJson>(ProductWriteBody::forCreate(grams));
    EXPECT_EQ(json.find(QStringLiteral("unit"))->toString(), QStringLiteral("KG"));
    EXPECT_EQ(json.find(QStringLiteral("basePrice"))->toJsonValue().toDouble(), 500);
    EXPECT_EQ(json.find(QStringLiteral("initialStock"))->toJsonValue().toDouble(), 0.25);
    EXPECT_EQ(json.find(QStringLiteral("lowStockThreshold"))->toJsonValue().toDouble(), 0.05);
    // find gives a null pointer for a key that was not written, so an unset category is left out
    // altogether and not sent as null.
    EXPECT_EQ(json.find(QStringLiteral("categoryId")), nullptr);
    EXPECT_EQ(json.find(QStringLiteral("price")), nullptr);
    EXPECT_EQ(json.members().back().key, QStringLiteral("initialStock"));

    // Fractions must go out unrounded, and a stock of 0 is still sent.
    for (const double stock : {0.0, 2.75, 7.9}) {
        const auto body = std::get<OrderedJson>(ProductWriteBody::forCreate(Product{
            .name = QStringLiteral("Rice"), .currentStock = stock, .unit = QStringLiteral("kg")}));
        EXPECT_EQ(body.find(QStringLiteral("initialStock"))->toJsonValue().toDouble(), stock);
    }
    // A whole number keeps a decimal part in form text, which the basePrice and gstRate checks in
    // the update test rely on.
    EXPECT_EQ(ProductWriteBody::formReal(120), QStringLiteral("120.0"));
    EXPECT_EQ(ProductWriteBody::formReal(2.75), QStringLiteral("2.75"));
}

TEST(ProductWriteBody, UpdateSendsStockAndGstOnlyWhenChangedAndNamesRemovedImages)
{
    Product opened{.id = QStringLiteral("5"),
                   .name = QStringLiteral("Tea"),
                   .sku = QStringLiteral("T1"),
                   .price = 120,
                   .currentStock = 10,
                   .unit = QStringLiteral("PIECE"),
                   .gstRate = 5};
    opened.imageUrls = {QStringLiteral("https://x/uploads/a.png")};
    Product edited = opened;
    edited.name = QStringLiteral("Assam Tea");

    // The edited product comes first and the one originally opened second. Only the name differs,
    // so stock, GST rate and images are absent, while the other fields are sent though unchanged.
    MultipartForm form = ProductWriteBody::forUpdate(edited, opened);
    EXPECT_EQ(fieldNames(form),
              (QStringList{QStringLiteral("name"), QStringLiteral("sku"),
                           QStringLiteral("basePrice"), QStringLiteral("unit"),
                           QStringLiteral("lowStockThreshold"), QStringLiteral("description"),
                           QStringLiteral("manageInventory"), QStringLiteral("barcode")}));
    EXPECT_EQ(fieldValue(form, QStringLiteral("unit")), QStringLiteral("PIECE"));
    EXPECT_EQ(fieldValue(form, QStringLiteral("basePrice")), QStringLiteral("120.0"));

    // Three differences from the opened product: stock from 10 to 12.5, GST from 5 to 12, and its
    // one image removed.
    edited.currentStock = 12.5;
    edited.gstRate = 12;
    edited.imageUrls.clear();
    form = ProductWriteBody::forUpdate(edited, opened);
    EXPECT_EQ(fieldValue(form, QStringLiteral("currentStock")), QStringLiteral("12.5"));
    EXPECT_EQ(fieldValue(form, QStringLiteral("gstRate")), QStringLiteral("12.0"));
    // The field lists the images that stay, so removing the last one must send an empty list.
    // Leaving the field out, as in the first update, means the images did not change.
    EXPECT_EQ(fieldValue(form, QStringLiteral("keepImageUrls")), QStringLiteral("[]"));
    EXPECT_TRUE(form.files().isEmpty());
}

TEST(ProductWriteBody, CategoryPictureIsUploadedOnlyWhenItIsAnExistingLocalFile)
{
    // A web address and a path with no file behind it both stay in a JSON body, with the text
    // passed on unchanged.
    for (const QString &image :
         {QStringLiteral("https://x/c.png"), QStringLiteral("/no/such/file.png")}) {
        const auto json = std::get<OrderedJson>(
            ProductWriteBody::forCategory({QString(), QStringLiteral("Tea"), image}));
        EXPECT_EQ(json.find(QStringLiteral("image"))->toString(), image);
    }
    const auto none = std::get<OrderedJson>(
        ProductWriteBody::forCategory({QString(), QStringLiteral("Tea"), std::nullopt}));
    // With no picture the key is still written, holding null, in contrast to categoryId in the
    // create body, which is left out.
    EXPECT_TRUE(none.find(QStringLiteral("image"))->isNull());
}
