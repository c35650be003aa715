/*
 * Implements the whole products repository interface so that a test double has to override just
 * the calls it uses. The asynchronous operations go through one template that finishes at once
 * with a server failure, so an unplanned call shows up as a left value and not as believable data.
 * The cached category read has no room for a failure in its return type and answers with an empty
 * list.
 */
#pragma once

#include "features/products/domain/repositories/products_repository.h"

// A products repository whose every operation fails with "unused": a test double derives from
// it and answers only what its test calls.
class ProductsRepositoryStub : public ProductsRepository
{
public:
    QCoro::Task<Either<Failure, PaginatedProducts>> getProducts(ProductFilters, int, QString,
                                                                std::optional<QString>,
                                                                std::optional<qint64>) override
    {
        return unused<PaginatedProducts>();
    }
    QCoro::Task<Either<Failure, Product>> getProductDetails(QString) override
    {
        return unused<Product>();
    }
    QCoro::Task<Either<Failure, std::optional<ProductSummary>>>
    getProductSummary(std::optional<qint64>) override
    {
        return unused<std::optional<ProductSummary>>();
    }
    QCoro::Task<Either<Failure, Product>> generateBarcode(QString) override
    {
        return unused<Product>();
    }
    QCoro::Task<Either<Failure, bool>> deleteProduct(QString) override { return unused<bool>(); }
    QCoro::Task<Either<Failure, bool>> addProduct(Product) override { return unused<bool>(); }
    QCoro::Task<Either<Failure, bool>> updateProduct(Product, Product) override
    {
        return unused<bool>();
    }
    QCoro::Task<Either<Failure, StockWrite>> updateProductStock(QString, double, double) override
    {
        return unused<StockWrite>();
    }
    QCoro::Task<Either<Failure, ProductAnalytics>> getProductAnalytics(QString) override
    {
        return unused<ProductAnalytics>();
    }
    QCoro::Task<Either<Failure, QList<ProductCategory>>> getCategories() override
    {
        return unused<QList<ProductCategory>>();
    }
    // Looks the same as a shop with nothing cached, so a test that depends on cached categories
    // has to override it.
    QList<ProductCategory> getCachedCategories() override { return {}; }
    QCoro::Task<Either<Failure, ProductCategory>> addCategory(ProductCategory) override
    {
        return unused<ProductCategory>();
    }
    QCoro::Task<Either<Failure, ProductCategory>> updateCategory(ProductCategory) override
    {
        return unused<ProductCategory>();
    }
    QCoro::Task<Either<Failure, bool>> deleteCategory(QString) override { return unused<bool>(); }

protected:
    // T appears in the return type alone and can't be deduced, so callers name it. The coroutine
    // awaits nothing before it returns the failure.
    template <typename T> static QCoro::Task<Either<Failure, T>> unused()
    {
        co_return Either<Failure, T>::left(Failure::server(QStringLiteral("unused")));
    }
};
