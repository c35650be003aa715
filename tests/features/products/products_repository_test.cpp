// The products repository against the in-process stand-in service: what each operation sends,
// what the stand-in keeps, and how refused and malformed answers come back.
#include "catalogue/catalogue_stock.h"
#include "catalogue/large_shop_seed.h"
#include "catalogue/multipart_body.h"
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/storage/shared_pref.h"
#include "core/sync/product_catalogue_changes.h"
#include "features/products/data/datasources/products_remote_data_source.h"
#include "features/products/data/local/category_cache.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"
#include "features/products/data/models/product_units.h"
#include "features/products/data/repositories/products_repository_impl.h"
#include "features/products/domain/entities/stock_level.h"
#include "platform/app_paths.h"
#include "platform/testing/settled_task.h"
#include "platform/testing/test_wait.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Kept at file level because a Qt message handler is a plain function pointer and can't carry
// captured state. The test that installs the handler empties the list first.
QStringList repositoryLogLines;
QtMessageHandler previousRepositoryLogHandler = nullptr;

// Records the text and then passes the message on, so captured lines still reach the usual output.
// The pointer stays null until qInstallMessageHandler has returned and its result is stored, and a
// message logged in that gap is recorded without being forwarded.
void captureRepositoryLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    repositoryLogLines.append(message);
    if (previousRepositoryLogHandler)
        previousRepositoryLogHandler(type, context, message);
}

// Runs the real repository and data source through the real network layer to a server inside the
// test process. A test starts signed in to shop 1, with shop 2 also in the session's list, and
// gets its own environment and data folder.
class ProductsRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDataDir = qgetenv("QUILLO_DATA_DIR");
        // Set before the environment is created, so that whatever looks up the data folder during
        // its construction already finds the temporary one.
        qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        repository = std::make_shared<ProductsRepositoryImpl>(
            std::make_shared<ProductsRemoteDataSource>(env->api(), env->session()));
    }
    void TearDown() override
    {
        // Released before the environment, because the data source inside it was built from the
        // environment's api and session.
        repository.reset();
        env.reset();
        qputenv("QUILLO_DATA_DIR", m_previousDataDir);
    }

    DevServer &server() { return env->server().server(); }
    DemoStore &store() { return env->server().store(); }

    // A PNG picture saved under a ".jpg" name.
    QString pictureFile(const QString &name)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = m_dataDir.filePath(name);
        // The explicit format overrides the one QImage would take from the suffix. "photo.jpg"
        // therefore holds PNG bytes, and an upload labelled by file name would carry the wrong
        // type.
        image.save(path, "PNG");
        return path;
    }

    // A body that does not parse as multipart becomes an empty form, so the caller's checks fail
    // on missing fields or files instead of reading an empty optional.
    static MultipartBody formOf(const DevRequest &request)
    {
        return MultipartBody::parse(request.header("Content-Type"), request.body)
            .value_or(MultipartBody());
    }

    // List reads and creates share a path such as "/products", so the method has to tell them
    // apart. The order of the log is kept, which lets callers take last() as the newest request;
    // that needs at least one match.
    QList<DevRequest> requestsWithMethod(const QString &path, const QByteArray &method) const
    {
        QList<DevRequest> found;
        for (const DevRequest &request : env->requestsTo(path)) {
            if (request.methodName == method)
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<ProductsRepositoryImpl> repository;

private:
    QTemporaryDir m_dataDir;
    QByteArray m_previousDataDir;
};

} // namespace

