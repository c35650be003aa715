// quillo-bench-lists: the list screens on the stand-in's large shop (the stand-in runs as its own
// process, so its work lands neither in the frames nor in the memory), in a 1280x720 window, one
// row per screen: the customers screen over 5,000 customers and the ledger of the customer with
// 3,000 entries, the invoices screen over 20,400 invoices, and the purchase order list over 5,000
// orders with the order form's supplier picker searching 500 suppliers. For each: the time from
// opening the screen to its first rows shown, and the service's own answer time for that page;
// for the customers, the invoices and the supplier picker, from an applied search to its rows
// shown; the frame times while scrolling through the
// whole list; and the client's memory at rest with both screens open, next to a minimal Qt Quick
// window measured in the same run. Not a test: numbers go into the README by hand.
#include "bench_common/large_shop_bench.h"
#include "bench_common/window_bench.h"
#include "core/di/service_registry.h"
#include "core/utils/idle_heap_trim.h"
#include "customers/large_shop_customers.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "features/credit/presentation/cubits/credit_detail_page_model.h"
#include "features/credit/presentation/cubits/credit_ledger_cubit.h"
#include "features/customers/domain/repositories/customers_repository.h"
#include "features/customers/presentation/cubits/customer_listing_cubit.h"
#include "features/customers/presentation/cubits/customers_page_model.h"
#include "features/invoices/domain/repositories/invoices_repository.h"
#include "features/invoices/presentation/cubits/invoice_listing_cubit.h"
#include "features/invoices/presentation/cubits/invoices_page_model.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/cubits/purchase_orders_listing_cubit.h"
#include "features/purchases/presentation/cubits/purchases_page_model.h"
#include "features/purchases/presentation/cubits/suppliers_listing_cubit.h"
#include "host_application.h"
#include "platform/state/search_text_cubit.h"
#include "purchasing/large_shop_purchases.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct ScreenFigures
{
    double firstRowsMs = 0;
    double serviceMs = 0; // the first page's answer, asked for by itself
    std::vector<double> frameWorkMs;
    std::vector<double> frameIntervalMs;
    qint64 rows = 0;
};

// Runs a call to its end; its answer is not needed.
template <typename T> QCoro::Task<void> answered(QCoro::Task<T> call)
{
    (void)co_await std::move(call);
}

// The median time of `runs` calls of the repository, in ms: what the service and the data layer
// take for the page the screen asks for first.
double medianCallMs(int runs, const std::function<void()> &call)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        call();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return percentile(times, 0.5);
}

// Opens a page in its own window; the page item is named "page".
QQuickWindow *openPage(QQmlApplicationEngine &engine, const QByteArray &page)
{
    engine.loadData("import QtQuick\nimport app\nAppWindow { width: 1280; height: 720; visible: "
                    "true\n" +
                        page + " }\n",
                    QUrl());
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constLast());
}

// Scrolls the view 40 pixels a frame, one frame every 16.7 ms as on a 60 Hz display (or later,
// when a frame takes longer), until it reaches the end of `total` rows.
void scrollThrough(QQuickWindow *window, QQuickItem *view, const std::function<qint64()> &loaded,
                   qint64 total, ScreenFigures &figures)
{
    FrameRecorder frames(window);
    QElapsedTimer scrolling;
    scrolling.start();
    constexpr qint64 displayFrameNs = 16'666'667;
    while (scrolling.elapsed() < 600000) {
        const double contentY = view->property("contentY").toDouble();
        const double bottom = view->property("contentHeight").toDouble() - view->height() +
                              view->property("originY").toDouble();
        if (loaded() >= total && contentY >= bottom - 1)
            break;
        const qint64 nextFrameNs = scrolling.nsecsElapsed() + displayFrameNs;
        view->setProperty("contentY", std::min(contentY + 40, std::max(contentY, bottom)));
        waitForFrame(window);
        const qint64 leftNs = nextFrameNs - scrolling.nsecsElapsed();
        if (leftNs > 0)
            (void)waitUntil([&] { return scrolling.nsecsElapsed() >= nextFrameNs; },
                            int(leftNs / 1'000'000) + 1);
    }
    figures.frameWorkMs = frames.workMs();
    figures.frameIntervalMs = frames.intervalMs();
    figures.rows = loaded();
}

