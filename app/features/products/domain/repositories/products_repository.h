#pragma once

#include "core/network/failures.h"
#include "features/products/domain/entities/product.h"
#include "features/products/domain/entities/product_analytics.h"
#include "features/products/domain/entities/product_filters.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The answer to a stock change made from a stock that was read.
enum class StockWrite { saved, stockMoved };

// The catalogue's products and categories. A refused call is a server failure with the
// service's message (or the operation's own text); a call that got no usable answer, or an
// answer that cannot be read, a network failure with the reason.
class ProductsRepository
{
public:
    virtual ~ProductsRepository() = default;

    // One page: the cursor is the page number as text (page 1 without one); the shop is the
    // given one, else the active shop.
    virtual QCoro::Task<Either<Failure, PaginatedProducts>>
    getProducts(ProductFilters filters, int limit, QString search,
                std::optional<QString> cursor = std::nullopt,
                std::optional<qint64> shopId = std::nullopt) = 0;
    virtual QCoro::Task<Either<Failure, Product>> getProductDetails(QString productId) = 0;
    // A refused call gives no summary rather than a failure.
    virtual QCoro::Task<Either<Failure, std::optional<ProductSummary>>>
    getProductSummary(std::optional<qint64> shopId = std::nullopt) = 0;
    // The product as the service now holds it, with its new barcode.
    virtual QCoro::Task<Either<Failure, Product>> generateBarcode(QString productId) = 0;
    virtual QCoro::Task<Either<Failure, bool>> deleteProduct(QString productId) = 0;
    virtual QCoro::Task<Either<Failure, bool>> addProduct(Product product) = 0;
    // `opened` is the product as the form opened it: the stock and GST rate are sent only when
    // they changed, and removed images are named.
    virtual QCoro::Task<Either<Failure, bool>> updateProduct(Product edited, Product opened) = 0;
    // Sets the stock to newStock provided the service still holds readStock, the stock newStock
    // was worked out from; stockMoved when it holds another one now (nothing was changed).
    virtual QCoro::Task<Either<Failure, StockWrite>>
    updateProductStock(QString productId, double newStock, double readStock) = 0;
    virtual QCoro::Task<Either<Failure, ProductAnalytics>>
    getProductAnalytics(QString productId) = 0;

    // All the active shop's categories, read a page after another; kept for
    // getCachedCategories on success.
    virtual QCoro::Task<Either<Failure, QList<ProductCategory>>> getCategories() = 0;
    // The active shop's categories as last loaded; empty when none were kept for that shop.
    virtual QList<ProductCategory> getCachedCategories() = 0;
    // A category without an id is sent under a placeholder id of its own; the answer's id
    // replaces it.
    virtual QCoro::Task<Either<Failure, ProductCategory>> addCategory(ProductCategory category) = 0;
    virtual QCoro::Task<Either<Failure, ProductCategory>>
    updateCategory(ProductCategory category) = 0;
    virtual QCoro::Task<Either<Failure, bool>> deleteCategory(QString categoryId) = 0;
};