TEST_F(ProductsRepositoryTest, ListQueryKeysGoInOrderAndTheStandInFiltersAndPages)
{
    const ProductFilters lowStock{.categoryId = QStringLiteral("12"),
                                  .stockStatus = StockFilterStatus::lowStock,
                                  .sortBy = ProductSortBy::priceDesc};
    // Sets every filter together with a search and a cursor, so that the whole set of query keys
    // shows up in one request.
    settled(repository->getProducts(lowStock, 20, QStringLiteral("a+b & c"), QStringLiteral("3")));
    const DevRequest sent = env->requestsTo(QStringLiteral("/products")).last();
    QStringList keys;
    for (const auto &item : sent.query.queryItems())
        keys.append(item.first);
    // Compares the complete list, order included. It also shows that priceDesc adds no key of its
    // own when a stock filter is set.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("page"), QStringLiteral("limit"),
                                 QStringLiteral("categoryId"), QStringLiteral("filter"),
                                 QStringLiteral("shopId"), QStringLiteral("search")}));
    // The cursor is the page number as text, so "3" goes out as page=3. The search text holds
    // characters with a meaning in a query: an unescaped "&" would end the value after "a+b " and
    // start a new key.
    EXPECT_EQ(sent.queryValue(QStringLiteral("page")), QStringLiteral("3"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("filter")), QStringLiteral("low_stock"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("search")), QStringLiteral("a+b & c"));

    // Values that can't be used are left out or replaced: category "x" is not sent, the cursor "?"
    // falls back to page 1, and an empty search adds no key.
    settled(repository->getProducts({.categoryId = QStringLiteral("x")}, 50, QString(),
                                    QStringLiteral("?")));
    const DevRequest plain = env->requestsTo(QStringLiteral("/products")).last();
    EXPECT_EQ(plain.query.toString(), QStringLiteral("page=1&limit=50&shopId=1"));

    // Without a cursor the first page is read. The shop has more than 10 products, so hasMore is
    // set and the next cursor is "2", which a caller passes back as the last argument to go on.
    const auto page = settled(repository->getProducts({}, 10, QString()));
    ASSERT_TRUE(page.isRight()) << page.leftValue().message.toStdString();
    EXPECT_EQ(page.rightValue().products.size(), 10);
    EXPECT_TRUE(page.rightValue().hasMore);
    EXPECT_EQ(page.rightValue().nextCursor, QStringLiteral("2"));
    EXPECT_GT(page.rightValue().totalCount, 10);
    EXPECT_FALSE(page.rightValue().products.first().categoryName.isEmpty());

    const auto found = settled(repository->getProducts({}, 50, QStringLiteral("basmati")));
    ASSERT_TRUE(found.isRight());
    ASSERT_FALSE(found.rightValue().products.isEmpty());
    for (const Product &product : found.rightValue().products)
        EXPECT_TRUE(product.name.contains(QStringLiteral("Basmati"))) << product.name.toStdString();

    const auto outOfStock = settled(
        repository->getProducts({.stockStatus = StockFilterStatus::outOfStock}, 50, QString()));
    ASSERT_TRUE(outOfStock.isRight());
    for (const Product &product : outOfStock.rightValue().products)
        EXPECT_LE(product.currentStock, 0);

    const auto byPrice =
        settled(repository->getProducts({.sortBy = ProductSortBy::priceDesc}, 50, QString()));
    ASSERT_TRUE(byPrice.isRight());
    const QList<Product> &rows = byPrice.rightValue().products;
    // Starts at 1 so that a row can be compared with the one before it. Equal prices are allowed
    // next to each other.
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows.at(i - 1).price, rows.at(i).price);
}

TEST_F(ProductsRepositoryTest, MalformedListAnswersAreClearFailuresNeverAnEmptyList)
{
    struct Case
    {
        const char *body;
        int status;
    };
    // The bodies go wrong at different depths: no JSON at all, an object in place of the list,
    // text in manageInventory, and a word as the page number beside a valid empty list. These four
    // arrive with status 200, so the status alone does not give them away. Read leniently, the
    // fourth would look like a shop without products.
    const Case cases[] = {
        {"<html>502 Bad Gateway</html>", 200},
        {R"({"success":true,"data":{"id":1}})", 200},
        {R"({"success":true,"data":[{"id":1,"manageInventory":"yes"}]})", 200},
        {R"({"success":true,"data":[],"meta":{"page":"one"}})", 200},
        {"<html>502 Bad Gateway</html>", 502},
    };
    for (const Case &c : cases) {
        server().injectFault(QStringLiteral("/products"),
                             Fault{.status = c.status, .malformedBody = QByteArray(c.body)});
        const auto result = settled(repository->getProducts({}, 20, QString()));
        ASSERT_TRUE(result.isLeft()) << c.body;
        EXPECT_FALSE(result.leftValue().message.isEmpty()) << c.body;
    }
    // A refusal that carries its own text reaches the caller as a server failure with exactly that
    // text, not with a general message.
    server().injectFault(QStringLiteral("/products"),
                         Fault{.status = 500, .message = QStringLiteral("Database down")});
    const auto refused = settled(repository->getProducts({}, 20, QString()));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.leftValue(), Failure::server(QStringLiteral("Database down")));
}

