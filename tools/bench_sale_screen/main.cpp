// quillo-bench-sale-screen: the sale tab on the stand-in's 15,000-product shop (the stand-in runs
// as its own process, so its work lands neither in the frames nor in the memory), in a 1280x720
// window: from a click on a product tile to the frame that shows the product's cart line, from a
// search typed as a person types it to the frame that shows the first tile of its result (with
// and without the typing pauses), and the client's memory with the tab open next to a minimal Qt
// Quick window (quillo-minimal-window, started as its own process in the same run). Exits with 1
// when a search's result was not shown. Not a test: numbers go into the README by hand.
#include "bench_common/large_shop_bench.h"
#include "bench_common/window_bench.h"
#include "catalogue/large_shop_seed.h"
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/shop_figures/dashboard_remote_datasource.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "core/utils/idle_heap_trim.h"
#include "core/utils/pos_format_utils.h"
#include "feature_registrations.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_catalog_cubit.h"
#include "features/pos/presentation/cubits/pos_filter_cubit.h"
#include "features/pos/presentation/screen/pos_sale_cart.h"
#include "features/pos/presentation/screen/pos_sale_catalog.h"
#include "features/pos/presentation/screen/pos_sale_screen.h"
#include "features/pos/presentation/screen/pos_scanner_keys.h"
#include "features/products/domain/repositories/products_repository.h"
#include "host_application.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// The shown item of that name under root, or null.
QQuickItem *shownItem(QQuickItem *root, const QString &name)
{
    for (QQuickItem *child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = shownItem(child, name))
            return found;
    }
    return nullptr;
}

// Whether the item lies wholly inside the view on screen.
bool inside(const QQuickItem *item, const QQuickItem *view)
{
    const QRectF shown = view->mapRectToScene(view->boundingRect());
    return shown.contains(item->mapRectToScene(item->boundingRect()));
}

// The tiles wholly on screen in the grid, by product id.
QList<QPair<QString, QQuickItem *>> tilesOnScreen(QQuickItem *grid)
{
    QList<QPair<QString, QQuickItem *>> tiles;
    const QString prefix = QStringLiteral("posProductCard_");
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName().startsWith(prefix) && inside(child, grid))
                tiles.append({child->objectName().mid(prefix.size()), child});
            else
                collect(child);
        }
    };
    collect(grid);
    return tiles;
}

void click(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

// Lets animations end (the tile's press, the side panel opening), then waits (up to 2 s) until
// no frame has come for 50 ms, so that the next step does not find a frame under way.
void settle(QQuickWindow *window, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        waitForFrame(window);
    std::atomic<int> swaps = 0;
    const auto counting = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&] { ++swaps; }, Qt::DirectConnection);
    clock.restart();
    for (int seen = -1; seen != swaps && clock.elapsed() < 2000;) {
        seen = swaps;
        QTest::qWait(50);
    }
    QObject::disconnect(counting);
}

// The registrations the sale tab reads (the shop's receipt settings among them), with the
// benchmark's session and catalogue.
void registerSaleTab(LargeShopBench &bench)
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<ProductsRepository>([&bench] { return bench.productsRepository(); });
    // The cart follows the session's shop; this session never changes.
    registry.registerSingleton<AuthStatusCubit>([] {
        return std::make_shared<AuthStatusCubit>(nullptr, sl<AuthLocalProvider>(), nullptr,
                                                 nullptr);
    });
    // The catalogue ranks categories by the shop's sales.
    registry.registerFactory<DashboardRemoteDataSource>([] {
        return std::make_shared<DashboardRemoteDataSource>(
            sl<ApiService>(), [] { return sl<AuthLocalProvider>()->activeShopId(); });
    });
    configureCategoryRankingDI();
    QCoro::waitFor(SharedPref::load());
    configureReceiptSettingsDI();
    configurePosDI();
}

// Records when the last typing pause ended: the catalogue filters as its pause timer fires.
class PauseEndWatch : public QObject
{
public:
    explicit PauseEndWatch(const ShownFrameTimer &clock)
        : m_clock(clock)
    {
    }
    double lastEndMs() const { return m_lastEndMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            const auto *timer = qobject_cast<QTimer *>(watched);
            if (timer && timer->isSingleShot() &&
                timer->intervalAsDuration() == PosSaleCatalog::searchDelay)
                m_lastEndMs = m_clock.elapsedMs();
        }
        return false;
    }

