// quillo-bench-lists: the list screens on the stand-in's large shop (the stand-in runs as its own
// process on cores of its own, so its work lands neither in the frames nor in the memory, and its
// own time is not the client's time on the same cores), opened one after another
// in the client's one 1280x720 window, one row per screen: the customers screen over 5,000
// customers, the ledger of the customer with 3,000 entries, the invoices screen over the shop's
// 22,800 orders, the purchase order list over 5,000 orders, the stock transfers screen over 2,000
// transfers, the delivery orders over 2,400 and the selling list of the 15,000 products (least
// sellers first). For each: the time from opening the screen to its first rows shown, with and
// without the stand-in's own time for the answers the rows waited on (each answer says it, in its
// Server-Timing); where the screen has a search, from the applied text to its rows shown, with and
// without the stand-in's own time for the answer the rows came from; and the frame times while
// scrolling through the list. Then the order form's supplier picker searching 500 suppliers, the
// reports page from opening to its charts drawn (beside the stand-in's own time), and the client's
// memory at rest with every screen open, next to a minimal Qt Quick window measured in the same
// run. Not a test: numbers go into the README by hand.
#include "bench_common/large_shop_bench.h"
#include "bench_common/window_bench.h"
#include "catalogue/large_shop_seed.h"
#include "core/di/service_registry.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/idle_heap_trim.h"
#include "customers/large_shop_customers.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "features/credit/presentation/cubits/credit_detail_page_model.h"
#include "features/credit/presentation/cubits/credit_ledger_cubit.h"
#include "features/customers/domain/repositories/customers_repository.h"
#include "features/customers/presentation/cubits/customer_listing_cubit.h"
#include "features/customers/presentation/cubits/customers_page_model.h"
#include "features/delivery/presentation/cubits/delivery_orders_cubit.h"
#include "features/delivery/presentation/cubits/delivery_orders_page_model.h"
#include "features/invoices/domain/repositories/invoices_repository.h"
#include "features/invoices/presentation/cubits/invoice_listing_cubit.h"
#include "features/invoices/presentation/cubits/invoices_page_model.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/cubits/purchase_orders_listing_cubit.h"
#include "features/purchases/presentation/cubits/purchases_page_model.h"
#include "features/purchases/presentation/cubits/suppliers_listing_cubit.h"
#include "features/reports/domain/repositories/reports_repository.h"
#include "features/reports/domain/repositories/selling_list_repository.h"
#include "features/reports/presentation/cubits/reports_data_cubit.h"
#include "features/reports/presentation/cubits/reports_filter_cubit.h"
#include "features/reports/presentation/cubits/selling_list_cubit.h"
#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_listing_cubit.h"
#include "features/stock_transfer/presentation/cubits/transfer_list_page_model.h"
#include "host_application.h"
#include "orders/large_shop_deliveries.h"
#include "platform/state/search_text_cubit.h"
#include "purchasing/large_shop_purchases.h"
#include "transfers/large_shop_transfers.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

struct SearchFigures
{
    std::vector<double> shownMs; // from the applied text to its rows on screen
    // The stand-in's own time for the answer the rows shown came from: the answers received
    // before the rows were in the model. The next page, asked for as the view lays out the rows,
    // may be answered before they are drawn; the rows shown did not wait for it.
    std::vector<double> serviceMs;
    std::vector<double> beyondMs; // each search's time on screen less its service time
};

struct ScreenFigures
{
    double firstRowsMs = 0;
    double madeMs = 0;        // opening: the page made (its QML objects created)
    double firstFrameMs = 0;  // opening: the page's first frame swapped (skeleton or rows)
    double rowsInModelMs = 0; // opening: the first rows in the list's model
    // The stand-in's own time for the answers the rows came from received before the rows were
    // in the model, timed by the stand-in while the page was being built beside it. The figures
    // the screen asks for beside its rows are not counted, even when their answer comes first:
    // the rows did not wait for them.
    ServiceTimes::Handled service;
    std::optional<SearchFigures> search;
    std::vector<double> stepFrameWorkMs; // the frame that showed each scroll step
    size_t frames = 0;                   // every frame drawn while scrolling
    qint64 rows = 0;
};