TEST_F(ProductsRepositoryTest, SingleProductCallsEncodeIdsAndRefuseAnEmptyOne)
{
    const auto detail = settled(repository->getProductDetails(QStringLiteral("2")));
    ASSERT_TRUE(detail.isRight());
    EXPECT_EQ(detail.rightValue().name, QStringLiteral("Basmati Rice 1 kg"));
    EXPECT_EQ(
        env->requestsTo(QStringLiteral("/products/2")).last().queryValue(QStringLiteral("shopId")),
        QStringLiteral("1"));

    // The id has to stay one path segment. Sent raw, "a/b?c" would become the path "a/b" with the
    // query "c"; encoded, it is "a%2Fb%3Fc" and the service can answer that there is no such
    // product.
    const auto missing = settled(repository->getProductDetails(QStringLiteral("a/b?c")));
    ASSERT_TRUE(missing.isLeft());
    EXPECT_EQ(missing.leftValue(), Failure::server(QStringLiteral("Product not found")));
    EXPECT_EQ(env->requestsTo(QStringLiteral("/products/a%2Fb%3Fc")).size(), 1);

    // Clearing the log makes the emptiness check below cover just the three calls with an empty
    // id. They must fail before a request is sent, since such a path would name no product.
    server().clearRequestLog();
    EXPECT_TRUE(settled(repository->getProductDetails(QString())).isLeft());
    EXPECT_TRUE(settled(repository->deleteProduct(QString())).isLeft());
    EXPECT_TRUE(settled(repository->updateProductStock(QString(), 3, 0)).isLeft());
    EXPECT_TRUE(server().requestLog().isEmpty());

    // The barcode the service made shows in the open lists at once, printed or not.
    QSignalSpy catalogueChanges(&ProductCatalogueChanges::instance(),
                                &ProductCatalogueChanges::changed);
    const auto barcode = settled(repository->generateBarcode(QStringLiteral("1")));
    ASSERT_TRUE(barcode.isRight());
    EXPECT_EQ(barcode.rightValue().barcode.value_or(QString()).size(), 13);
    EXPECT_EQ(catalogueChanges.count(), 1);

    const auto summary = settled(repository->getProductSummary());
    ASSERT_TRUE(summary.isRight());
    ASSERT_TRUE(summary.rightValue());
    EXPECT_GT(summary.rightValue()->totalProducts, 0);
    // A failed summary is not passed on as a failure: the result is still right but holds an empty
    // optional. Callers therefore have two levels to check, first the result and then the value
    // inside.
    server().injectFault(QStringLiteral("/products/stats"), Fault{.status = 500});
    const auto noSummary = settled(repository->getProductSummary());
    ASSERT_TRUE(noSummary.isRight());
    EXPECT_FALSE(noSummary.rightValue());

    const auto analytics = settled(repository->getProductAnalytics(QStringLiteral("3")));
    ASSERT_TRUE(analytics.isRight());
    EXPECT_EQ(analytics.rightValue().daily.chart.size(), 7);
    // Analytics differ from the summary here: the same kind of fault comes back as a left value,
    // with the localized analytics text as its message.
    server().injectFault(QStringLiteral("/products/3/analytics"), Fault{.status = 503});
    EXPECT_EQ(settled(repository->getProductAnalytics(QStringLiteral("3"))).leftValue().message,
              AppLocalizations::tr(QStringLiteral("error_loading_product_analytics")));

    ASSERT_TRUE(settled(repository->deleteProduct(QStringLiteral("3"))).isRight());
    EXPECT_FALSE(store().get(QStringLiteral("products"), QStringLiteral("3")));
    // The second delete of the same id is sent as well and returns the service's refusal, so a
    // repeated delete is reported and not counted as done.
    EXPECT_EQ(settled(repository->deleteProduct(QStringLiteral("3"))).leftValue(),
              Failure::server(QStringLiteral("Product not found")));
}

