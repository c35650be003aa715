/*
 * Declares the repository that the rest of the app reaches through ProductsRepository. Its
 * operations are coroutines yielding either a Failure or a value, except getCachedCategories,
 * which returns at once. Arguments are taken by value so that they live in the coroutine frame
 * while a request is pending. An object holds only its two shared sources; the placeholder ids and
 * the category cache live outside it.
 */
#pragma once

#include "features/products/domain/repositories/products_repository.h"

#include <memory>

// Forward declarations are enough here, since a shared_ptr may hold an incomplete type.
class ProductsRemoteDataSource;
class ShopCategoryStatsLocalDataSource;

// ProductsRepository over the products remote data source. With a category ranking, the
// categories come in the shop's selling order. Successful product and stock writes are announced
// to the open product lists.
class ProductsRepositoryImpl : public ProductsRepository
{
public:
    // Without a `ranking` the service's category order is kept. `remote` must not be null, as it
    // is used unchecked.
    explicit ProductsRepositoryImpl(
        std::shared_ptr<ProductsRemoteDataSource> remote,
        std::shared_ptr<ShopCategoryStatsLocalDataSource> ranking = nullptr);
    ~ProductsRepositoryImpl() override;

    QCoro::Task<Either<Failure, PaginatedProducts>>
    getProducts(ProductFilters filters, int limit, QString search,
                std::optional<QString> cursor = std::nullopt,
                std::optional<qint64> shopId = std::nullopt) override;
    QCoro::Task<Either<Failure, Product>> getProductDetails(QString productId) override;
    QCoro::Task<Either<Failure, std::optional<ProductSummary>>>
    getProductSummary(std::optional<qint64> shopId = std::nullopt) override;
    QCoro::Task<Either<Failure, Product>> generateBarcode(QString productId) override;
    QCoro::Task<Either<Failure, bool>> deleteProduct(QString productId) override;
    QCoro::Task<Either<Failure, bool>> addProduct(Product product) override;
    QCoro::Task<Either<Failure, bool>> updateProduct(Product edited, Product opened) override;
    // `readStock` is the figure that `newStock` was worked out from, not a fresh reading.
    QCoro::Task<Either<Failure, StockWrite>> updateProductStock(QString productId, double newStock,
                                                                double readStock) override;
    QCoro::Task<Either<Failure, ProductAnalytics>> getProductAnalytics(QString productId) override;

    QCoro::Task<Either<Failure, QList<ProductCategory>>> getCategories() override;
    QList<ProductCategory> getCachedCategories() override;
    QCoro::Task<Either<Failure, ProductCategory>> addCategory(ProductCategory category) override;
    QCoro::Task<Either<Failure, ProductCategory>> updateCategory(ProductCategory category) override;
    QCoro::Task<Either<Failure, bool>> deleteCategory(QString categoryId) override;

private:
    QString activeShopText() const;

    std::shared_ptr<ProductsRemoteDataSource> m_remote;
    // May be null; getCategories checks it before use.
    std::shared_ptr<ShopCategoryStatsLocalDataSource> m_ranking;
};