// How the bench types into a list's search and sees the text applied (its typing pause over).
struct SearchBox
{
    std::function<void(const QString &)> type;
    std::function<bool(const QString &)> applied;
    std::function<void()> clear;
};

// How the bench follows a list once it is open: its rows loaded, whether its first page loads,
// whether any page (first or next) is on its way, and its search where it has one.
struct ListProbe
{
    std::function<qint64()> loaded;
    std::function<bool()> loading;
    std::function<bool()> busy;
    std::optional<SearchBox> search;
};

template <typename Listing> ListProbe probeOf(Listing *listing, const KeyedListModel *rows)
{
    return {[rows] { return qint64(rows->count()); },
            [listing] { return listing->state().paging.isLoading; },
            [listing] {
                const auto &paging = listing->state().paging;
                return paging.isLoading || paging.isLoadingMore;
            },
            std::nullopt};
}

// Waits until the list asks the service for nothing more: no page on its way once the rows
// shown have been laid out and drawn (a view asks for the next page as it lays out the last
// row) and the requests queued meanwhile have been sent, so that what comes next does not wait
// behind the list's reload or next page at the stand-in.
void settle(QQuickWindow *window, const ListProbe &list)
{
    for (int round = 0; round < 50; ++round) {
        (void)waitUntil([&] { return !list.busy(); }, 30000);
        if (window)
            waitForFrame(window);
        (void)waitUntil([] { return false; }, 100);
        if (!list.busy())
            return;
    }
}

SearchBox searchBoxOf(SearchTextCubit *search)
{
    return {[search](const QString &text) { search->updateSearchQuery(text); },
            [search](const QString &text) { return search->state().query == text; },
            [search] { search->clearSearch(); }};
}

// A list screen to measure: the page (a QML type with its properties), the path of the requests
// its rows come from (its pages and searches), the name of the view that scrolls, how to follow
// the page once open, the texts searched (none: no search measured) and the rows to scroll
// through.
struct ListScreen
{
    const char *key; // as SCREENS names it
    const char *name;
    QByteArray pageType;
    QByteArray properties;
    QRegularExpression rowsRequests;
    QString viewName;
    std::function<std::optional<ListProbe>(QQuickItem *page)> probe;
    QStringList searches;
    qint64 scrollRows = 0;
};

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The client's one window, as shop staff have it before they open a list screen: its graphics
// set up and its first frame drawn. Each screen is pushed onto a page stack in it as the router
// opens its pages; the screens opened before stay alive beneath, hidden.
class ScreenWindow
{
public:
    explicit ScreenWindow(QQmlApplicationEngine &engine, bool preloadsListKit)
        : m_engine(engine)
    {
        engine.loadData(
            QByteArray(
                "import QtQuick\nimport QtQuick.Controls\nimport app\n"
                "AppWindow {\n"
                "    function open(page) { return stack.push(page, {}, StackView.Immediate) }\n"
                "    width: 1280; height: 720; visible: true\n"
                "    preloadsListKit: ") +
                (preloadsListKit ? "true" : "false") +
                "\n"
                "    StackView { id: stack; anchors.fill: parent }\n"
                "}\n",
            QUrl());
        m_window = qobject_cast<QQuickWindow *>(engine.rootObjects().constLast());
        if (!m_window)
            return;
        waitForFrame(m_window);
        // Staff open a list screen from a window that has been up a while, not in its first
        // seconds: what the window does at idle after its first frame is done.
        (void)waitUntil([] { return false; }, 3000);
    }

    QQuickWindow *window() const { return m_window; }

