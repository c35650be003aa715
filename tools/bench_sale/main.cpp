// quillo-bench-sale: how long the sale screen's busiest step takes with the stand-in's
// 15,000-product shop: adding a product to a cart of 50 lines and computing the bill (subtotal,
// GST, total, unit count). Prints the median of RUNS runs after WARMUP untimed runs. Not a test.
#include "bench_common/large_shop_bench.h"
#include "bench_common/window_bench.h"
#include "catalogue/large_shop_seed.h"
#include "features/pos/fake_pos_repository.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/products/domain/repositories/products_repository.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int cartLines = 50;
constexpr int pageLimit = 500;

// A coroutine that takes its arguments by value: the copies live in its frame, so they stay valid
// while the request is suspended.
QCoro::Task<std::optional<Either<Failure, PaginatedProducts>>>
benchPage(std::shared_ptr<ProductsRepository> repository, QString cursor)
{
    co_return co_await repository->getProducts(ProductFilters{}, pageLimit, QString(), cursor);
}

// The whole shop, page by page, as the sale catalogue loads it.
QList<Product> loadShop(const std::shared_ptr<ProductsRepository> &repository)
{
    // A failed page discards what was gathered and returns an empty list, so the caller never
    // measures on part of a shop. Loading ends when either hasMore is false or no next cursor
    // came.
    QList<Product> products;
    QString cursor = QStringLiteral("1");
    while (true) {
        // Waits in a nested event loop until the page has arrived, so the application object must
        // already exist.
        const auto page = QCoro::waitFor(benchPage(repository, cursor));
        if (!page || page->isLeft())
            return {};
        products.append(page->rightValue().products);
        if (!page->rightValue().hasMore || !page->rightValue().nextCursor)
            return products;
        cursor = *page->rightValue().nextCursor;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Only a default: a platform set by the caller is kept. It has to be set before the
    // QGuiApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runs = benchEnvInt("RUNS", 201);
    const int warmup = benchEnvInt("WARMUP", 20);

    printCoresAndLoad("Start");
    LargeShopBench bench;
    if (!bench.isReady())
        return 1;
    const QList<Product> catalogue = loadShop(bench.productsRepository());
    QList<Product> sellable;
    // Tracked products need a stock of 2, enough for one unit already in the cart and one more
    // from a timed add. Products without tracked inventory pass whatever their stock.
    for (const Product &product : catalogue) {
        if (!product.manageInventory || product.currentStock >= 2)
            sellable.append(product);
    }
    // Also catches the empty list of a failed load, before anything is drawn from sellable.
    if (sellable.size() < cartLines + 1) {
        std::fprintf(stderr, "The large shop did not load\n");
        return 1;
    }

    PosCartCubit cart(std::make_shared<FakePosRepository>(), {});
    // The fixed seed gives the same sequence of draws in each start, so results can be compared
    // between builds.
    QRandomGenerator random(16);
    for (int line = 0; line < cartLines; ++line)
        cart.addProduct(sellable[random.bounded(int(sellable.size()))], 1);
    std::vector<double> millis;
    double total = 0;
    for (int run = 0; run < warmup + runs; ++run) {
        const Product &added = sellable[random.bounded(int(sellable.size()))];
        // Read before the add, since it is the quantity the line returns to: a product held once
        // goes to 2 and back to 1.
        const double quantityBefore = cart.state().quantityForProduct(added.id);
        QElapsedTimer timer;
        timer.start();
        cart.addProduct(added, 1);
        const PosCartState &state = cart.state();
        // The sums are computed inside the timed span. Their result is printed at the end as the
        // checksum, which holds the last run's value.
        total = state.subtotal() + state.gst() + state.total() + state.itemCount();
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        // With the defaults, runs 0 to 19 do the full work but are not recorded, and the next 201
        // are.
        if (run >= warmup)
            millis.push_back(elapsed);
        // Back to 50 lines as they were.
        for (const CartItem &item : cart.state().items) {
            if (item.product.id == added.id) {
                // The update takes the line's own id, not the product's. The loop stops right
                // after it, so it does not walk on through items the update may have changed.
                cart.updateQuantity(item.id, quantityBefore);
                break;
            }
        }
        // Pending events are handled after the clock was read, so their cost stays out of the
        // measured time.
        application.processEvents();
    }
    std::printf("%lld products in shop %d, a cart of %d lines; median of %d runs after %d "
                "warm-up runs\n",
                static_cast<long long>(catalogue.size()), LargeShopSeed::shopId, cartLines, runs,
                warmup);
    std::printf("add a product and compute the bill: median %.3f ms, slowest %.3f ms "
                "(checksum %.0f)\n",
                median(millis), *std::max_element(millis.begin(), millis.end()), total);
    printCoresAndLoad("End");
    return 0;
}