TEST_F(ProductsRepositoryTest, ReadsWithoutAVerdictShowTheOfflineOrServiceTextNeverNotFound)
{
    const QString offline = AppLocalizations::tr(QStringLiteral("error_network"));
    const QString serviceFault = AppLocalizations::tr(QStringLiteral("error_server"));
    // Both readers take leftValue() without a check, so they fit only cases in which the read
    // fails. They return just the message, which lets one loop handle details and analytics.
    const auto details = [&] {
        return settled(repository->getProductDetails(QStringLiteral("3"))).leftValue().message;
    };
    const auto analytics = [&] {
        return settled(repository->getProductAnalytics(QStringLiteral("3"))).leftValue().message;
    };
    struct Case
    {
        const char *name;
        QString path;
        Fault fault;
        std::function<QString()> read;
        QString expected;
    };
    // The dropped connections are injected twice, so a read that is tried once more gets no answer
    // either. An HTML page gives the general service text whether it comes with 502 or as a
    // success, because it holds no verdict on the product. "Product not found" is expected only
    // where the service itself said it.
    const Case cases[] = {
        {"details, no answer", "/products/3", Fault{.dropConnection = true, .times = 2}, details,
         offline},
        {"details, HTML error page", "/products/3",
         Fault{.status = 502, .malformedBody = "<html>502 Bad Gateway</html>"}, details,
         serviceFault},
        {"details, HTML page as a success", "/products/3",
         Fault{.malformedBody = "<html>Sign in to the Wi-Fi</html>"}, details, serviceFault},
        {"details, the service's own text", "/products/3",
         Fault{.status = 404, .message = QStringLiteral("Product not found")}, details,
         QStringLiteral("Product not found")},
        {"analytics, no answer", "/products/3/analytics", Fault{.dropConnection = true, .times = 2},
         analytics, offline},
        {"analytics, service fault", "/products/3/analytics", Fault{.status = 500}, analytics,
         AppLocalizations::tr(QStringLiteral("error_loading_product_analytics"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows use the same path and a fault can be set for two requests, so one left over
        // from the previous row could otherwise answer this row's read.
        server().clearFaults();
        server().injectFault(c.path, c.fault);
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(ProductsRepositoryTest, CreateWithoutPicturesSendsJsonWithStockAsEntered)
{
    // Entered in grams but sent in kilograms. The price of 0.5 per gram becomes 0.5 × 1000 = 500
    // per kilogram and the stock of 250 g becomes 250 / 1000 = 0.25, so stock times price is 125
    // both before and after.
    const Product grams{.id = QStringLiteral("local-1"),
                        .name = QStringLiteral("Kesar"),
                        .categoryId = QStringLiteral("1"),
                        .price = 0.5,
                        .currentStock = 250,
                        .unit = QStringLiteral("g"),
                        .lowStockThreshold = 20,
                        .gstRate = 5};
    ASSERT_TRUE(settled(repository->addProduct(grams)).isRight());
    const DevRequest sent = requestsWithMethod(QStringLiteral("/products"), "POST").last();
    EXPECT_TRUE(sent.header("Content-Type").startsWith("application/json"));
    // Matching the end of the body pins the order of the last two keys as well as the way the
    // numbers are written.
    EXPECT_TRUE(sent.body.endsWith(R"("basePrice":500,"initialStock":0.25})"))
        << sent.body.toStdString();
    const QJsonObject created = store().list(QStringLiteral("products")).last().toObject();
    EXPECT_EQ(created.value(u"unit").toString(), QStringLiteral("KG"));
    EXPECT_EQ(created.value(u"currentStock").toDouble(), 0.25);
    EXPECT_EQ(created.value(u"basePrice").toDouble(), 500);

    // A stock of zero is an ordinary amount and must not make the create fail. Pieces, unlike
    // grams, are not checked for a conversion here.
    const Product none{
        .name = QStringLiteral("Empty shelf"), .currentStock = 0, .unit = QStringLiteral("pcs")};
    ASSERT_TRUE(settled(repository->addProduct(none)).isRight());
    EXPECT_EQ(store()
                  .list(QStringLiteral("products"))
                  .last()
                  .toObject()
                  .value(u"currentStock")
                  .toDouble(),
              0);

    // A product without a name is refused, and the message puts the field in front of the reason.
    const auto refused = settled(repository->addProduct(Product{.unit = QStringLiteral("pcs")}));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.leftValue().message, QStringLiteral("Name: is required"));
}

TEST_F(ProductsRepositoryTest, CreateWithPicturesUploadsTheirRealTypeAndServesThem)
{
    Product product{.name = QStringLiteral("Green Tea"),
                    .price = 120,
                    .currentStock = 7.5,
                    .unit = QStringLiteral("kg")};
    // Mixes a picture that already has a web address with a local file. The file is the one that
    // gets uploaded, which is why the form below holds a single file part for two entries.
    product.imageUrls = {QStringLiteral("https://cdn.example/kept.png"),
                         pictureFile(QStringLiteral("photo.jpg"))};
    ASSERT_TRUE(settled(repository->addProduct(product)).isRight());

    const MultipartBody form =
        formOf(requestsWithMethod(QStringLiteral("/products"), "POST").last());
    QStringList names;
    for (const MultipartBody::Part &field : form.fields())
        names.append(field.name);
    // Fixes the fields and their order. sku, description and barcode are sent although this
    // product sets none of them, while no category field goes out for a product without a
    // category.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("name"), QStringLiteral("sku"),
                           QStringLiteral("basePrice"), QStringLiteral("unit"),
                           QStringLiteral("lowStockThreshold"), QStringLiteral("description"),
                           QStringLiteral("initialStock"), QStringLiteral("manageInventory"),
                           QStringLiteral("barcode"), QStringLiteral("gstRate")}));
    EXPECT_EQ(form.field(QStringLiteral("initialStock")), QStringLiteral("7.5"));
    ASSERT_EQ(form.files().size(), 1);
    // Suffix and content type both follow the bytes: the source was named "photo.jpg", yet the
    // part is a ".png" of type image/png.
    EXPECT_EQ(form.files().first().fileName, QStringLiteral("product_1.png"));
    EXPECT_EQ(form.files().first().contentType, QByteArray("image/png"));

    const QString stored =
        store().list(QStringLiteral("products")).last().toObject().value(u"imageUrl").toString();
    ASSERT_TRUE(stored.startsWith(u"/uploads/"));
    // Fetches the stored path with a plain manager, outside the app's own network layer, to see
    // what the server hands to an ordinary client.
    QNetworkAccessManager manager;
    QUrl address = env->server().baseUrl();
    address.setPath(stored);
    // Declared after the manager, so it is destroyed first. The manager is the reply's parent and
    // would otherwise delete the reply before the unique_ptr does.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(address)));
    // Connecting after get() loses nothing, because the reply reports its end from the event loop,
    // which does not run until the wait below.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(TestWait::forSignals(finished));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
              QStringLiteral("image/png"));
}

TEST_F(ProductsRepositoryTest, MultipartCreateRepeatedAfterTokenRefreshArrivesWhole)
{
    // With an expired token the first POST is turned down, the token is refreshed once and the
    // same create is sent again. That explains the two posts and the one refreshed token expected
    // below.
    env->setAccessToken(NetworkTestEnvironment::expiredAccessToken(QStringLiteral("1")));
    Product product{.name = QStringLiteral("Masala Chai"),
                    .price = 90,
                    .currentStock = 4,
                    .unit = QStringLiteral("pack")};
    product.imageUrls = {pictureFile(QStringLiteral("chai.png"))};
    ASSERT_TRUE(settled(repository->addProduct(product)).isRight());

    const QList<DevRequest> posts = requestsWithMethod(QStringLiteral("/products"), "POST");
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(env->refreshedAccessTokens.size(), 1);
    // Compares the parsed parts, not the raw bodies, because the boundary between parts may differ
    // from one request to the next. A body already read to its end by the first attempt would show
    // here as missing or empty parts.
    const MultipartBody first = formOf(posts.at(0));
    const MultipartBody repeat = formOf(posts.at(1));
    // Must stop the test on a mismatch, since the loop uses the first form's index to read the
    // repeated one.
    ASSERT_EQ(repeat.parts.size(), first.parts.size());
    for (qsizetype i = 0; i < first.parts.size(); ++i) {
        EXPECT_EQ(repeat.parts.at(i).name, first.parts.at(i).name);
        EXPECT_EQ(repeat.parts.at(i).data, first.parts.at(i).data);
    }
    ASSERT_EQ(repeat.files().size(), 1);
    EXPECT_FALSE(repeat.files().first().data.isEmpty());
    EXPECT_EQ(store().list(QStringLiteral("products")).last().toObject().value(u"name").toString(),
              QStringLiteral("Masala Chai"));
}

