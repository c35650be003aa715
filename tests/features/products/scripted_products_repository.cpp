/*
 * Stands in for the products service with answers that a test scripts and times. A page call is
 * logged, given a gate slot, and then answered at once or suspended until the test opens its gate
 * by call index. The script is read after that wait, so a test can still change the answer of a
 * call it is holding. The remaining reads answer from plain fields, and operations without a
 * script share one fixed failure. The free functions build pages and products to script, and
 * reduce products to ids for comparing.
 */
#include "scripted_products_repository.h"

#include <QCoro/QCoroSignal>

// A signal has no memory, so `released` records that the gate was opened. That keeps release()
// from firing twice and lets heldCount() tell waiting calls from answered ones.
class ScriptedProductsRepository::Gate : public QObject
{
    Q_OBJECT

public:
    bool released = false;

signals:
    void opened();
};

ScriptedProductsRepository::ScriptedProductsRepository() = default;
ScriptedProductsRepository::~ScriptedProductsRepository() = default;

ScriptedProductsRepository::PageAnswer
ScriptedProductsRepository::answerFor(const std::optional<QString> &cursor) const
{
    // A failure wins over a page scripted for the same cursor. A cursor found in neither table
    // gets a default-constructed page as a success, not a failure.
    const QString key = cursor.value_or(QStringLiteral("1"));
    if (failing.contains(key))
        return PageAnswer::left(failing.value(key));
    // Each answer has a list of its own, as one read from the service has, so a holder that
    // keeps a reference into a list it has since replaced fails here as it would in the app.
    PaginatedProducts page = pages.value(key);
    // Copying a QList only shares its buffer. Building one from the iterator pair allocates a new
    // buffer.
    page.products = QList<Product>(page.products.cbegin(), page.products.cend());
    return PageAnswer::right(page);
}

void ScriptedProductsRepository::release(int index)
{
    // value() gives a null gate for an index outside the list, so an unknown index, a call that
    // was not held and a second release all do nothing.
    const auto gate = m_gates.value(index);
    if (!gate || gate->released)
        return;
    // Set before the signal, so code that runs on it already sees this call as answered.
    gate->released = true;
    emit gate->opened();
}

int ScriptedProductsRepository::heldCount() const
{
    int held = 0;
    for (const auto &gate : m_gates)
        held += gate && !gate->released ? 1 : 0;
    return held;
}

QCoro::Task<ScriptedProductsRepository::PageAnswer>
ScriptedProductsRepository::getProducts(ProductFilters filters, int, QString search,
                                        std::optional<QString> cursor, std::optional<qint64> shopId)
{
    // Logged before the wait, so a test can inspect a call that is still held. The page size is
    // not recorded.
    pageCalls.append({filters, search, cursor, shopId});
    // `hold` is read once per call: clearing it later does not free calls already waiting. Unheld
    // calls append a null gate too, which keeps release() indices equal to call numbers.
    std::shared_ptr<Gate> gate = hold ? std::make_shared<Gate>() : nullptr;
    m_gates.append(gate);
    if (gate)
        co_await qCoro(gate.get(), &Gate::opened);
    co_return answerFor(cursor);
}

QCoro::Task<Either<Failure, QList<ProductCategory>>> ScriptedProductsRepository::getCategories()
{
    ++overviewCalls;
    co_return Either<Failure, QList<ProductCategory>>::right(QList<ProductCategory>(categories));
}

QCoro::Task<Either<Failure, std::optional<ProductSummary>>>
ScriptedProductsRepository::getProductSummary(std::optional<qint64>)
{
    // A missing summary is still a successful answer, holding an empty optional.
    co_return Either<Failure, std::optional<ProductSummary>>::right(
        std::optional<ProductSummary>(summary));
}

QCoro::Task<Either<Failure, Product>> ScriptedProductsRepository::generateBarcode(QString)
{
    ++generateCalls;
    if (!generated)
        co_return Either<Failure, Product>::left(
            Failure::network(QStringLiteral("No internet connection. Please check your network.")));
    co_return Either<Failure, Product>::right(Product(*generated));
}

namespace scripted_products_detail {
template <typename T> QCoro::Task<Either<Failure, T>> unused()
{
    co_return Either<Failure, T>::left(Failure::server(QStringLiteral("unused")));
}
} // namespace scripted_products_detail

QCoro::Task<Either<Failure, Product>> ScriptedProductsRepository::getProductDetails(QString)
{
    return scripted_products_detail::unused<Product>();
}
QCoro::Task<Either<Failure, bool>> ScriptedProductsRepository::deleteProduct(QString)
{
    return scripted_products_detail::unused<bool>();
}
QCoro::Task<Either<Failure, bool>> ScriptedProductsRepository::addProduct(Product)
{
    return scripted_products_detail::unused<bool>();
}
QCoro::Task<Either<Failure, bool>> ScriptedProductsRepository::updateProduct(Product, Product)
{
    return scripted_products_detail::unused<bool>();
}
QCoro::Task<Either<Failure, StockWrite>>
ScriptedProductsRepository::updateProductStock(QString, double, double)
{
    return scripted_products_detail::unused<StockWrite>();
}
QCoro::Task<Either<Failure, ProductAnalytics>>
ScriptedProductsRepository::getProductAnalytics(QString)
{
    return scripted_products_detail::unused<ProductAnalytics>();
}
QCoro::Task<Either<Failure, ProductCategory>>
ScriptedProductsRepository::addCategory(ProductCategory)
{
    return scripted_products_detail::unused<ProductCategory>();
}
QCoro::Task<Either<Failure, ProductCategory>>
ScriptedProductsRepository::updateCategory(ProductCategory)
{
    return scripted_products_detail::unused<ProductCategory>();
}
QCoro::Task<Either<Failure, bool>> ScriptedProductsRepository::deleteCategory(QString)
{
    return scripted_products_detail::unused<bool>();
}

PaginatedProducts productPage(QList<Product> products, std::optional<QString> next)
{
    // Counted before the list is moved from, since the initializers run in order and would read an
    // emptied list. It is the size of this page, not of all pages together.
    const qint64 count = products.size();
    return PaginatedProducts{.products = std::move(products),
                             .hasMore = next.has_value(),
                             .nextCursor = std::move(next),
                             .totalCount = count};
}

QList<Product> numberedProducts(int from, int count)
{
    // numberedProducts(3, 2) gives ids "3" and "4" at prices 30 and 40; a count of 0 gives an
    // empty list.
    QList<Product> products;
    for (int i = from; i < from + count; ++i)
        products.append(Product{.id = QString::number(i),
                                .name = QStringLiteral("Item %1").arg(i),
                                .sku = QStringLiteral("SKU-%1").arg(i),
                                .price = 10.0 * i,
                                .currentStock = 5,
                                .unit = QStringLiteral("pcs")});
    return products;
}

QStringList productIds(const QList<Product> &products)
{
    QStringList ids;
    for (const Product &product : products)
        ids.append(product.id);
    return ids;
}

#include "scripted_products_repository.moc"
