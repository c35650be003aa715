#pragma once

#include "features/products/domain/repositories/products_repository.h"

#include <QList>
#include <QObject>
#include <memory>

// A products repository for state holder tests. Pages are answered by cursor ("1" without
// one) from `pages`, or with the failure in `failing` for that cursor; while `hold` is set a
// page call waits until the test answers it with release(). Categories, summary and the
// generated barcode come from their fields. Other calls fail.
class ScriptedProductsRepository : public ProductsRepository
{
public:
    using PageAnswer = Either<Failure, PaginatedProducts>;

    struct PageCall
    {
        ProductFilters filters;
        QString search;
        std::optional<QString> cursor;
        std::optional<qint64> shopId;
    };

    QHash<QString, PaginatedProducts> pages;
    QHash<QString, Failure> failing;
    bool hold = false;
    QList<PageCall> pageCalls;
    QList<ProductCategory> categories;
    std::optional<ProductSummary> summary;
    int overviewCalls = 0;            // category reads
    std::optional<Product> generated; // none: the barcode call fails
    int generateCalls = 0;

    ScriptedProductsRepository();
    ~ScriptedProductsRepository() override;

    // Answers held page call number `index` (0-based over all page calls) from the script.
    void release(int index);
    int heldCount() const;

    QCoro::Task<PageAnswer> getProducts(ProductFilters filters, int limit, QString search,
                                        std::optional<QString> cursor,
                                        std::optional<qint64> shopId) override;
    QCoro::Task<Either<Failure, QList<ProductCategory>>> getCategories() override;
    QList<ProductCategory> getCachedCategories() override { return categories; }
    QCoro::Task<Either<Failure, std::optional<ProductSummary>>>
    getProductSummary(std::optional<qint64> shopId) override;
    QCoro::Task<Either<Failure, Product>> generateBarcode(QString productId) override;

    QCoro::Task<Either<Failure, Product>> getProductDetails(QString) override;
    QCoro::Task<Either<Failure, bool>> deleteProduct(QString) override;
    QCoro::Task<Either<Failure, bool>> addProduct(Product) override;
    QCoro::Task<Either<Failure, bool>> updateProduct(Product, Product) override;
    QCoro::Task<Either<Failure, StockWrite>> updateProductStock(QString, double, double) override;
    QCoro::Task<Either<Failure, ProductAnalytics>> getProductAnalytics(QString) override;
    QCoro::Task<Either<Failure, ProductCategory>> addCategory(ProductCategory) override;
    QCoro::Task<Either<Failure, ProductCategory>> updateCategory(ProductCategory) override;
    QCoro::Task<Either<Failure, bool>> deleteCategory(QString) override;

private:
    PageAnswer answerFor(const std::optional<QString> &cursor) const;

    class Gate;
    QList<std::shared_ptr<Gate>> m_gates; // one per page call; null when not held
};

// A page of these products; `next` names the next page's cursor.
PaginatedProducts productPage(QList<Product> products, std::optional<QString> next = std::nullopt);
// Products "<from>" .. "<from + count - 1>", named "Item <n>", 5 pcs each.
QList<Product> numberedProducts(int from, int count);
QStringList productIds(const QList<Product> &products);