TEST_F(ProductsRepositoryTest, UpdateKeepsSalesMadeMeanwhileAndSendsImageRemoval)
{
    Product product{.name = QStringLiteral("Tea"),
                    .price = 100,
                    .currentStock = 10,
                    .unit = QStringLiteral("kg")};
    product.imageUrls = {pictureFile(QStringLiteral("tea.png"))};
    ASSERT_TRUE(settled(repository->addProduct(product)).isRight());
    const QString id =
        DemoStore::idText(store().list(QStringLiteral("products")).last().toObject().value(u"id"));
    // The product as the form would have loaded it, with a stock of 10. It is passed to
    // updateProduct as the second argument, the state that the edits are measured against.
    const Product opened = settled(repository->getProductDetails(id)).rightValue();
    ASSERT_EQ(opened.imageUrls.size(), 1);
    EXPECT_EQ(ProductUnits::formUnit(opened.unit), QStringLiteral("kg"));

    // A sale lowers the stock while the form is open.
    ASSERT_TRUE(CatalogueStock::lowerStock(store(), id, 3));
    // The copy still says 10 while the store is down to 10 − 3 = 7. Since edited and opened agree
    // on the stock, the update must leave it alone; writing the 10 back would undo the sale.
    Product edited = opened;
    edited.name = QStringLiteral("Tea Special");
    // The picture is held both in the list and in the single address, so removing it means
    // clearing both. The store then has an empty images array and a null imageUrl.
    edited.imageUrls.clear();
    edited.imageUrl.reset();
    ASSERT_TRUE(settled(repository->updateProduct(edited, opened)).isRight());
    QJsonObject stored = *store().get(QStringLiteral("products"), id);
    EXPECT_EQ(stored.value(u"name").toString(), QStringLiteral("Tea Special"));
    EXPECT_EQ(stored.value(u"currentStock").toDouble(), 7);
    EXPECT_EQ(stored.value(u"unit").toString(), QStringLiteral("KG"));
    EXPECT_TRUE(stored.value(u"images").toArray().isEmpty());
    EXPECT_TRUE(stored.value(u"imageUrl").isNull());

    // Reads the product again so that the comparison starts from 7. This time the stock differs
    // from what was opened, 12.5 against 7, and so it is written.
    const Product reopened = settled(repository->getProductDetails(id)).rightValue();
    Product restocked = reopened;
    restocked.currentStock = 12.5;
    ASSERT_TRUE(settled(repository->updateProduct(restocked, reopened)).isRight());
    EXPECT_EQ(store().get(QStringLiteral("products"), id)->value(u"currentStock").toDouble(), 12.5);

    // The last argument is the stock the caller believes is there, 12.5 from the update just made.
    // It travels as expectedStock beside the new amount, and the form holds these two parts and
    // nothing else.
    ASSERT_EQ(settled(repository->updateProductStock(id, 2.75, 12.5)).rightValue(),
              StockWrite::saved);
    const MultipartBody stockForm =
        formOf(requestsWithMethod(QStringLiteral("/products/") + id, "PATCH").last());
    EXPECT_EQ(stockForm.parts.size(), 2);
    EXPECT_EQ(stockForm.field(QStringLiteral("currentStock")), QStringLiteral("2.75"));
    EXPECT_EQ(stockForm.field(QStringLiteral("expectedStock")), QStringLiteral("12.5"));
    EXPECT_EQ(store().get(QStringLiteral("products"), id)->value(u"currentStock").toDouble(), 2.75);
}

TEST_F(ProductsRepositoryTest, CategoryLoadFailureIsAnErrorAndTheCacheIsPerShop)
{
    const auto loaded = settled(repository->getCategories());
    ASSERT_TRUE(loaded.isRight());
    EXPECT_EQ(loaded.rightValue().size(), 8);
    EXPECT_EQ(repository->getCachedCategories(), loaded.rightValue());
    EXPECT_EQ(env->requestsTo(QStringLiteral("/categories")).last().query.toString(),
              QStringLiteral("page=1&limit=100&shopId=1"));
    // The shop is named in the query, so the header for it stays empty on this call.
    EXPECT_TRUE(
        env->requestsTo(QStringLiteral("/categories")).last().header("x-shop-id").isEmpty());

    server().injectFault(QStringLiteral("/categories"),
                         Fault{.status = 503, .message = QStringLiteral("Try later")});
    const auto failed = settled(repository->getCategories());
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.leftValue(), Failure::server(QStringLiteral("Try later")));
    server().injectFault(QStringLiteral("/categories"),
                         Fault{.malformedBody = "<html>oops</html>"});
    EXPECT_TRUE(settled(repository->getCategories()).isLeft());
    // Neither the refusal nor the unreadable answer touched the cache: it still holds the last
    // list that loaded properly.
    EXPECT_EQ(repository->getCachedCategories(), loaded.rightValue());

    // Another shop never sees this shop's list.
    env->signIn(QStringLiteral("1"), QStringLiteral("2"),
                {QStringLiteral("1"), QStringLiteral("2")});
    // The same repository object is used after the switch, so the cache must be looked up by the
    // current shop. It is empty until shop 2 has loaded its own three categories.
    EXPECT_TRUE(repository->getCachedCategories().isEmpty());
    const auto second = settled(repository->getCategories());
    ASSERT_TRUE(second.isRight());
    EXPECT_EQ(second.rightValue().size(), 3);
    EXPECT_EQ(repository->getCachedCategories(), second.rightValue());

    QCoro::waitFor(CategoryCache::clear());
    EXPECT_TRUE(repository->getCachedCategories().isEmpty());
}