private:
    const ShownFrameTimer &m_clock;
    double m_lastEndMs = 0;
};

// A person's pause between two keys; a barcode scanner's characters come within burstGap.
constexpr int typingGapMs = 150;
static_assert(typingGapMs > 2 * PosScannerKeys::burstGap.count());

void printSpread(const char *what, const std::vector<double> &ms, const std::vector<double> &frames)
{
    std::printf("%s: median %.1f ms (p95 %.1f ms), median %.0f frames (p95 %.0f), %zu runs\n", what,
                median(ms), percentile(ms, 0.95), median(frames), percentile(frames, 0.95),
                ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    // The client's own application object, so frames are asked for as in the client.
    HostApplication application(argc, argv);
    printMachineLoad("Start");
    const int tapRuns = benchEnvInt("TAPS", 40);
    const int searchRuns = benchEnvInt("SEARCHES", 16);

    LargeShopBench bench(LargeShopBench::StandIn::ownProcess);
    if (!bench.isReady())
        return 1;
    registerSaleTab(bench);
    const qint64 startKiB = residentKiB();

    QQmlApplicationEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    QElapsedTimer opening;
    opening.start();
    engine.loadData(
        "import QtQuick\nimport app\nAppWindow { width: 1280; height: 720; visible: true\n"
        "PosPage { objectName: \"page\"; anchors.fill: parent } }\n",
        QUrl());
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    auto *page = window ? window->findChild<QQuickItem *>(QStringLiteral("page")) : nullptr;
    auto *screen = page ? page->property("screen").value<PosSaleScreen *>() : nullptr;
    auto *grid = page ? page->findChild<QQuickItem *>(QStringLiteral("posProductGrid")) : nullptr;
    auto *lines = page ? page->findChild<QQuickItem *>(QStringLiteral("posCartLines")) : nullptr;
    if (!screen || !grid || !lines) {
        std::fprintf(stderr, "The sale tab did not open\n");
        return 1;
    }
    PosCatalogCubit *catalog = screen->catalog()->catalogCubit();
    const auto cart = sl<PosCartCubit>();
    (void)QTest::qWaitFor([&] { return screen->catalog()->catalogBody() == u"products"; }, 30000);
    waitForFrame(window);
    const double firstPageMs = double(opening.nsecsElapsed()) / 1e6;
    const qint64 firstPageKiB = residentKiB();
    (void)QTest::qWaitFor(
        [&] { return catalog->state().allProducts.size() >= LargeShopSeed::productCount; }, 300000);
    const double wholeShopMs = double(opening.nsecsElapsed()) / 1e6;
    settle(window, 500);
    const qint64 wholeShopKiB = residentKiB();

    // Points into the catalogue's products: a copy of them would count in the memory measured.
    const PosCatalogProducts shop = catalog->state().allProducts;
    QHash<QString, const PosCatalogProduct *> products;
    for (const PosCatalogProduct &product : shop)
        products.insert(product.id, &product);
    const auto countedAndFree = [&](const QString &id) {
        const auto found = products.constFind(id);
        return found != products.cend() && !isWeightedUnit((*found)->unit()) &&
               (!(*found)->manageInventory || (*found)->currentStock >= 2) &&
               cart->state().quantityForProduct(id) == 0;
    };
    const auto lineOf = [&](const QString &productId) -> QString {
        for (const CartItem &item : cart->state().items) {
            if (item.product.id == productId)
                return item.id;
        }
        return {};
    };
    const auto lineShown = [&](const QString &productId) {
        const QString lineId = lineOf(productId);
        QQuickItem *line =
            lineId.isEmpty() ? nullptr : shownItem(lines, QStringLiteral("posCartLine_") + lineId);
        return line && inside(line, lines);
    };
    const auto quantityShown = [&](const QString &productId, const QString &text) {
        QQuickItem *quantity =
            shownItem(lines, QStringLiteral("posCartQuantity_") + lineOf(productId));
        return quantity && quantity->property("text").toString() == text;
    };
    // The shop's loose goods come first: the grid starts at the first row of counted goods.
    KeyedListModel *rows = screen->catalog()->gridRows();
    const int productsRole = int(rows->roleNames().key("products"));
    const auto showCountedGoods = [&] {
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QVariantList tiles = rows->data(rows->index(row), productsRole).toList();
            if (!tiles.isEmpty() && !tiles.constFirst().toMap().value("weighed").toBool()) {
                QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, row),
                                          Q_ARG(int, 0));
                break;
            }
        }
        settle(window, 100);
    };
    // A tile of counted goods not in the cart, wholly on screen: the grid moves on by half its
    // height until one shows.
    const auto nextTile = [&]() -> QPair<QString, QQuickItem *> {
        for (int step = 0; step < 400; ++step) {
            for (const auto &tile : tilesOnScreen(grid)) {
                if (countedAndFree(tile.first))
                    return tile;
            }
            const double end = grid->property("contentHeight").toDouble() - grid->height();
            const double nextY = grid->property("contentY").toDouble() + grid->height() / 2;
            if (nextY < end) {
                grid->setProperty("contentY", nextY);
                settle(window, 30);
            } else {
                showCountedGoods();
            }
        }
        return {};
    };

    showCountedGoods();
    ShownFrameTimer shownTimer(window);
    // The first product into an empty cart also opens the side panel, which narrows the grid.
    auto first = nextTile();
    if (!first.second) {
        std::fprintf(stderr, "No product tile to click\n");
        return 1;
    }
    shownTimer.start([&, id = first.first] { return lineShown(id); });
    click(window, first.second);
    const std::optional<ShownFrame> firstTap = shownTimer.wait();
    settle(window, 600);

    // Taps on products not in the cart yet, then a second tap on the same tile; between runs the
    // product leaves the cart again.
    std::vector<double> tapMs, tapFrames, againMs, againFrames;
    for (int run = 0; run < tapRuns; ++run) {
        const auto tile = nextTile();
        if (!tile.second)
            break;
        const QString id = tile.first;
        shownTimer.start([&, id] { return lineShown(id); });
        click(window, tile.second);
        if (const auto shown = shownTimer.wait()) {
            tapMs.push_back(shown->ms);
            tapFrames.push_back(shown->frames);
        }
        settle(window, 150);
        if (QQuickItem *again = shownItem(grid, QStringLiteral("posProductCard_") + id)) {
            shownTimer.start([&, id] { return quantityShown(id, QStringLiteral("2")); });
            click(window, again);
            if (const auto shown = shownTimer.wait()) {
                againMs.push_back(shown->ms);
                againFrames.push_back(shown->frames);
            }
            settle(window, 150);
        }
        screen->cart()->removeProduct(id);
        settle(window, 150);
    }

    // Searches: the word typed into the search field as a person types it (a burst at machine
    // speed would be a barcode scan to the sale tab), timed from its last keystroke to the frame
    // that shows the first tile of the result. A search whose result never shows fails the run.
    const QStringList words{QStringLiteral("masala"), QStringLiteral("rice"),
                            QStringLiteral("atta"),   QStringLiteral("dal"),
                            QStringLiteral("oil"),    QStringLiteral("tea"),
                            QStringLiteral("soap"),   QStringLiteral("ghee")};
    const int allShown = int(catalog->state().filteredProducts.size());
    // The catalogue applied the filter's last search: the grid before it may show matching tiles
    // too (a category whose name holds the word).
    QString searched;
    bool applied = false;
    QObject::connect(screen->catalog()->filterCubit(), &CubitBase::stateChanged, catalog,
                     [&] { applied = false; });
    QObject::connect(catalog, &CubitBase::stateChanged, catalog, [&] { applied = true; });
    const auto firstResultShown = [&] {
        if (!applied || screen->catalog()->filterCubit()->state().searchQuery != searched ||
            rows->rowCount() < 2)
            return false;
        const QVariantList tiles = rows->data(rows->index(1), productsRole).toList();
        if (tiles.isEmpty())
            return false;
        const QString id = tiles.constFirst().toMap().value("productId").toString();
        const auto product = products.constFind(id);
        return product != products.cend() && posCatalogMatches(**product, searched) &&
               shownItem(grid, QStringLiteral("posProductCard_") + id);
    };
    PauseEndWatch pauses(shownTimer);
    application.installEventFilter(&pauses);
    std::vector<double> keystrokeMs, keystrokeFrames, appliedMs;
    QHash<QString, std::vector<double>> appliedByWord;
    QHash<QString, int> matchesByWord;
    QStringList notApplied;
    for (int run = 0; run < searchRuns; ++run) {
        const QString word = words.at(run % words.size());
        QMetaObject::invokeMethod(page, "focusSearch");
        for (const QChar letter : word.chopped(1)) {
            QTest::qWait(typingGapMs);
            QTest::keyClick(window, letter.toLatin1());
        }
        QTest::qWait(typingGapMs);
        searched = word;
        shownTimer.start(firstResultShown);
        QTest::keyClick(window, word.back().toLatin1());
        if (const auto shown = shownTimer.wait()) {
            keystrokeMs.push_back(shown->ms);
            keystrokeFrames.push_back(shown->frames);
            appliedMs.push_back(shown->ms - pauses.lastEndMs());
            appliedByWord[word].push_back(appliedMs.back());
            matchesByWord[word] = int(catalog->state().filteredProducts.size());
        } else {
            notApplied.append(word);
        }
        QTest::keyClick(window, Qt::Key_Escape);
        (void)QTest::qWaitFor([&] { return catalog->state().filteredProducts.size() == allShown; },
                              5000);
        settle(window, 100);
    }
    application.removeEventFilter(&pauses);
    // The bench's own index of the shop is let go: the memory read at rest is the client's.
    products = {};
    const qint64 afterKiB = residentKiB();
    const qint64 restKiB = residentKiBAtRest(IdleHeapTrim::idleMs);
    const qint64 minimalKiB = minimalWindowKiB();

    std::printf("First tiles shown: %.0f ms from loading the tab; whole shop (%lld products) "
                "loaded after %.1f s\n",
                firstPageMs, qint64(shop.size()), wholeShopMs / 1000);
    if (firstTap)
        std::printf("First tap into an empty cart (the side panel opens) -> line shown: %.1f ms, "
                    "%d frames\n",
                    firstTap->ms, firstTap->frames);
    printSpread("Tap on a tile -> new cart line shown", tapMs, tapFrames);
    printSpread("Second tap on the tile -> line quantity 2 shown", againMs, againFrames);
    printSpread("Search keystroke -> first tile of the result shown (with both 250 ms pauses)",
                keystrokeMs, keystrokeFrames);
    std::printf("Search applied (end of the typing pauses) -> first tile shown: median %.1f ms "
                "(p95 %.1f ms), %zu of %d searches applied\n",
                median(appliedMs), percentile(appliedMs, 0.95), appliedMs.size(), searchRuns);
    // Each word's searches, and the word slowest on average.
    QString slowestWord;
    double slowestMeanMs = 0;
    for (const QString &word : words) {
        const std::vector<double> times = appliedByWord.value(word);
        if (times.empty())
            continue;
        QStringList shown;
        double sumMs = 0;
        for (const double ms : times) {
            shown.append(QString::number(ms, 'f', 1));
            sumMs += ms;
        }
        const double meanMs = sumMs / double(times.size());
        std::printf("  %-7s %4d products shown: %s ms\n", qPrintable(word),
                    matchesByWord.value(word), qPrintable(shown.join(QStringLiteral(", "))));
        if (meanMs > slowestMeanMs) {
            slowestMeanMs = meanMs;
            slowestWord = word;
        }
    }
    if (!slowestWord.isEmpty())
        std::printf("Slowest word: %s, %.1f ms on average\n", qPrintable(slowestWord),
                    slowestMeanMs);
    std::printf("Memory (resident): signed in, before the tab %lld MiB; first tiles shown %lld "
                "MiB; whole shop loaded %lld MiB; after the taps and searches %lld MiB\n",
                startKiB / 1024, firstPageKiB / 1024, wholeShopKiB / 1024, afterKiB / 1024);
    printMemoryAgainstMinimal(restKiB, minimalKiB);
    printMachineLoad("End");
    if (!notApplied.isEmpty()) {
        std::fprintf(stderr, "Searches not applied within 5 s: %s\n",
                     qPrintable(notApplied.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
