/*
 * Turns catalogue calls into remote requests and their answers into Either values, with the
 * Failure on the left and the parsed model on the right. The coroutines share one shape: copy the
 * shared pointers, build the request, await it, check the response, then parse, with a
 * std::exception thrown on the way caught and returned as a left value. Successful product writes
 * end by telling ProductCatalogueChanges. Category writes go through CategoryIdTable instead, so a
 * placeholder id handed out when a category is added still works in later writes. getCategories
 * fills the cache that getCachedCategories reads.
 */
#include "features/products/data/repositories/products_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/app_failure.h"
#include "core/network/response_failures.h"
#include "core/storage/shared_pref.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/json_reader.h"
#include "features/products/data/datasources/products_remote_data_source.h"
#include "features/products/data/local/category_cache.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"
#include "features/products/data/models/product_analytics_model.h"
#include "features/products/data/models/product_model.h"
#include "features/products/data/models/product_write_body.h"
#include "features/products/data/repositories/category_id_table.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProductsRepository, "products.repository")

namespace ProductsRepositoryDetail {

// Text-table key that getProductAnalytics uses for both its transport errors and its caught
// exceptions.
const QString analyticsErrorKey = QStringLiteral("error_loading_product_analytics");

// 100 categories a page: a hundred thousand categories.
constexpr int maxCategoryPages = 1000;

// Logs the exception's text and puts the same text into a network failure, so an answer that
// cannot be parsed and an error thrown while asking reach the caller in the same form.
Failure thrownFailure(const std::exception &error)
{
    const QString reason = QString::fromUtf8(error.what());
    qCWarning(lcProductsRepository).noquote()
        << "[ProductsRepository] unreadable answer:" << reason;
    return Failure::network(reason);
}

// The text an AppFailure shows: the service's own, else its text-table entry.
QString shownText(const AppFailure &failure)
{
    // A message made only of blanks counts as missing, so the user gets the table's text and not
    // an empty line.
    if (failure.message && !failure.message->trimmed().isEmpty())
        return *failure.message;
    return AppLocalizations::tr(failure.messageKey);
}

// A category from a write answer's "data", else the category as it was sent.
ProductCategory categoryFromAnswer(const QJsonObject &body, const ProductCategory &sent,
                                   const QString &id)
{
    // Without an object under "data" the sent category is returned whole, keeping its own id and
    // not the `id` argument.
    const QJsonValue data = body.value(u"data");
    if (!data.isObject())
        return sent;
    const QJsonObject row = data.toObject();
    const std::optional<QString> name = Json::optionalText(row.value(u"name"));
    const std::optional<QString> image = Json::optionalText(row.value(u"image"));
    // Name and image fall back separately: an answer with a new name but no image keeps the image
    // that was sent.
    return {.id = id, .name = name.value_or(sent.name), .image = image ? image : sent.image};
}

// The rows of `categories` (one row each, in the same order) put in the order of `ordered`.
QJsonArray rowsInOrder(const QList<ProductCategory> &categories, const QJsonArray &rows,
                       const QList<ProductCategory> &ordered)
{
    // Filled from the last row to the first because insert replaces an earlier entry, so the first
    // row wins for a repeated id. With ids 7, 9, 7 the third row is stored under 7 and then
    // replaced by the first. `rows` must be at least as long as `categories`.
    QHash<QString, QJsonValue> rowOf;
    for (qsizetype i = categories.size() - 1; i >= 0; --i)
        rowOf.insert(categories.at(i).id, rows.at(i));
    QJsonArray reordered;
    // An id in `ordered` that is not in `categories` would add a JSON null here, so the ranked
    // list should hold only ids from the fetched one.
    for (const ProductCategory &category : ordered)
        reordered.append(rowOf.value(category.id));
    return reordered;
}

// A product may still carry the placeholder id of a category added in this session, while the
// service knows only the id it gave out. The product is taken by value, so the caller's object
// keeps its placeholder.
Product withServerCategory(Product product)
{
    product.categoryId = CategoryIdTable::resolve(product.categoryId);
    return product;
}

} // namespace ProductsRepositoryDetail

// `ranking` may be null; getCategories then leaves the categories in the service's order.
ProductsRepositoryImpl::ProductsRepositoryImpl(
    std::shared_ptr<ProductsRemoteDataSource> remote,
    std::shared_ptr<ShopCategoryStatsLocalDataSource> ranking)
    : m_remote(std::move(remote))
    , m_ranking(std::move(ranking))
{
}

ProductsRepositoryImpl::~ProductsRepositoryImpl() = default;