    // Opens a page of that type with those properties over the others; null when it did not load.
    QQuickItem *open(const QByteArray &type, const QByteArray &properties)
    {
        if (!m_window)
            return nullptr;
        auto *component = new QQmlComponent(&m_engine, m_window);
        component->setData("import QtQuick\nimport app\n" + type + " { " + properties + " }\n",
                           QUrl());
        QVariant page;
        if (component->isReady())
            QMetaObject::invokeMethod(m_window, "open", Q_RETURN_ARG(QVariant, page),
                                      Q_ARG(QVariant, QVariant::fromValue(component)));
        else
            std::fprintf(stderr, "%s\n", qPrintable(component->errorString()));
        return qobject_cast<QQuickItem *>(page.value<QObject *>());
    }

private:
    QQmlApplicationEngine &m_engine;
    QQuickWindow *m_window = nullptr;
};

// Each text of `words` in turn, `runs` times: from the applied text to its rows on screen (when
// the list has a window), with the stand-in's own time for the answers to `rowsRequests` received
// until the rows were in the model beside it.
SearchFigures measureSearches(QQuickWindow *window, ServiceTimes &serviceTimes,
                              const QRegularExpression &rowsRequests, const ListProbe &list,
                              const QStringList &words, int runs)
{
    SearchFigures figures;
    const SearchBox &search = *list.search;
    for (int run = 0; run < runs; ++run) {
        const QString text = words.at(run % words.size());
        settle(window, list);
        search.type(text);
        (void)waitUntil([&] { return search.applied(text); }, 5000);
        QElapsedTimer applied;
        applied.start();
        serviceTimes.restart();
        (void)waitUntil(list.loading, 1000);
        (void)waitUntil([&] { return !list.loading(); }, 10000);
        const double rowsInModelMs = msSince(applied);
        if (window)
            waitForFrame(window);
        figures.shownMs.push_back(msSince(applied));
        figures.serviceMs.push_back(serviceTimes.handledWithinMs(rowsInModelMs, rowsRequests).ms);
        figures.beyondMs.push_back(figures.shownMs.back() - figures.serviceMs.back());
        search.clear();
        (void)waitUntil([&] { return search.applied(QString()) && !list.loading(); }, 10000);
    }
    (void)waitUntil([&] { return list.loaded() > 0; }, 10000);
    return figures;
}

// The largest contentY of a Flickable: the end of its content as laid out now, its bottom margin
// included.
double scrollEnd(const QQuickItem *view)
{
    return view->property("originY").toDouble() + view->property("contentHeight").toDouble() +
           view->property("bottomMargin").toDouble() - view->height();
}

// Scrolls the view 40 pixels a frame, one frame every 16.7 ms as on a 60 Hz display (or later,
// when a frame takes longer), until it has shown `total` rows (the list may load a page more
// meanwhile). At the end of the rows laid out so far nothing moves: it waits there (no frames)
// until the view has grown, which is the next page laid out below (it may have arrived already
// and wait for the next frame's layout), and stops, saying so, when it has not in 60 s. It ends
// at the view's end as it was once the rows that reach `total` were laid out.
void scrollThrough(QQuickWindow *window, QQuickItem *view, const std::function<qint64()> &loaded,
                   qint64 total, ScreenFigures &figures)
{
    FrameRecorder frames(window);
    QElapsedTimer scrolling;
    scrolling.start();
    constexpr qint64 displayFrameNs = 16'666'667;
    std::optional<double> totalEnd; // the view's end once the first `total` rows are laid out
    while (scrolling.elapsed() < 600000) {
        if (!totalEnd && loaded() >= total) {
            const qint64 rows = loaded();
            waitForFrame(window); // the rows in hand laid out (the frame's polish)
            if (loaded() == rows)
                totalEnd = scrollEnd(view);
        }
        const double contentY = view->property("contentY").toDouble();
        if (totalEnd && contentY >= *totalEnd - 1)
            break;
        const double end = scrollEnd(view);
        if (contentY >= end - 1) {
            // The rows in hand laid out, then the end read again.
            waitForFrame(window);
            if (scrollEnd(view) > end + 1)
                continue;
            if (!waitUntil([&] { return scrollEnd(view) > end + 1; }, 60000)) {
                std::fprintf(stderr, "Stuck at the end of %lld of %lld rows\n", loaded(), total);
                break;
            }
            continue;
        }
        const qint64 nextFrameNs = scrolling.nsecsElapsed() + displayFrameNs;
        frames.markChange();
        view->setProperty("contentY", std::min(contentY + 40, end));
        waitForFrame(window);
        const qint64 leftNs = nextFrameNs - scrolling.nsecsElapsed();
        if (leftNs > 0)
            (void)waitUntil([&] { return scrolling.nsecsElapsed() >= nextFrameNs; },
                            int(leftNs / 1'000'000) + 1);
    }
    figures.stepFrameWorkMs = frames.changeWorkMs();
    figures.frames = frames.workMs().size();
    figures.rows = loaded();
}

