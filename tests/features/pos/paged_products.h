/*
 * Serves tests a product catalogue from memory. A request picks its page by cursor, waits delayMs
 * and then answers, or fails as offline when no page has that key. The two counters rise before
 * and after the wait, so their difference is the number of requests still under way.
 */
#pragma once

#include "features/products/products_repository_stub.h"

#include <QCoro/QCoroTimer>
#include <QHash>

using ProductsPage = Either<Failure, PaginatedProducts>;

// Pages of products by cursor ("1" without one); anything else of the catalogue fails.
class PagedProducts : public ProductsRepositoryStub
{
public:
    QHash<QString, PaginatedProducts> pages;
    QList<ProductCategory> categories;
    int delayMs = 1;
    int requests = 0;
    int answers = 0;

    QCoro::Task<ProductsPage> getProducts(ProductFilters, int, QString,
                                          std::optional<QString> cursor,
                                          std::optional<qint64>) override
    {
        ++requests;
        const QString key = cursor.value_or(QStringLiteral("1"));
        // Copied before the wait, so a test that changes the pages meanwhile does not alter an
        // answer already under way.
        const PaginatedProducts page = pages.value(key);
        const bool known = pages.contains(key);
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        ++answers;
        if (!known)
            co_return ProductsPage::left(Failure::network("offline"));
        co_return ProductsPage::right(page);
    }
    QCoro::Task<Either<Failure, QList<ProductCategory>>> getCategories() override
    {
        co_return Either<Failure, QList<ProductCategory>>::right(
            QList<ProductCategory>(categories));
    }
};