TEST_F(ProductsRepositoryTest, EveryCategoryIsReadHoweverManyPagesTheyTake)
{
    // Together with the 8 categories already there this makes 203. At 100 rows a page they need
    // three requests, the last bringing 3 rows. The numbers are padded to three digits, as in
    // "Aisle 007", so that order by name and order of insertion agree on "Aisle 195" as the last.
    for (int number = 1; number <= 195; ++number) {
        ASSERT_TRUE(store().insert(QStringLiteral("categories"),
                                   {{QStringLiteral("shopId"), 1},
                                    {QStringLiteral("name"),
                                     QStringLiteral("Aisle %1").arg(number, 3, 10, QChar(u'0'))}}));
    }
    const auto loaded = settled(repository->getCategories());
    ASSERT_TRUE(loaded.isRight()) << loaded.leftValue().message.toStdString();
    ASSERT_EQ(loaded.rightValue().size(), 8 + 195);
    EXPECT_EQ(loaded.rightValue().last().name, QStringLiteral("Aisle 195"));
    EXPECT_EQ(repository->getCachedCategories(), loaded.rightValue());
    QStringList pages;
    for (const DevRequest &request : env->requestsTo(QStringLiteral("/categories")))
        pages.append(request.queryValue(QStringLiteral("page")));
    // Shows that the pages were asked for in order and once each, which the row count alone would
    // not prove.
    EXPECT_EQ(pages, (QStringList{"1", "2", "3"}));
}

TEST_F(ProductsRepositoryTest, CategoryPagesThatDoNotMoveForwardEndTheLoadWithAnError)
{
    // A good load comes first, so that the cache holds a list which the failed loads below could
    // damage.
    const auto loaded = settled(repository->getCategories());
    ASSERT_TRUE(loaded.isRight());
    // The second value is how many pages are requested before the load gives up. An answer of page
    // 0 or page 3 to the first request is refused at once, so it takes 1. The last answer names no
    // page, so nothing in it contradicts the request and only the limit on pages ends the load.
    const struct
    {
        const char *answer;
        qsizetype requests;
    } cases[] = {
        // Page 1 of 2 whatever page is asked: the second page's answer is refused.
        {R"({"data":[{"id":1,"name":"Grains"}],"meta":{"page":1,"totalPages":2}})", 2},
        {R"({"data":[{"id":1,"name":"Grains"}],"meta":{"page":0,"totalPages":2}})", 1},
        {R"({"data":[{"id":1,"name":"Grains"}],"meta":{"page":3,"totalPages":9}})", 1},
        // Pages that move forward without end stop at a thousand.
        {R"({"data":[{"id":1,"name":"Grains"}],"meta":{"totalPages":1000000000000000}})", 1000},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.answer);
        // The request log grows through all the cases, so the count for this one is the difference
        // between after and before.
        const qsizetype before = env->requestsTo(QStringLiteral("/categories")).size();
        // Answered the same way more often than the load may ask, so that a loop shows as a
        // list read with repeated rows instead of a test that never ends.
        server().injectFault(QStringLiteral("/categories"),
                             Fault{.malformedBody = testCase.answer, .times = 1100});
        const auto failed = settled(repository->getCategories());
        // At most 1000 of the 1100 prepared answers are used up. Without this the rest would stay
        // in place for the following case.
        server().clearFaults();
        EXPECT_TRUE(failed.isLeft());
        EXPECT_EQ(env->requestsTo(QStringLiteral("/categories")).size() - before,
                  testCase.requests);
        // The list read before stays the one kept.
        EXPECT_EQ(repository->getCachedCategories().size(), loaded.rightValue().size());
    }
}