// Whether the view's first row is on screen: its delegate made and shown, the view shown.
bool firstRowShown(QQuickItem *view)
{
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
    return row && row->isVisible() && view->isVisible();
}

// Follows a window's frames from when it is made: the time (on `opening`) of the swap of the
// first frame that took the view's first row from the items (checked as the frame synchronises
// with them, after the items' layout), that is the first frame that draws it. Rows in the model
// are not yet rows painted: the view makes their delegates in the next frame's layout, and a
// body that shows them only in a later state would draw its skeleton meanwhile.
class FirstRowDrawn
{
public:
    FirstRowDrawn(QQuickWindow *window, QQuickItem *view, const QElapsedTimer &opening)
    {
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, &m_receiver,
            [this, view] {
                if (!m_synced)
                    m_synced = firstRowShown(view);
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &m_receiver,
            [this, &opening] {
                if (m_firstMs < 0)
                    m_firstMs = msSince(opening);
                if (m_synced && m_drawnMs < 0)
                    m_drawnMs = msSince(opening);
            },
            Qt::DirectConnection);
        // Wakes the waiting loop when the swap is told on another thread.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &m_receiver, [] {}, Qt::QueuedConnection);
    }

    // Waits (asking for frames while the row is not drawn) and gives the time; a negative one
    // when no frame drew it within 30 s.
    double waitMs(QQuickWindow *window)
    {
        QElapsedTimer waiting;
        waiting.start();
        while (m_drawnMs < 0 && waiting.elapsed() < 30000)
            waitForFrame(window);
        return m_drawnMs;
    }
    // The swap of the first frame after opening (-1 before it).
    double firstFrameMs() const { return m_firstMs; }

private:
    QObject m_receiver;
    std::atomic<bool> m_synced = false;
    std::atomic<double> m_drawnMs = -1;
    std::atomic<double> m_firstMs = -1;
};

// Opens the screen, times its first rows, its searches and its scrolling; none (said on
// standard error) when the screen did not open.
std::optional<ScreenFigures> measureScreen(ScreenWindow &screens, ServiceTimes &serviceTimes,
                                           const ListScreen &screen, int searchRuns)
{
    ScreenFigures figures;
    QElapsedTimer opening;
    opening.start();
    serviceTimes.restart();
    QQuickItem *page = screens.open(screen.pageType, screen.properties);
    figures.madeMs = msSince(opening);
    auto *view = page ? page->findChild<QQuickItem *>(screen.viewName) : nullptr;
    const std::optional<ListProbe> list = view ? screen.probe(page) : std::nullopt;
    if (!list) {
        std::fprintf(stderr, "%s did not open\n", screen.name);
        return std::nullopt;
    }
    QQuickWindow *window = screens.window();
    FirstRowDrawn firstRow(window, view, opening);
    (void)waitUntil([&] { return list->loaded() > 0; }, 30000);
    figures.rowsInModelMs = msSince(opening);
    figures.service = serviceTimes.handledWithinMs(figures.rowsInModelMs, screen.rowsRequests);
    figures.firstRowsMs = firstRow.waitMs(window);
    figures.firstFrameMs = firstRow.firstFrameMs();
    if (list->search && !screen.searches.isEmpty())
        figures.search = measureSearches(window, serviceTimes, screen.rowsRequests, *list,
                                         screen.searches, searchRuns);
    scrollThrough(window, view, list->loaded, screen.scrollRows, figures);
    // The next screen opens on a quiet stand-in.
    settle(window, *list);
    return figures;
}

