// quillo-bench-products: the Products tab on the stand-in's 15,000-product shop (the stand-in
// runs as its own process, so its work lands neither in the frames nor in the memory),
// in a 1280x720 window: the time to the first page shown, from an applied search to its cards
// shown, the frame times while scrolling through 2,000 products, and the client's memory with
// the tab open (at rest, after its idle heap trim) next to a minimal Qt Quick window
// (quillo-minimal-window, started as its own process in the same run). Not a test: numbers go
// into docs/performance.md by hand.
#include "bench_common/large_shop_bench.h"
#include "bench_common/window_bench.h"
#include "core/di/service_registry.h"
#include "core/utils/idle_heap_trim.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/label_printing/product_label_print_service.h"
#include "features/products/presentation/listing/product_listing_cubit.h"
#include "features/products/presentation/listing/products_page_model.h"
#include "host_application.h"
#include "platform/state/search_text_cubit.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // The client's own application object, so frames are asked for as in the client.
    HostApplication application(argc, argv);
    printMachineLoad("Start");
    const int searchRuns = benchEnvInt("RUNS", 15);
    const int scrollTarget = benchEnvInt("SCROLL_PRODUCTS", 2000);

    LargeShopBench bench(LargeShopBench::StandIn::ownProcess);
    if (!bench.isReady())
        return 1;
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<ProductsRepository>([&bench] { return bench.productsRepository(); });
    registry.registerSingleton<ProductLabelPrintService>([] {
        return std::make_shared<ProductLabelPrintService>(sl<ProductsRepository>(), nullptr);
    });

    QQmlApplicationEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    QElapsedTimer opening;
    opening.start();
    engine.loadData(
        "import QtQuick\nimport app\nAppWindow { width: 1280; height: 720; visible: true\n"
        "ProductsPage { objectName: \"page\"; anchors.fill: parent; standAlone: true } }\n",
        QUrl());
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    auto *page = window ? window->findChild<QQuickItem *>(QStringLiteral("page")) : nullptr;
    auto *model = page ? page->findChild<ProductsPageModel *>() : nullptr;
    auto *grid = page ? page->findChild<QQuickItem *>(QStringLiteral("productsGrid")) : nullptr;
    if (!model || !grid) {
        std::fprintf(stderr, "The products tab did not open\n");
        return 1;
    }
    ProductListingCubit *listing = model->listing();
    SearchTextCubit *search = model->search();
    (void)waitUntil([&] { return listing->products()->count() > 0; }, 30000);
    waitForFrame(window);
    const double firstPageMs = double(opening.nsecsElapsed()) / 1e6;

    // Search: from the applied text (after the typing pause) to its cards on screen.
    const QStringList words{QStringLiteral("masala"), QStringLiteral("rice"),
                            QStringLiteral("atta"),   QStringLiteral("dal"),
                            QStringLiteral("oil"),    QStringLiteral("tea"),
                            QStringLiteral("soap"),   QStringLiteral("ghee")};
    std::vector<double> searchMs;
    std::vector<double> keystrokeMs;
    for (int run = 0; run < searchRuns; ++run) {
        const QString text = words.at(run % words.size());
        QElapsedTimer typed;
        typed.start();
        search->updateSearchQuery(text);
        (void)waitUntil([&] { return search->state().query == text; }, 5000);
        QElapsedTimer applied;
        applied.start();
        (void)waitUntil([&] { return listing->state().paging.isLoading; }, 1000);
        (void)waitUntil([&] { return !listing->state().paging.isLoading; }, 10000);
        waitForFrame(window);
        searchMs.push_back(double(applied.nsecsElapsed()) / 1e6);
        keystrokeMs.push_back(double(typed.nsecsElapsed()) / 1e6);
        search->clearSearch();
        (void)waitUntil([&] { return !listing->state().paging.isLoading; }, 10000);
    }
    (void)waitUntil([&] { return listing->products()->count() > 0; }, 10000);

    // Scrolling: the view moves 40 pixels a frame, one frame every 16.7 ms as on a 60 Hz
    // display (or later, when a frame takes longer), until it has shown 2,000 products.
    FrameRecorder frames(window);
    const int columns = std::max(1, int(grid->width() / grid->property("cellWidth").toDouble()));
    const double cellHeight = grid->property("cellHeight").toDouble();
    const double targetY = double(scrollTarget / columns) * cellHeight;
    QElapsedTimer scrolling;
    scrolling.start();
    constexpr qint64 displayFrameNs = 16'666'667;
    while (grid->property("contentY").toDouble() < targetY && scrolling.elapsed() < 180000) {
        const qint64 nextFrameNs = scrolling.nsecsElapsed() + displayFrameNs;
        frames.markChange();
        grid->setProperty("contentY", grid->property("contentY").toDouble() + 40);
        waitForFrame(window);
        const qint64 leftNs = nextFrameNs - scrolling.nsecsElapsed();
        if (leftNs > 0)
            (void)waitUntil([&] { return scrolling.nsecsElapsed() >= nextFrameNs; },
                            int(leftNs / 1'000'000) + 1);
    }
    const qint64 shownProducts = listing->products()->count();
    const qint64 scrolledKiB = residentKiB();
    const qint64 tabKiB = residentKiBAtRest(IdleHeapTrim::idleMs);

    const qint64 minimalKiB = minimalWindowKiB();

    std::printf("First page shown: %.0f ms (from loading the tab)\n", firstPageMs);
    std::printf("Search applied -> cards shown: median %.1f ms, p95 %.1f ms (%d searches)\n",
                median(searchMs), percentile(searchMs, 0.95), searchRuns);
    std::printf("Keystroke -> cards shown (includes the 300 ms typing pause): median %.1f ms\n",
                median(keystrokeMs));
    std::printf("Scrolling through %lld products: %zu steps in %zu frames, work of each step's "
                "frame p95 %.2f ms (median %.2f)\n",
                shownProducts, frames.changeWorkMs().size(), frames.workMs().size(),
                percentile(frames.changeWorkMs(), 0.95), median(frames.changeWorkMs()));
    std::printf("Memory (resident): right after the scrolling %lld MiB\n", scrolledKiB / 1024);
    printMemoryAgainstMinimal(tabKiB, minimalKiB);
    printMachineLoad("End");
    return 0;
}