TEST_F(ProductsRepositoryTest, CategoriesComeInTheShopsSellingOrderAndAreCachedSo)
{
    const auto plain = settled(repository->getCategories());
    ASSERT_TRUE(plain.isRight());
    // The last row and the row at index 1 are taken next. With fewer than three rows these could
    // be the same category, and the expected order would mean nothing.
    ASSERT_GE(plain.rightValue().size(), 3);
    const QString best = plain.rightValue().last().id;
    const QString second = plain.rightValue().at(1).id;

    const QTemporaryDir rankingDir;
    const QString prefs = rankingDir.filePath(QStringLiteral("ranking.json"));
    // Built from two callbacks: one opens a settings file in a folder of its own, the other makes
    // the remote call. The second always throws, so the order can come only from the checkout
    // recorded below. It contains no coroutine keyword and therefore throws at the call itself,
    // not when awaited.
    const auto ranking = std::make_shared<ShopCategoryStatsLocalDataSource>(
        [prefs]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
            co_return PreferencesStore::open(prefs);
        },
        [](QString) -> QCoro::Task<ApiResponse<QJsonObject>> {
            throw std::runtime_error("offline");
        });
    QCoro::waitFor(ranking->init());
    const auto sold = [](const QString &categoryId, double quantity) {
        return SoldLine{.categoryId = categoryId, .quantity = quantity};
    };
    // Quantities 9 and 2 put the formerly last category first and the other one second. All
    // remaining categories have no sales.
    QCoro::waitFor(ranking->recordOrderCheckout({sold(best, 9), sold(second, 2)}, "1"));

    // A separate repository, because the fixture's own is built without a ranking and keeps the
    // order the service gives.
    const auto ranked = std::make_shared<ProductsRepositoryImpl>(
        std::make_shared<ProductsRemoteDataSource>(env->api(), env->session()), ranking);
    const auto ordered = settled(ranked->getCategories());
    ASSERT_TRUE(ordered.isRight());
    // Ranking may move rows but not drop them, so categories without sales have to be in the list
    // too.
    ASSERT_EQ(ordered.rightValue().size(), plain.rightValue().size());
    EXPECT_EQ(ordered.rightValue().at(0).id, best);
    EXPECT_EQ(ordered.rightValue().at(1).id, second);
    EXPECT_EQ(ranked->getCachedCategories(), ordered.rightValue());
}

TEST_F(ProductsRepositoryTest, CategoriesTheServiceGaveAreUsedWhenTheSettingsFileCannotBeWritten)
{
    // A folder where the settings file should be: every write of it fails, as on a full disk.
    const QString settingsFile = AppPaths::preferencesFile();
    // An existing file has to go first, since mkpath can't create a folder where a file of that
    // name stands.
    QFile::remove(settingsFile);
    ASSERT_TRUE(QDir().mkpath(settingsFile));
    repositoryLogLines.clear();
    // Installed just around the load. The old handler is put back and the folder removed before
    // the first check, because a failing ASSERT leaves the test at once and would skip any cleanup
    // after it.
    previousRepositoryLogHandler = qInstallMessageHandler(&captureRepositoryLog);
    const auto loaded = settled(repository->getCategories());
    qInstallMessageHandler(previousRepositoryLogHandler);
    QDir(settingsFile).removeRecursively();

    ASSERT_TRUE(loaded.isRight()) << loaded.leftValue().message.toStdString();
    EXPECT_EQ(loaded.rightValue().size(), 8);
    // The failed write is logged exactly once and does not turn the good answer into a failure.
    EXPECT_EQ(repositoryLogLines.filter(QStringLiteral("categories not kept")).size(), 1)
        << repositoryLogLines.join(u'\n').toStdString();
}

TEST_F(ProductsRepositoryTest, TheLowStockCountIsWhatTheLowStockFilterListsAndTheBadgesShow)
{
    // Three calculations have to agree on what low stock means: the count in the summary, the
    // total of the filtered list, and the level that stockLevelOf works out from stock and
    // threshold.
    const auto summary = settled(repository->getProductSummary(1));
    ASSERT_TRUE(summary.isRight() && summary.rightValue());
    const auto low = settled(
        repository->getProducts({.stockStatus = StockFilterStatus::lowStock}, 500, QString()));
    ASSERT_TRUE(low.isRight());
    EXPECT_GT(low.rightValue().totalCount, 0);
    EXPECT_EQ(summary.rightValue()->lowStockCount, low.rightValue().totalCount);
    for (const Product &product : low.rightValue().products)
        EXPECT_EQ(stockLevelOf(product.currentStock, product.lowStockThreshold),
                  StockLevel::lowStock)
            << product.name.toStdString();
    // Sold out is no low stock, though it lies below the threshold.
    const auto soldOut = settled(
        repository->getProducts({.stockStatus = StockFilterStatus::outOfStock}, 500, QString()));
    ASSERT_TRUE(soldOut.isRight());
    // Makes sure that sold-out products exist. Without any, the counts above would agree even if
    // one of them included products with no stock.
    EXPECT_GT(soldOut.rightValue().totalCount, 0);
}

TEST_F(ProductsRepositoryTest, ProductWritesAreAnnouncedToOpenLists)
{
    // The spy listens to the one shared instance, so its count adds up over the test: 1 after the
    // update, 2 after the delete, and still 2 after the refused delete.
    QSignalSpy announced(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::changed);
    const auto page = settled(repository->getProducts({}, 1, {}));
    ASSERT_TRUE(page.isRight() && !page.rightValue().products.isEmpty());
    Product product = page.rightValue().products.constFirst();
    // Copied before the rename, so that the update can see that the name is what changed.
    const Product opened = product;
    product.name = QStringLiteral("Renamed");
    ASSERT_TRUE(settled(repository->updateProduct(product, opened)).isRight());
    EXPECT_EQ(announced.size(), 1);
    ASSERT_TRUE(settled(repository->deleteProduct(product.id)).isRight());
    EXPECT_EQ(announced.size(), 2);
    // A refused write changes nothing on screen.
    EXPECT_TRUE(settled(repository->deleteProduct(QStringLiteral("no-such-product"))).isLeft());
    EXPECT_EQ(announced.size(), 2);
}