void printSearch(const char *name, const SearchFigures &figures)
{
    std::printf("%s search applied -> rows shown, %zu searches: with the service median %.1f ms "
                "(p95 %.1f ms); beyond the service median %.1f ms (p95 %.1f ms); the stand-in's "
                "own time for the answer the rows came from, median %.1f ms\n",
                name, figures.shownMs.size(), median(figures.shownMs),
                percentile(figures.shownMs, 0.95), median(figures.beyondMs),
                percentile(figures.beyondMs, 0.95), median(figures.serviceMs));
}

void printScreen(const char *name, const ScreenFigures &figures)
{
    if (figures.firstRowsMs < 0)
        std::printf("%s: the first row was not drawn within 30 s\n", name);
    std::printf("%s: first rows drawn %.0f ms with the service, %.0f ms beyond it (the "
                "stand-in's own time for the rows' answers %.1f ms, answers: %d; page made at "
                "%.0f ms, its first frame at %.0f ms, rows in the model at %.0f ms); scrolling "
                "through %lld rows: %zu steps in %zu frames, work of each step's frame median "
                "%.2f ms, p95 %.2f ms\n",
                name, figures.firstRowsMs, figures.firstRowsMs - figures.service.ms,
                figures.service.ms, figures.service.answers, figures.madeMs, figures.firstFrameMs,
                figures.rowsInModelMs, figures.rows, figures.stepFrameWorkMs.size(), figures.frames,
                median(figures.stepFrameWorkMs), percentile(figures.stepFrameWorkMs, 0.95));
    if (figures.search)
        printSearch(name, *figures.search);
}

// Whether SCREENS (keys separated by commas; every screen without it) names the screen.
bool chosen(const char *key)
{
    const QStringList keys =
        qEnvironmentVariable("SCREENS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    return keys.isEmpty() || keys.contains(QLatin1String(key));
}

template <typename Model> Model *modelIn(QQuickItem *page)
{
    return page->findChild<Model *>();
}

} // namespace