// The active shop's id in decimal, or empty text when none is resolved. It is the cache key for
// both getCategories and getCachedCategories, so a change of format here would hide what is
// already stored.
QString ProductsRepositoryImpl::activeShopText() const
{
    const std::optional<qint64> shopId = m_remote->resolveShopId();
    return shopId ? QString::number(*shopId) : QString();
}

QCoro::Task<Either<Failure, PaginatedProducts>>
ProductsRepositoryImpl::getProducts(ProductFilters filters, int limit, QString search,
                                    std::optional<QString> cursor, std::optional<qint64> shopId)
{
    using Result = Either<Failure, PaginatedProducts>;
    namespace d = ProductsRepositoryDetail;
    // The local copy lives in the coroutine frame and keeps the data source alive across the
    // await, even if this repository is destroyed meanwhile. After an await the code uses such
    // copies and not members; the other coroutines do the same.
    const auto remote = m_remote;
    try {
        ProductsRemoteDataSource::ProductQuery query;
        // The cursor is a page number as text: "3" asks for page 3, while a missing cursor or one
        // that does not parse asks for page 1.
        query.page = int(cursor ? Json::parseInteger(*cursor).value_or(1) : 1);
        query.limit = limit;
        if (filters.categoryId)
            query.categoryId = Json::parseInteger(*filters.categoryId);
        query.filter = filters.queryFilter();
        query.shopId = shopId;
        query.search = search;
        const ApiResponse<QJsonValue> response = co_await remote->getProducts(std::move(query));
        // A success without a body is treated as a failure too, since there would be nothing to
        // parse.
        if (!response.success() || !response.body())
            co_return Result::left(
                ResponseFailures::read(response, QStringLiteral("Failed to load products")));
        co_return Result::right(ProductPageModel::fromJson(*response.body()));
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

QCoro::Task<Either<Failure, Product>> ProductsRepositoryImpl::getProductDetails(QString productId)
{
    using Result = Either<Failure, Product>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        const ApiResponse<QJsonObject> response =
            co_await remote->getProductDetails(std::move(productId));
        if (!response.success() || !response.body())
            co_return Result::left(
                ResponseFailures::read(response, QStringLiteral("Product not found")));
        co_return Result::right(ProductModel::fromJson(unwrapProductData(*response.body())));
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

QCoro::Task<Either<Failure, std::optional<ProductSummary>>>
ProductsRepositoryImpl::getProductSummary(std::optional<qint64> shopId)
{
    using Result = Either<Failure, std::optional<ProductSummary>>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        const ApiResponse<QJsonObject> response = co_await remote->getProductSummary(shopId);
        // A refused or empty answer is no error here: the caller gets a right value holding no
        // summary. A left value comes only from an exception, so callers have to handle both
        // cases.
        if (!response.success() || !response.body())
            co_return Result::right(std::nullopt);
        co_return Result::right(ProductSummaryModel::fromJson(*response.body()));
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

QCoro::Task<Either<Failure, Product>> ProductsRepositoryImpl::generateBarcode(QString productId)
{
    using Result = Either<Failure, Product>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        const ApiResponse<QJsonObject> response =
            co_await remote->generateBarcode(std::move(productId));
        if (!response.success() || !response.body())
            co_return Result::left(
                ResponseFailures::read(response, QStringLiteral("Failed to generate barcode")));
        Product product = ProductModel::fromJson(unwrapProductData(*response.body()));
        // The service keeps the new barcode whatever becomes of the label it was made for.
        ProductCatalogueChanges::instance().announce();
        co_return Result::right(std::move(product));
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

QCoro::Task<Either<Failure, bool>> ProductsRepositoryImpl::deleteProduct(QString productId)
{
    using Result = Either<Failure, bool>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        const ApiResponse<QJsonValue> response =
            co_await remote->deleteProduct(std::move(productId));
        // Only the success flag counts; a delete needs nothing from the body.
        if (!response.success())
            co_return Result::left(
                ResponseFailures::read(response, QStringLiteral("Failed to delete product")));
        ProductCatalogueChanges::instance().announce();
        co_return Result::right(true);
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

QCoro::Task<Either<Failure, bool>> ProductsRepositoryImpl::addProduct(Product product)
{
    using Result = Either<Failure, bool>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        // The category id is translated before the body is built, because the body is what the
        // service sees.
        HttpBody body = ProductWriteBody::forCreate(d::withServerCategory(std::move(product)));
        const ApiResponse<QJsonObject> response = co_await remote->addProduct(std::move(body));
        if (!response.success())
            co_return Result::left(ResponseFailures::write(response));
        // Reached only after the service accepted the write, so a refused one announces nothing.
        ProductCatalogueChanges::instance().announce();
        co_return Result::right(true);
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

QCoro::Task<Either<Failure, bool>> ProductsRepositoryImpl::updateProduct(Product edited,
                                                                         Product opened)
{
    using Result = Either<Failure, bool>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        // Copied first, because `edited` is moved from in the next statement and the id is still
        // needed for the request.
        const QString id = edited.id;
        // Both products are translated, so that forUpdate compares ids of the same kind. If only
        // one were, an unchanged category could appear as a placeholder on one side and a service
        // id on the other.
        HttpBody body = ProductWriteBody::forUpdate(d::withServerCategory(std::move(edited)),
                                                    d::withServerCategory(std::move(opened)));
        const ApiResponse<QJsonObject> response =
            co_await remote->updateProduct(id, std::move(body));
        if (!response.success())
            co_return Result::left(ResponseFailures::write(response));
        ProductCatalogueChanges::instance().announce();
        co_return Result::right(true);
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

// Changes the stock only if the service still holds `readStock`. For example, with 10 read and 12
// entered, a sale that brings the service's figure to 9 makes it refuse the write, and the caller
// gets stockMoved and can read the stock again.
QCoro::Task<Either<Failure, StockWrite>>
ProductsRepositoryImpl::updateProductStock(QString productId, double newStock, double readStock)
{
    using Result = Either<Failure, StockWrite>;
    namespace d = ProductsRepositoryDetail;
    // HTTP 409 Conflict.
    constexpr int stockMovedStatus = 409;
    const auto remote = m_remote;
    try {
        // Kept for the announcement after the await, since `productId` is moved into the request.
        const QString id = productId;
        const ApiResponse<QJsonObject> response = co_await remote->updateProduct(
            std::move(productId), ProductWriteBody::forStock(newStock, readStock));
        // Tested before the general success check, which would otherwise report the conflict as an
        // ordinary write failure. A moved stock is a normal outcome and so a right value.
        if (response.statusCode() == stockMovedStatus)
            co_return Result::right(StockWrite::stockMoved);
        if (!response.success())
            co_return Result::left(ResponseFailures::write(response));
        // Passes on the id and the new figure, unlike the plain announce() of the other product
        // writes.
        ProductCatalogueChanges::instance().announceStock(id, newStock);
        co_return Result::right(StockWrite::saved);
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

// Failures take three routes here: a response with a transport error, a response without one that
// failed or has no body, and an exception. The first and last get their text through
// AppFailureMapper with the analytics key.
QCoro::Task<Either<Failure, ProductAnalytics>>
ProductsRepositoryImpl::getProductAnalytics(QString productId)
{
    using Result = Either<Failure, ProductAnalytics>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        const ApiResponse<QJsonObject> response =
            co_await remote->getProductAnalytics(std::move(productId));
        if (!response.success() && response.error()) {
            // Asked first, so that a failure it recognises is returned as it is and not replaced
            // by a server failure with the mapped text.
            if (std::optional<Failure> unsent = ResponseFailures::unsent(response.error()))
                co_return Result::left(*unsent);
            co_return Result::left(Failure::server(d::shownText(
                AppFailureMapper::fromTransportError(*response.error(), d::analyticsErrorKey))));
        }
        // Left for a failure that carries no error object, and for a success without a body.
        if (!response.success() || !response.body())
            co_return Result::left(Failure::server(QStringLiteral("Analytics not found")));
        co_return Result::right(ProductAnalyticsModel::fromJson(*response.body()));
    } catch (const std::exception &error) {
        // Called only for its log line; the returned failure is dropped in favour of the text
        // built below.
        d::thrownFailure(error);
        // std::current_exception() gives the caught exception only while this handler runs, so the
        // mapping has to stay inside it.
        co_return Result::left(Failure::network(
            d::shownText(AppFailureMapper::from(std::current_exception(), d::analyticsErrorKey))));
    }
}

// Collects the rows of all pages, parses them once, puts both the list and the raw rows in the
// ranking's order, and stores the rows for the next cached read. A page that fails ends the call
// with that failure, and nothing gathered so far is returned or cached.
QCoro::Task<Either<Failure, QList<ProductCategory>>> ProductsRepositoryImpl::getCategories()
{
    using Result = Either<Failure, QList<ProductCategory>>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    const auto ranking = m_ranking;
    try {
        // Read once before the first await, so ranking and cache use the same shop even if the
        // active one changes while pages load, and no member is needed after a suspension.
        const QString shopId = activeShopText();
        // Every page: a shop's categories are all offered, however many there are, up to a bound
        // that no shop comes near, so that an answer that never ends cannot keep us asking.
        QJsonArray rows;
        for (int page = 1;; ++page) {
            // Checked before asking: pages 1 to 1000 are requested and reaching 1001 throws, which
            // discards the rows instead of caching a cut-off list.
            if (page > d::maxCategoryPages)
                throw JsonTypeError(
                    QStringLiteral("the categories go on past %1 pages").arg(d::maxCategoryPages));
            auto call = remote->getCategories(page);
            const ApiResponse<QJsonValue> response = co_await std::move(call);
            if (!response.success() || !response.body())
                co_return Result::left(
                    ResponseFailures::read(response, QStringLiteral("Failed to load categories")));
            const QJsonArray pageRows = ProductCategoryModel::rowsOf(*response.body());
            for (const QJsonValue &row : pageRows)
                rows.append(row);
            // An empty page ends the loop even when the answer claims there is another. With 100
            // to a page, 250 categories take three requests.
            if (pageRows.isEmpty() || !ProductCategoryModel::hasNextPage(*response.body(), page))
                break;
        }
        // rowsInOrder pairs this list with `rows` by position, so it must have one entry for each
        // row.
        QList<ProductCategory> categories = ProductCategoryModel::listFrom(rows);
        if (ranking) {
            // The shop's selling order; the cache keeps the rows in that order too.
            QList<ProductCategory> ordered = ranking->getSortedCategories(categories, shopId);
            // Has to run before `categories` is replaced, because it needs the list in the order
            // in which the rows were fetched.
            rows = d::rowsInOrder(categories, rows, ordered);
            categories = std::move(ordered);
        }
        // The inner try confines a failed settings write to a warning; other exceptions go on to
        // the outer handler.
        try {
            co_await CategoryCache::store(shopId, rows);
        } catch (const SettingsWriteError &error) {
            // The answer stands; only the copy read before the next answer is missing.
            qCWarning(lcProductsRepository).noquote()
                << "[ProductsRepository] categories not kept:" << error.what();
        }
        co_return Result::right(std::move(categories));
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

// Sends no category request: it reads what the last successful getCategories stored for the shop
// that is active now.
QList<ProductCategory> ProductsRepositoryImpl::getCachedCategories()
{
    return CategoryCache::read(activeShopText());
}

QCoro::Task<Either<Failure, ProductCategory>>
ProductsRepositoryImpl::addCategory(ProductCategory category)
{
    using Result = Either<Failure, ProductCategory>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        // An id the caller already chose is kept. Otherwise a placeholder is made, so the category
        // has a key even if the answer names no id.
        if (category.id.isEmpty())
            category.id = CategoryIdTable::newPlaceholderId();
        const ApiResponse<QJsonObject> response =
            co_await remote->addCategory(ProductWriteBody::forCategory(category));
        if (!response.success() || !response.body())
            co_return Result::left(
                ResponseFailures::read(response, QStringLiteral("Failed to add category")));
        const QJsonValue data = response.body()->value(u"data");
        // If "data" is not an object, toObject() gives an empty one and the id falls back to the
        // one the category already has.
        const QString serverId = Json::text(data.toObject().value(u"id"), category.id);
        // Recorded only when the ids differ. If "local-…" was answered with "57", later writes
        // that still use the placeholder resolve to "57".
        if (serverId != category.id)
            CategoryIdTable::record(category.id, serverId);
        co_return Result::right(d::categoryFromAnswer(*response.body(), category, serverId));
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

QCoro::Task<Either<Failure, ProductCategory>>
ProductsRepositoryImpl::updateCategory(ProductCategory category)
{
    using Result = Either<Failure, ProductCategory>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        // This id goes into both the request and the category built from the answer's data, so a
        // caller that held a placeholder can get the service's id back.
        const QString id = CategoryIdTable::resolve(category.id);
        const ApiResponse<QJsonObject> response =
            co_await remote->updateCategory(id, ProductWriteBody::forCategory(category));
        if (!response.success() || !response.body())
            co_return Result::left(
                ResponseFailures::read(response, QStringLiteral("Failed to update category")));
        co_return Result::right(d::categoryFromAnswer(*response.body(), category, id));
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}

QCoro::Task<Either<Failure, bool>> ProductsRepositoryImpl::deleteCategory(QString categoryId)
{
    using Result = Either<Failure, bool>;
    namespace d = ProductsRepositoryDetail;
    const auto remote = m_remote;
    try {
        const ApiResponse<QJsonValue> response =
            co_await remote->deleteCategory(CategoryIdTable::resolve(categoryId));
        if (!response.success())
            co_return Result::left(
                ResponseFailures::read(response, QStringLiteral("Failed to delete category")));
        // Removes by the caller's id, as the table is keyed by placeholder; for a service id this
        // does nothing. It waits for success because a retry after a failed delete still needs the
        // translation.
        CategoryIdTable::forget(categoryId);
        co_return Result::right(true);
    } catch (const std::exception &error) {
        co_return Result::left(d::thrownFailure(error));
    }
}