TEST_F(ProductsRepositoryTest, NewCategoriesGetTheirOwnPlaceholdersAndPictures)
{
    // Both categories are handed over with an empty id. They must still come back with different
    // ids, so the empty text can't serve as a key for them.
    const auto tea =
        settled(repository->addCategory({QString(), QStringLiteral("Tea"), std::nullopt}));
    const auto coffee = settled(repository->addCategory(
        {QString(), QStringLiteral("Coffee"), pictureFile(QStringLiteral("coffee.jpg"))}));
    ASSERT_TRUE(tea.isRight());
    ASSERT_TRUE(coffee.isRight());
    EXPECT_NE(tea.rightValue().id, coffee.rightValue().id);
    // The id returned is the one from the service; an id with the "local-" prefix must not leak
    // out to the caller.
    EXPECT_FALSE(tea.rightValue().id.startsWith(u"local-"));
    EXPECT_TRUE(coffee.rightValue().image.value_or(QString()).startsWith(u"/uploads/"));
    const MultipartBody form =
        formOf(requestsWithMethod(QStringLiteral("/categories"), "POST").last());
    ASSERT_EQ(form.files().size(), 1);
    // The source was named "coffee.jpg", so the type of a category picture also comes from its
    // content.
    EXPECT_EQ(form.files().first().fileName, QStringLiteral("category_image.png"));

    const auto renamed =
        settled(repository->updateCategory({tea.rightValue().id, QStringLiteral("Chai"),
                                            QStringLiteral("https://cdn.example/chai.png")}));
    ASSERT_TRUE(renamed.isRight());
    EXPECT_EQ(renamed.rightValue().name, QStringLiteral("Chai"));
    ASSERT_TRUE(settled(repository->deleteCategory(tea.rightValue().id)).isRight());
    // Category 1 still has products, so the service refuses to delete it and says why, whereas the
    // unused one above could go.
    const auto inUse = settled(repository->deleteCategory(QStringLiteral("1")));
    ASSERT_TRUE(inUse.isLeft());
    EXPECT_TRUE(inUse.leftValue().message.contains(u"products"));
    EXPECT_TRUE(settled(repository->deleteCategory(QString())).isLeft());
}

TEST_F(ProductsRepositoryTest, LargeShopSearchesHindiNamesAndFiltersByCategoryAndStock)
{
    ASSERT_TRUE(LargeShopSeed::ensure(store()));
    const QString shop = QString::number(LargeShopSeed::shopId);
    // Reads go to the shop of the session, so the large shop has to be signed in to, and it must
    // be in the session's list of shops as well.
    env->signIn(QStringLiteral("1"), shop, {QStringLiteral("1"), QStringLiteral("2"), shop});

    const auto all = settled(repository->getProducts({}, 50, QString()));
    ASSERT_TRUE(all.isRight());
    // The total covers the whole shop, although no more than 50 rows were asked for.
    EXPECT_EQ(all.rightValue().totalCount, LargeShopSeed::productCount);

    // The search text is not ASCII, so it has to survive the encoding into the query and back for
    // any name to match.
    const auto hindi = settled(repository->getProducts({}, 20, QStringLiteral("मसाला")));
    ASSERT_TRUE(hindi.isRight());
    ASSERT_GT(hindi.rightValue().totalCount, 0);
    for (const Product &product : hindi.rightValue().products)
        EXPECT_TRUE(product.name.contains(QStringLiteral("मसाला"))) << product.name.toStdString();

    const auto category =
        settled(repository->getProducts({.categoryId = QStringLiteral("1001")}, 20, QString()));
    ASSERT_TRUE(category.isRight());
    // The seed spreads its products evenly, so one category holds the total divided by the number
    // of categories.
    EXPECT_EQ(category.rightValue().totalCount,
              LargeShopSeed::productCount / LargeShopSeed::categoryCount);
    for (const Product &product : category.rightValue().products) {
        EXPECT_EQ(product.categoryId, QStringLiteral("1001"));
        EXPECT_EQ(product.unit, QStringLiteral("KG"));
    }

    const auto empty = settled(
        repository->getProducts({.stockStatus = StockFilterStatus::outOfStock}, 500, QString()));
    ASSERT_TRUE(empty.isRight());
    EXPECT_GT(empty.rightValue().totalCount, 0);
    const QString soldOutId = empty.rightValue().products.first().id;
    for (const Product &product : empty.rightValue().products)
        EXPECT_EQ(product.currentStock, 0);

    // A stock update moves the product out of the out-of-stock list at once.
    const auto written = settled(repository->updateProductStock(soldOutId, 4, 0));
    ASSERT_TRUE(written.isRight()) << written.leftValue().message.toStdString();
    ASSERT_EQ(written.rightValue(), StockWrite::saved);
    const auto after = settled(
        repository->getProducts({.stockStatus = StockFilterStatus::outOfStock}, 500, QString()));
    ASSERT_TRUE(after.isRight());
    EXPECT_EQ(after.rightValue().totalCount, empty.rightValue().totalCount - 1);
}