void printScreen(const char *name, const ScreenFigures &figures)
{
    std::printf("%s: first rows shown %.0f ms (service's first page alone %.1f ms); scrolling "
                "through %lld rows: %zu frames, frame work median %.2f ms, p95 %.2f ms, frame "
                "interval p95 %.2f ms\n",
                name, figures.firstRowsMs, figures.serviceMs, figures.rows,
                figures.frameWorkMs.size(), percentile(figures.frameWorkMs, 0.5),
                percentile(figures.frameWorkMs, 0.95), percentile(figures.frameIntervalMs, 0.95));
}

} // namespace

int main(int argc, char **argv)
{
    // The client's own application object, so frames are asked for as in the client.
    HostApplication application(argc, argv);
    const int searchRuns = benchEnvInt("RUNS", 15);

    LargeShopBench bench(LargeShopBench::StandIn::ownProcess);
    if (!bench.isReady())
        return 1;
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<CustomersRepository>([&bench] { return bench.customersRepository(); });
    registry.registerFactory<CreditRepository>([&bench] { return bench.creditRepository(); });
    registry.registerFactory<InvoicesRepository>([&bench] { return bench.invoicesRepository(); });
    registry.registerFactory<PurchasesRepository>([&bench] { return bench.purchasesRepository(); });
    const auto customers = bench.customersRepository();
    const auto credit = bench.creditRepository();
    const QString busyId = QString::number(LargeShopCustomers::busyCustomerId);

    QQmlApplicationEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));

    // The customers screen.
    ScreenFigures customerFigures;
    customerFigures.serviceMs = medianCallMs(9, [&] {
        QCoro::waitFor(
            answered(customers->getCustomers(std::nullopt, CustomerFilters(), QString())));
    });
    QElapsedTimer opening;
    opening.start();
    QQuickWindow *customersWindow = openPage(
        engine, "CustomersPage { objectName: \"page\"; anchors.fill: parent; standAlone: true }");
    auto *customersPage = customersWindow
                              ? customersWindow->findChild<QQuickItem *>(QStringLiteral("page"))
                              : nullptr;
    auto *model = customersPage ? customersPage->findChild<CustomersPageModel *>() : nullptr;
    auto *grid = customersPage
                     ? customersPage->findChild<QQuickItem *>(QStringLiteral("customersGrid"))
                     : nullptr;
    if (!model || !grid) {
        std::fprintf(stderr, "The customers screen did not open\n");
        return 1;
    }
    CustomerListingCubit *listing = model->listing();
    (void)waitUntil([&] { return listing->customers()->count() > 0; }, 30000);
    waitForFrame(customersWindow);
    customerFigures.firstRowsMs = double(opening.nsecsElapsed()) / 1e6;

    // Search: from the applied text (after the typing pause) to its rows on screen, with the
    // service's own time for that search beside it.
    const QStringList words{QStringLiteral("sharma"), QStringLiteral("शर्मा"),
                            QStringLiteral("kumar"),  QStringLiteral("सुनीता"),
                            QStringLiteral("patil"),  QStringLiteral("98"),
                            QStringLiteral("gupta"),  QStringLiteral("राजेश")};
    std::vector<double> searchMs;
    std::vector<double> serviceSearchMs;
    for (int run = 0; run < searchRuns; ++run) {
        const QString text = words.at(run % words.size());
        serviceSearchMs.push_back(medianCallMs(1, [&] {
            QCoro::waitFor(
                answered(customers->getCustomers(std::nullopt, CustomerFilters(), text)));
        }));
        model->search()->updateSearchQuery(text);
        (void)waitUntil([&] { return model->search()->state().query == text; }, 5000);
        QElapsedTimer applied;
        applied.start();
        (void)waitUntil([&] { return listing->state().paging.isLoading; }, 1000);
        (void)waitUntil([&] { return !listing->state().paging.isLoading; }, 10000);
        waitForFrame(customersWindow);
        searchMs.push_back(double(applied.nsecsElapsed()) / 1e6);
        model->search()->clearSearch();
        (void)waitUntil([&] { return !listing->state().paging.isLoading; }, 10000);
    }
    (void)waitUntil([&] { return listing->customers()->count() > 0; }, 10000);
    scrollThrough(
        customersWindow, grid, [&] { return qint64(listing->customers()->count()); },
        benchEnvInt("SCROLL_CUSTOMERS", LargeShopCustomers::customerCount + 8), customerFigures);

    // The ledger of the customer with 3,000 entries.
    ScreenFigures ledgerFigures;
    ledgerFigures.serviceMs =
        medianCallMs(9, [&] { QCoro::waitFor(answered(credit->getTransactions(busyId, 1))); });
    opening.restart();
    QQuickWindow *ledgerWindow = openPage(
        engine, "CreditDetailPage { objectName: \"page\"; anchors.fill: parent; accountId: \"" +
                    busyId.toUtf8() + "\" }");
    auto *ledgerPage =
        ledgerWindow ? ledgerWindow->findChild<QQuickItem *>(QStringLiteral("page")) : nullptr;
    auto *ledgerModel = ledgerPage ? ledgerPage->findChild<CreditDetailPageModel *>() : nullptr;
    auto *ledgerList = ledgerPage
                           ? ledgerPage->findChild<QQuickItem *>(QStringLiteral("creditLedgerList"))
                           : nullptr;
    if (!ledgerModel || !ledgerList) {
        std::fprintf(stderr, "The ledger did not open\n");
        return 1;
    }
    CreditLedgerCubit *ledger = ledgerModel->ledger();
    (void)waitUntil([&] { return ledger->entries()->count() > 0; }, 30000);
    waitForFrame(ledgerWindow);
    ledgerFigures.firstRowsMs = double(opening.nsecsElapsed()) / 1e6;
    scrollThrough(
        ledgerWindow, ledgerList, [&] { return qint64(ledger->entries()->count()); },
        benchEnvInt("SCROLL_ENTRIES", LargeShopCustomers::busyLedgerEntries), ledgerFigures);

    // The invoices screen.
    const auto invoices = bench.invoicesRepository();
    ScreenFigures invoiceFigures;
    invoiceFigures.serviceMs = medianCallMs(9, [&] {
        QCoro::waitFor(answered(invoices->getInvoices(std::nullopt, InvoiceFilters(), QString())));
    });
    opening.restart();
    QQuickWindow *invoicesWindow = openPage(
        engine, "InvoicesPage { objectName: \"page\"; anchors.fill: parent; standAlone: true }");
    auto *invoicesPage =
        invoicesWindow ? invoicesWindow->findChild<QQuickItem *>(QStringLiteral("page")) : nullptr;
    auto *invoicesModel = invoicesPage ? invoicesPage->findChild<InvoicesPageModel *>() : nullptr;
    auto *invoicesGrid = invoicesPage
                             ? invoicesPage->findChild<QQuickItem *>(QStringLiteral("invoicesGrid"))
                             : nullptr;
    if (!invoicesModel || !invoicesGrid) {
        std::fprintf(stderr, "The invoices screen did not open\n");
        return 1;
    }
    InvoiceListingCubit *invoiceListing = invoicesModel->listing();
    (void)waitUntil([&] { return invoiceListing->invoices()->count() > 0; }, 30000);
    waitForFrame(invoicesWindow);
    invoiceFigures.firstRowsMs = double(opening.nsecsElapsed()) / 1e6;
    const QStringList invoiceWords{QStringLiteral("INV-3-0123"), QStringLiteral("sharma"),
                                   QStringLiteral("शर्मा"),       QStringLiteral("walk"),
                                   QStringLiteral("9820"),       QStringLiteral("kulkarni")};
    std::vector<double> invoiceSearchMs;
    std::vector<double> invoiceServiceSearchMs;
    for (int run = 0; run < searchRuns; ++run) {
        const QString text = invoiceWords.at(run % invoiceWords.size());
        invoiceServiceSearchMs.push_back(medianCallMs(1, [&] {
            QCoro::waitFor(answered(invoices->getInvoices(std::nullopt, InvoiceFilters(), text)));
        }));
        invoicesModel->search()->updateSearchQuery(text);
        (void)waitUntil([&] { return invoicesModel->search()->state().query == text; }, 5000);
        QElapsedTimer applied;
        applied.start();
        (void)waitUntil([&] { return invoiceListing->state().paging.isLoading; }, 1000);
        (void)waitUntil([&] { return !invoiceListing->state().paging.isLoading; }, 10000);
        waitForFrame(invoicesWindow);
        invoiceSearchMs.push_back(double(applied.nsecsElapsed()) / 1e6);
        invoicesModel->search()->clearSearch();
        (void)waitUntil([&] { return !invoiceListing->state().paging.isLoading; }, 10000);
    }
    (void)waitUntil([&] { return invoiceListing->invoices()->count() > 0; }, 10000);
    scrollThrough(
        invoicesWindow, invoicesGrid, [&] { return qint64(invoiceListing->invoices()->count()); },
        benchEnvInt("SCROLL_INVOICES", 2000), invoiceFigures);

    // The purchase order list, and the supplier picker's search.
    const auto purchases = bench.purchasesRepository();
    ScreenFigures orderFigures;
    orderFigures.serviceMs = medianCallMs(9, [&] {
        QCoro::waitFor(
            answered(purchases->getPurchaseOrders(std::nullopt, PurchaseOrderStatus::all)));
    });
    opening.restart();
    QQuickWindow *purchasesWindow = openPage(
        engine, "PurchasesPage { objectName: \"page\"; anchors.fill: parent; standAlone: true }");
    auto *purchasesPage = purchasesWindow
                              ? purchasesWindow->findChild<QQuickItem *>(QStringLiteral("page"))
                              : nullptr;
    auto *purchasesModel =
        purchasesPage ? purchasesPage->findChild<PurchasesPageModel *>() : nullptr;
    auto *ordersGrid =
        purchasesPage ? purchasesPage->findChild<QQuickItem *>(QStringLiteral("purchaseOrdersGrid"))
                      : nullptr;
    if (!purchasesModel || !ordersGrid) {
        std::fprintf(stderr, "The purchases screen did not open\n");
        return 1;
    }
    PurchaseOrdersListingCubit *orderListing = purchasesModel->orders();
    (void)waitUntil([&] { return orderListing->orders()->count() > 0; }, 30000);
    waitForFrame(purchasesWindow);
    orderFigures.firstRowsMs = double(opening.nsecsElapsed()) / 1e6;
    scrollThrough(
        purchasesWindow, ordersGrid, [&] { return qint64(orderListing->orders()->count()); },
        benchEnvInt("SCROLL_ORDERS", LargeShopPurchases::orderCount), orderFigures);

    SupplierPickerModel picker(purchases);
    picker.open();
    (void)waitUntil([&] { return picker.suppliers()->suppliers()->count() > 0; }, 30000);
    const QStringList supplierWords{QStringLiteral("balaji"),    QStringLiteral("थोक"),
                                    QStringLiteral("traders 4"), QStringLiteral("dairy"),
                                    QStringLiteral("97"),        QStringLiteral("navkar oil")};
    std::vector<double> supplierSearchMs;
    std::vector<double> supplierServiceMs;
    for (int run = 0; run < searchRuns; ++run) {
        const QString text = supplierWords.at(run % supplierWords.size());
        supplierServiceMs.push_back(medianCallMs(1, [&] {
            QCoro::waitFor(answered(
                purchases->getSuppliers(text, SupplierPickerModel::pageSize, std::nullopt)));
        }));
        picker.search()->updateSearchQuery(text);
        (void)waitUntil([&] { return picker.search()->state().query == text; }, 5000);
        QElapsedTimer applied;
        applied.start();
        (void)waitUntil([&] { return picker.suppliers()->state().paging.isLoading; }, 1000);
        (void)waitUntil([&] { return !picker.suppliers()->state().paging.isLoading; }, 10000);
        supplierSearchMs.push_back(double(applied.nsecsElapsed()) / 1e6);
        picker.search()->clearSearch();
        (void)waitUntil([&] { return !picker.suppliers()->state().paging.isLoading; }, 10000);
    }

    const qint64 atRestKiB = residentKiBAtRest(IdleHeapTrim::idleMs);
    const qint64 minimalKiB = minimalWindowKiB();

    printScreen("Customers", customerFigures);
    std::printf("Customers search applied -> rows shown: median %.1f ms, p95 %.1f ms (%d "
                "searches; the service's own answer median %.1f ms)\n",
                percentile(searchMs, 0.5), percentile(searchMs, 0.95), searchRuns,
                percentile(serviceSearchMs, 0.5));
    printScreen("Ledger of 3,000 entries", ledgerFigures);
    printScreen("Invoices", invoiceFigures);
    std::printf("Invoices search applied -> rows shown: median %.1f ms, p95 %.1f ms (%d "
                "searches; the service's own answer median %.1f ms)\n",
                percentile(invoiceSearchMs, 0.5), percentile(invoiceSearchMs, 0.95), searchRuns,
                percentile(invoiceServiceSearchMs, 0.5));
    printScreen("Purchase orders", orderFigures);
    std::printf("Supplier picker search applied -> rows in its list: median %.1f ms, p95 %.1f ms "
                "(%d searches; the service's own answer median %.1f ms)\n",
                percentile(supplierSearchMs, 0.5), percentile(supplierSearchMs, 0.95), searchRuns,
                percentile(supplierServiceMs, 0.5));
    printMemoryAgainstMinimal(atRestKiB, minimalKiB);
    return 0;
}