int main(int argc, char **argv)
{
    // The client's own application object, so frames are asked for as in the client.
    HostApplication application(argc, argv);
    printMachineLoad("Start");
    const int searchRuns = benchEnvInt("RUNS", 15);

    LargeShopBench bench(LargeShopBench::StandIn::ownProcess);
    if (!bench.isReady())
        return 1;
    const auto customers = bench.customersRepository();
    const auto credit = bench.creditRepository();
    const auto invoices = bench.invoicesRepository();
    const auto purchases = bench.purchasesRepository();
    const auto transfers = bench.stockTransfersRepository();
    const auto pos = bench.posRepository();
    const auto selling = bench.sellingListRepository();
    const auto reports = bench.reportsRepository();
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<CustomersRepository>([customers] { return customers; });
    registry.registerFactory<CreditRepository>([credit] { return credit; });
    registry.registerFactory<InvoicesRepository>([invoices] { return invoices; });
    registry.registerFactory<PurchasesRepository>([purchases] { return purchases; });
    registry.registerFactory<StockTransfersRepository>([transfers] { return transfers; });
    registry.registerFactory<PosRepository>([pos] { return pos; });
    registry.registerFactory<SellingListRepository>([selling] { return selling; });
    registry.registerFactory<ReportsRepository>([reports] { return reports; });
    registry.registerFactory<ReportsFilterCubit>(
        [] { return std::make_shared<ReportsFilterCubit>(sl<AuthLocalProvider>()); });

    const QString busyId = QString::number(LargeShopCustomers::busyCustomerId);

    const std::vector<ListScreen> screens{
        {"customers",
         "Customers",
         "CustomersPage",
         "standAlone: true",
         QRegularExpression(QStringLiteral("/customers$")),
         QStringLiteral("customersGrid"),
         [](QQuickItem *page) -> std::optional<ListProbe> {
             auto *model = modelIn<CustomersPageModel>(page);
             if (!model)
                 return std::nullopt;
             ListProbe probe = probeOf(model->listing(), model->listing()->customers());
             probe.search = searchBoxOf(model->search());
             return probe;
         },
         {QStringLiteral("sharma"), QStringLiteral("शर्मा"), QStringLiteral("kumar"),
          QStringLiteral("सुनीता"), QStringLiteral("patil"), QStringLiteral("98"),
          QStringLiteral("gupta"), QStringLiteral("राजेश")},
         benchEnvInt("SCROLL_CUSTOMERS", LargeShopCustomers::customerCount)},
        {"ledger",
         "Ledger of 3,000 entries",
         "CreditDetailPage",
         "accountId: \"" + busyId.toUtf8() + "\"",
         // The account and the first page of entries: the rows wait for both.
         QRegularExpression(QStringLiteral("/customers/[0-9]+(/credit-account/transactions)?$")),
         QStringLiteral("creditLedgerList"),
         [](QQuickItem *page) -> std::optional<ListProbe> {
             auto *model = modelIn<CreditDetailPageModel>(page);
             if (!model)
                 return std::nullopt;
             return probeOf(model->ledger(), model->ledger()->entries());
         },
         {},
         benchEnvInt("SCROLL_ENTRIES", LargeShopCustomers::busyLedgerEntries)},
        {"invoices",
         "Invoices",
         "InvoicesPage",
         "standAlone: true",
         QRegularExpression(QStringLiteral("/invoices/[0-9]+$")),
         QStringLiteral("invoicesGrid"),
         [](QQuickItem *page) -> std::optional<ListProbe> {
             auto *model = modelIn<InvoicesPageModel>(page);
             if (!model)
                 return std::nullopt;
             ListProbe probe = probeOf(model->listing(), model->listing()->invoices());
             probe.search = searchBoxOf(model->search());
             return probe;
         },
         {QStringLiteral("INV-3-0123"), QStringLiteral("sharma"), QStringLiteral("शर्मा"),
          QStringLiteral("walk"), QStringLiteral("9820"), QStringLiteral("kulkarni")},
         benchEnvInt("SCROLL_INVOICES", 2000)},
        {"purchases",
         "Purchase orders",
         "PurchasesPage",
         "standAlone: true",
         QRegularExpression(QStringLiteral("/purchase-orders$")),
         QStringLiteral("purchaseOrdersGrid"),
         [](QQuickItem *page) -> std::optional<ListProbe> {
             auto *model = modelIn<PurchasesPageModel>(page);
             if (!model)
                 return std::nullopt;
             return probeOf(model->orders(), model->orders()->orders());
         },
         {},
         benchEnvInt("SCROLL_ORDERS", LargeShopPurchases::orderCount)},
        {"transfers",
         "Stock transfers",
         "StockTransferPage",
         "standAlone: true",
         QRegularExpression(QStringLiteral("/stock-transfers$")),
         QStringLiteral("transfersGrid"),
         [](QQuickItem *page) -> std::optional<ListProbe> {
             auto *model = modelIn<StockTransferPageModel>(page);
             if (!model)
                 return std::nullopt;
             return probeOf(model->listing(), model->listing()->transfers());
         },
         {},
         benchEnvInt("SCROLL_TRANSFERS", LargeShopTransfers::transferCount)},
        {"deliveries",
         "Delivery orders",
         "DeliveryOrdersPage",
         "standAlone: true",
         QRegularExpression(QStringLiteral("/orders$")),
         QStringLiteral("deliveryOrdersList"),
         [](QQuickItem *page) -> std::optional<ListProbe> {
             auto *model = modelIn<DeliveryOrdersPageModel>(page);
             if (!model)
                 return std::nullopt;
             ListProbe probe = probeOf(model->listing(), model->listing()->orders());
             probe.search = searchBoxOf(model->search());
             return probe;
         },
         {QStringLiteral("sharma"), QStringLiteral("INV-3-0214"), QStringLiteral("शर्मा"),
          QStringLiteral("98"), QStringLiteral("patil")},
         benchEnvInt("SCROLL_DELIVERIES", LargeShopDeliveries::orderCount)},
        {"selling",
         "Selling list, least sellers of 15,000 products",
         "SellingListPage",
         "listType: \"least\"",
         QRegularExpression(QStringLiteral("/product-performance$")),
         QStringLiteral("sellingList"),
         [](QQuickItem *page) -> std::optional<ListProbe> {
             auto *list = modelIn<SellingListCubit>(page);
             if (!list)
                 return std::nullopt;
             ListProbe probe = probeOf(list, list->items());
             probe.search = SearchBox{
                 [list](const QString &text) { list->search()->updateSearchQuery(text); },
                 [list](const QString &text) { return list->state().query.search == text; },
                 [list] { list->search()->clearSearch(); }};
             return probe;
         },
         {QStringLiteral("basmati"), QStringLiteral("चावल"), QStringLiteral("ghee"),
          QStringLiteral("masala chips"), QStringLiteral("दाल")},
         benchEnvInt("SCROLL_SELLING", 2000)},
    };

    QQmlApplicationEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    // PRELOAD=0: without the list kit made ahead at idle (to compare).
    ScreenWindow screenWindow(engine, benchEnvInt("PRELOAD", 1) != 0);
    ServiceTimes serviceTimes(bench.network());
    // Each row is printed as soon as it is measured.
    for (const ListScreen &screen : screens) {
        if (!chosen(screen.key))
            continue;
        const std::optional<ScreenFigures> figures =
            measureScreen(screenWindow, serviceTimes, screen, searchRuns);
        if (!figures)
            return 1;
        printScreen(screen.name, *figures);
        std::fflush(stdout);
    }

    // The order form's supplier picker: its search over the 500 suppliers.
    SupplierPickerModel picker(purchases);
    if (chosen("suppliers")) {
        picker.open();
        SuppliersListingCubit *pickerList = picker.suppliers();
        ListProbe pickerProbe = probeOf(pickerList, pickerList->suppliers());
        pickerProbe.search = searchBoxOf(picker.search());
        (void)waitUntil([&] { return pickerProbe.loaded() > 0; }, 30000);
        printSearch("Supplier picker",
                    measureSearches(nullptr, serviceTimes,
                                    QRegularExpression(QStringLiteral("/suppliers$")), pickerProbe,
                                    {QStringLiteral("balaji"), QStringLiteral("थोक"),
                                     QStringLiteral("traders 4"), QStringLiteral("dairy"),
                                     QStringLiteral("97"), QStringLiteral("navkar oil")},
                                    searchRuns));
        std::fflush(stdout);
    }

    // The reports page, from opening (its own pause included) to its charts drawn.
    if (chosen("reports")) {
        QElapsedTimer opening;
        opening.start();
        serviceTimes.restart();
        QQuickItem *reportsPage = screenWindow.open("ReportsPage", QByteArray());
        auto *reportsData = reportsPage ? modelIn<ReportsDataCubit>(reportsPage) : nullptr;
        if (!reportsData) {
            std::fprintf(stderr, "The reports page did not open\n");
            return 1;
        }
        (void)waitUntil([&] { return reportsData->state().status == ActionStatus::Success; },
                        30000);
        waitForFrame(screenWindow.window());
        const double drawnMs = msSince(opening);
        const ServiceTimes::Handled service =
            serviceTimes.handledWithinMs(drawnMs, QRegularExpression(QStringLiteral("/reports$")));
        std::printf("Reports page opened -> charts drawn: %.0f ms (the stand-in's own time "
                    "%.1f ms, answers: %d)\n",
                    drawnMs, service.ms, service.answers);
        std::fflush(stdout);
    }

    const qint64 atRestKiB = residentKiBAtRest(IdleHeapTrim::idleMs);
    const qint64 minimalKiB = minimalWindowKiB();

    printMemoryAgainstMinimal(atRestKiB, minimalKiB);
    printMachineLoad("End");
    return 0;
}
