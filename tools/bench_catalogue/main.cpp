// quillo-bench-catalogue: how long the products repository takes, from the request to the
// parsed rows, against the stand-in's 15,000-product shop (in-process, on this machine).
// Prints the median of RUNS runs per case after WARMUP untimed runs. Not a test.
#include "bench_common/large_shop_bench.h"
#include "bench_common/window_bench.h"
#include "catalogue/large_shop_seed.h"
#include "features/products/domain/repositories/products_repository.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <vector>

namespace {

struct BenchCase
{
    const char *label;
    int limit;
    QString search;
};

// Both arguments come by value, so the coroutine's frame keeps the repository and the search text
// alive while the request is suspended. An empty optional stands for no answer at all, a left
// value for a failure the repository reported.
QCoro::Task<std::optional<Either<Failure, PaginatedProducts>>>
benchFetch(std::shared_ptr<ProductsRepository> repository, int limit, QString search)
{
    co_return co_await repository->getProducts(ProductFilters{}, limit, std::move(search));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // has to be set before it. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runs = benchEnvInt("RUNS", 21);
    const int warmup = benchEnvInt("WARMUP", 3);

    LargeShopBench bench;
    if (!bench.isReady())
        return 1;
    // Declared after the bench and so destroyed before it: the repository never outlives the
    // environment its calls go through.
    const auto repository = bench.productsRepository();

    const BenchCase cases[] = {
        {"products tab, first page of 20", 20, QString()},
        {"sale picker, first page of 50", 50, QString()},
        {"search \"masala\", first page of 20", 20, QStringLiteral("masala")},
    };
    printCoresAndLoad("Start");
    std::printf("%d products in shop %d; median of %d runs after %d warm-up runs\n",
                LargeShopSeed::productCount, LargeShopSeed::shopId, runs, warmup);
    for (const BenchCase &benchCase : cases) {
        std::vector<double> millis;
        qsizetype rows = 0;
        qint64 total = 0;
        // With the defaults the loop makes 24 fetches: runs 0 to 2 only warm up, runs 3 to 23 give
        // the 21 times the median is taken from.
        for (int run = 0; run < warmup + runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const auto result =
                QCoro::waitFor(benchFetch(repository, benchCase.limit, benchCase.search));
            const double elapsed = double(timer.nsecsElapsed()) / 1e6;
            // One failed fetch, even a warm-up one, ends the whole program with exit code 1, so no
            // median is printed from an incomplete set.
            if (!result || result->isLeft()) {
                std::fprintf(stderr, "%s failed: %s\n", benchCase.label,
                             result ? qPrintable(result->leftValue().message) : "no answer");
                return 1;
            }
            rows = result->rightValue().products.size();
            total = result->rightValue().totalCount;
            if (run >= warmup)
                millis.push_back(elapsed);
        }
        std::printf("%-38s %6.1f ms  (%lld rows of %lld)\n", benchCase.label, median(millis),
                    static_cast<long long>(rows), static_cast<long long>(total));
    }
    printCoresAndLoad("End");
    return 0;
}
