#pragma once

#include "core/services/image_picker.h"
#include "core/widgets/app_snackbar.h"
#include "features/products/products_repository_stub.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QObject>
#include <chrono>

// Hosts toasts while it lives, so the one a state holder shows can be read back.
class ToastHost
{
public:
    ToastHost() { AppSnackbar::instance().attachHost(&m_host); }
    ~ToastHost()
    {
        if (auto *toast = AppSnackbar::instance().current())
            toast->dismiss(false);
        AppSnackbar::instance().detachHost(&m_host);
    }
    // The message of the toast on show; empty when none.
    static QString message()
    {
        const auto *toast = AppSnackbar::instance().current();
        return toast ? toast->message() : QString();
    }
    static QString type()
    {
        const auto *toast = AppSnackbar::instance().current();
        return toast ? toast->typeName() : QString();
    }

private:
    QObject m_host;
};

// Answers every pick with `choice` (none: cancelled), after `delayMs` when set (the dialog
// open that long), and counts the picks, their limits and the answers given.
class ScriptedImagePicker : public ImagePicker
{
public:
    std::optional<QStringList> choice;
    QList<int> limits;
    int delayMs = 0;
    int answered = 0;

    QCoro::Task<std::optional<QStringList>> pickImages(int limit) override
    {
        limits.append(limit);
        std::optional<QStringList> answer = choice;
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        ++answered;
        co_return answer;
    }
};

// A products repository for state-holder tests: the writes (products, stock, added categories)
// are recorded and answered after `delayMs` with `writeFailure` when set; the categories are
// `categories`. It holds the stock of
// each product in `stocks`: a product read answers it, and a stock write changes it only when it
// was worked out from it.
class RecordingProductsRepository : public ProductsRepositoryStub
{
public:
    QList<Product> added;
    QList<std::pair<Product, Product>> updated; // edited, opened
    QList<std::pair<QString, double>> stockUpdates;
    QHash<QString, double> stocks;
    int productReads = 0;
    QList<ProductCategory> categories;
    QList<ProductCategory> addedCategories;
    std::optional<Failure> writeFailure;
    std::optional<Failure> categoriesFailure;
    int delayMs = 1;
    int categoryLoads = 0;
    int answers = 0; // writes and category loads answered

    QCoro::Task<Either<Failure, bool>> addProduct(Product product) override
    {
        added.append(product);
        co_return co_await answer();
    }
    QCoro::Task<Either<Failure, bool>> updateProduct(Product edited, Product opened) override
    {
        updated.append({edited, opened});
        co_return co_await answer();
    }
    QCoro::Task<Either<Failure, Product>> getProductDetails(QString id) override
    {
        ++productReads;
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        co_return Either<Failure, Product>::right(
            Product{.id = id, .currentStock = stocks.value(id)});
    }
    QCoro::Task<Either<Failure, StockWrite>> updateProductStock(QString id, double stock,
                                                                double readStock) override
    {
        stockUpdates.append({id, stock});
        const Either<Failure, bool> written = co_await answer();
        if (written.isLeft())
            co_return Either<Failure, StockWrite>::left(written.leftValue());
        if (stocks.value(id) != readStock)
            co_return Either<Failure, StockWrite>::right(StockWrite::stockMoved);
        stocks.insert(id, stock);
        co_return Either<Failure, StockWrite>::right(StockWrite::saved);
    }
    QCoro::Task<Either<Failure, ProductCategory>> addCategory(ProductCategory category) override
    {
        addedCategories.append(category);
        const Either<Failure, bool> written = co_await answer();
        if (written.isLeft())
            co_return Either<Failure, ProductCategory>::left(written.leftValue());
        category.id = QString::number(100 + addedCategories.size());
        co_return Either<Failure, ProductCategory>::right(category);
    }
    QCoro::Task<Either<Failure, QList<ProductCategory>>> getCategories() override
    {
        ++categoryLoads;
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        ++answers;
        if (categoriesFailure)
            co_return Either<Failure, QList<ProductCategory>>::left(*categoriesFailure);
        co_return Either<Failure, QList<ProductCategory>>::right(categories);
    }

private:
    QCoro::Task<Either<Failure, bool>> answer()
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        ++answers;
        if (writeFailure)
            co_return Either<Failure, bool>::left(*writeFailure);
        co_return Either<Failure, bool>::right(true);
    }
};
