// The invoices list and one invoice driven by clicks through the root view and the router,
// signed in as the demo owner against the in-process stand-in service, with the printer
// service printing into a capture file: sales booked at the counter listed newest first,
// printed as a receipt, taken back once, and a failed load shown with Retry.
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/router/app_router.h"
#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/printer_service.h"
#include "core/storage/shared_pref.h"
#include "core/testing/printer_rig.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "customers/credit_ledger.h"
#include "envelope.h"
#include "orders/invoice_book.h"
#include "orders/order_ledger.h"
#include "platform/app_paths.h"
#include "platform/testing/scripted_bluetooth_inquiry.h"
#include "platform/testing/scripted_bluetooth_socket_api.h"
#include "platform/testing/settled_task.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QFile>
#include <QJsonArray>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

namespace {

// Wraps a task so that its end can be polled through a flag. The flag must outlive the task, and
// it stays false if the task throws.
QCoro::Task<void> runToEnd(QCoro::Task<void> task, bool *ended)
{
    co_await std::move(task);
    *ended = true;
}

// Each test gets its own store, signed-in session and connected printer. Sales are normally booked
// straight into the store before open() builds the app, so the screens have to load them through
// the service.
class InvoiceScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Memory is reset and the file removed before loading, so no preference from an earlier
        // test survives in either place.
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
        env.server().server().addRoute(
            HttpMethod::Get, QStringLiteral("/shops/<id>/settings"), [](const DevRequest &) {
                return Envelope::ok(
                    QJsonObject{{QStringLiteral("autoPrintDigital"), false},
                                {QStringLiteral("printerConnection"), QStringLiteral("bluetooth")},
                                {QStringLiteral("printCopies"), 1}});
            });
        // Called from SetUp rather than a constructor, so a derived fixture's override is the one
        // that runs. The lambda holds a shared pointer, which keeps the service alive as long as
        // the registration.
        const std::shared_ptr<PrinterServiceImpl> printer = printerRig().service;
        ServiceRegistry::instance().registerSingleton<PrinterService>(
            [printer] { return printer; });
        bool connected = false;
        auto connecting = runToEnd(printer->connect({QStringLiteral("Counter"),
                                                     QStringLiteral("00:11:22:33:44:55"), true}),
                                   &connected);
        // Polling a flag puts a time limit on the connection: one that never finishes fails this
        // assertion instead of blocking the run.
        ASSERT_TRUE(TestWait::until([&] { return connected; }));
        ASSERT_TRUE(env.signInDemoOwner());
    }

    void TearDown() override
    {
        // The scene is null if SetUp failed or the test ended before open(). Its warnings have to
        // be read before it is destroyed.
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        scene.reset();
        QFile::remove(AppPaths::preferencesFile());
    }

    // Lets a derived fixture put another printer behind the same screens; SetUp connects and
    // registers whichever rig this returns.
    virtual PrinterRig &printerRig() { return captureRig; }

    void open(const QString &location, int width = 1280, int height = 720)
    {
        // The route is chosen before the root view exists, so the app comes up directly on the
        // wanted page.
        env.router().go(location);
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           width, height);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Puts a page on top of the current one in the running app, so open() must have been called
    // first.
    void push(const QString &location)
    {
        env.router().push(location);
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    DemoStore &store() { return env.server().store(); }

    // A sale of shop 1 booked as the counter books it; answers the order's id.
    QString sell(const QJsonArray &lines, const QString &payment, double received,
                 const QJsonValue &customerId = QJsonValue::Null)
    {
        QJsonObject body{{QStringLiteral("product"), lines},
                         {QStringLiteral("paymentType"), payment},
                         {QStringLiteral("recievedAmount"), received}};
        // A sale without a customer leaves the key out altogether instead of sending a null.
        if (!customerId.isNull())
            body.insert(QStringLiteral("customerId"), customerId);
        // Goes straight to the ledger, past the HTTP server, so these sales do not appear in the
        // request log. The counter gives each sale of a test its own text: sale-1, then sale-2.
        const DevResponse answer =
            OrderLedger::place(store(), QStringLiteral("1"), QStringLiteral("1"),
                               QStringLiteral("sale-%1").arg(++sales), body);
        // A non-fatal check, because ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(answer.status, 201);
        return DemoStore::idText(answer.body.value(u"data").toObject().value(u"id"));
    }

    // The amount is the price of one unit: quantity 3 at 100 makes a line of 300.
    static QJsonObject line(int productId, double quantity, double amount)
    {
        return {{QStringLiteral("id"), productId},
                {QStringLiteral("quantity"), quantity},
                {QStringLiteral("amount"), amount}};
    }

    // Reads the service's own store, not the screen, so it shows what was really booked. The
    // product must exist.
    double stockOf(int productId)
    {
        return store()
            .get(QStringLiteral("products"), QString::number(productId))
            ->value(u"currentStock")
            .toDouble();
    }

    double balanceOf(int customerId)
    {
        return CreditLedger::balanceOf(
            *store().get(QStringLiteral("customers"), QString::number(customerId)));
    }

    // A card's place in the grid's reading order: rows first, then columns.
    double placeIn(const QQuickItem *grid, const QString &card) const
    {
        // The factor lets the row outweigh the column as long as x stays below 100000: a card at x
        // 600 in the top row gives 600, while one at x 0 and y 200 gives 20000000. The card must
        // already be shown.
        const QPointF at = scene->shown(card)->mapToItem(grid, {0, 0});
        return at.y() * 100000 + at.x();
    }

    // Counts logged requests whose path ends in the suffix, from the start of the test. Work done
    // directly on the store is not counted.
    qsizetype requestsTo(const QString &suffix)
    {
        qsizetype count = 0;
        for (const DevRequest &request : env.server().server().requestLog())
            count += request.path.endsWith(suffix) ? 1 : 0;
        return count;
    }

    QByteArray captured() const
    {
        // The file is opened afresh on every call, so a poll sees what has been added since. A
        // file that does not exist yet reads as empty.
        QFile file(captureFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    AuthUiEnvironment env;
    int sales = 0;
    // These members depend on their order: the file path needs the directory, and the rig needs
    // both. Destruction runs backwards, so the rig is gone before its directory is deleted.
    QTemporaryDir captureDir;
    QString captureFile = captureDir.filePath(QStringLiteral("receipt.bin"));
    PrinterRig captureRig{chooseBluetoothPlatform(captureFile),
                          captureDir.filePath(QStringLiteral("socket.tmp"))};
    std::unique_ptr<KitScene> scene;
};

// The print test waits for these bytes before it decodes the capture, so it does not read a
// receipt that is still being written.
const QByteArray feedAndCut = QByteArray::fromHex("1B64061D5600");

TEST_F(InvoiceScreens, BookedSalesAreListedNewestFirstAndOpenWithTheirLinesAndPayment)
{
    // Booked first, so it has to come after the other sale in the grid. It has one line and no
    // customer; the newer one has two lines and belongs to customer 5.
    const QString older = sell({line(2, 1, 138.1)}, QStringLiteral("cash"), 200);
    const QString newest =
        sell({line(1, 1.5, 62), line(2, 2, 138.1)}, QStringLiteral("upi"), 1000, 5);
    open(QStringLiteral("/dashboard?tab=invoices"));
    const QString card = QStringLiteral("invoiceCard_") + newest;
    ASSERT_TRUE(scene->waitShown(card)) << scene->warnings().toStdString();
    const QQuickItem *grid = scene->shown(QStringLiteral("invoicesGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("invoiceCard_") + older));
    EXPECT_LT(placeIn(grid, card), placeIn(grid, QStringLiteral("invoiceCard_") + older));
    // The figures are asked for after the first page and may show after its cards.
    EXPECT_TRUE(scene->waitText(QStringLiteral("invoiceSummaryValue_0"), QStringLiteral("2")))
        << scene->text(QStringLiteral("invoiceSummaryValue_0")).toStdString();
    // Each card counts its lines in words: one item, or several.
    const auto metaOf = [&](const QString &id) {
        // The meta text has the same object name in each card, so it is looked up inside one card.
        // If it is missing, the empty text fails the check instead of crashing the test.
        const auto *meta = scene->shown(QStringLiteral("invoiceCard_") + id)
                               ->findChild<QQuickItem *>(QStringLiteral("invoiceCardMeta"));
        return meta ? meta->property("text").toString() : QString();
    };
    EXPECT_TRUE(metaOf(older).endsWith(QStringLiteral(" • 1 item"))) << metaOf(older).toStdString();
    EXPECT_TRUE(metaOf(newest).endsWith(QStringLiteral(" • 2 items")))
        << metaOf(newest).toStdString();

    scene->click(card);
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("invoiceDetailCustomer")));
    EXPECT_EQ(scene->text(QStringLiteral("invoiceDetailCustomer")), QStringLiteral("Anjali Gupta"));
    EXPECT_EQ(scene->text(QStringLiteral("invoiceDetailMethod")), QStringLiteral("UPI"));
    EXPECT_EQ(scene->findAll(QStringLiteral("invoiceItemTotal")).size(), 2);
    // The lines make 1.5 × 62 = 93.00 and 2 × 138.10 = 276.20, together 369.20. The total is 13.81
    // higher, which is 5% of the second line.
    EXPECT_EQ(scene->text(QStringLiteral("invoicePaymentValue_total")), QStringLiteral("₹383.01"));
}

TEST_F(InvoiceScreens, ASaleMadeAtTheCounterIsTheNewestInvoice)
{
    const QString earlier = sell({line(1, 1, 62)}, QStringLiteral("cash"), 62);
    open(QStringLiteral("/dashboard?tab=pos"));
    scene->click(QStringLiteral("posProductCard_2"));
    scene->click(QStringLiteral("posProceedToPay"));
    // Counted just before the confirming click, so the wait below sees only the sale that this
    // click books.
    const qsizetype before = store().list(OrderLedger::collection).size();
    scene->click(QStringLiteral("posConfirmCheckout"));
    ASSERT_TRUE(TestWait::until(
        [&] { return store().list(OrderLedger::collection).size() == before + 1; }));
    // The newly booked order is read from the end of the stored list; its id is not known in
    // advance because the app made the sale.
    const QString sold =
        DemoStore::idText(store().list(OrderLedger::collection).last().toObject().value(u"id"));

    // Moves on within the same scene, so the list has to show a sale made earlier in the same app
    // session.
    env.router().go(QStringLiteral("/dashboard?tab=invoices"));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    const QString card = QStringLiteral("invoiceCard_") + sold;
    ASSERT_TRUE(scene->waitShown(card));
    const QQuickItem *grid = scene->shown(QStringLiteral("invoicesGrid"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("invoiceCard_") + earlier));
    EXPECT_LT(placeIn(grid, card), placeIn(grid, QStringLiteral("invoiceCard_") + earlier));
    scene->click(card);
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("invoiceDetailMethod")));
    EXPECT_EQ(scene->text(QStringLiteral("invoiceDetailMethod")),
              AppLocalizations::tr(QStringLiteral("invoice_method_cash")));
    EXPECT_EQ(scene->findAll(QStringLiteral("invoiceItemTotal")).size(), 1);
    EXPECT_EQ(scene->text(QStringLiteral("invoiceItemTotal")), QStringLiteral("₹138.10"));
}

// A payment recorded on the customer's ledger settles the invoice the open list shows as due.
TEST_F(InvoiceScreens, APaymentOnTheLedgerSettlesTheDueTheOpenListShows)
{
    // Only 50 is received for a line of 138.10, so part of the sale stays due on customer 5.
    const QString order = sell({line(2, 1, 138.1)}, QStringLiteral("cash"), 50, 5);
    open(QStringLiteral("/dashboard?tab=invoices"));
    const QString card = QStringLiteral("invoiceCard_") + order;
    ASSERT_TRUE(scene->waitShown(card));
    // A missing card also gives an empty text. That is why the test first insists on a due being
    // shown before it waits for it to vanish.
    const auto dueShown = [&] {
        const QQuickItem *shownCard = scene->find(card);
        return shownCard ? shownCard->property("dueText").toString() : QString();
    };
    ASSERT_FALSE(dueShown().isEmpty());

    // The payment goes through the app's own repository, not straight into the store, so the app
    // can learn of it. The list is neither reopened nor reloaded by the test. The payment has to
    // cover the whole due for the text to become empty.
    const Either<Failure, bool> paid = settled(sl<CreditRepository>()->addTransaction(
        QStringLiteral("5"), {.type = CreditTransactionType::payment,
                              .amount = 10000,
                              .idempotencyKey = QStringLiteral("ledger-payment-5")}));
    ASSERT_TRUE(paid.isRight());
    EXPECT_TRUE(TestWait::until([&] { return dueShown().isEmpty(); }));
}

TEST_F(InvoiceScreens, PrintingSendsTheInvoiceToThePrinter)
{
    const QString order = sell({line(1, 1.5, 62), line(2, 2, 138.1)}, QStringLiteral("cash"), 400);
    open(QStringLiteral("/invoice-detail?id=") + order);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("invoicePrintButton")));
    scene->click(QStringLiteral("invoicePrintButton"));
    // The capture fills while the printer service is still sending, so the test polls for the
    // closing bytes before decoding.
    ASSERT_TRUE(TestWait::until([&] { return captured().contains(feedAndCut); }));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("receipt_print_success"))));
    const QStringList lines = decodeEscPos(captured()).textLines();
    const QString receipt = lines.join(u'\n');
    // The first sale of shop 1 in a fresh store gets number 000001; a second one would get 000002.
    EXPECT_TRUE(receipt.contains(QStringLiteral("INV-1-000001"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Sona Masoori Rice"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Basmati Rice 1 kg"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("383.01"))) << receipt.toStdString();
    // The button has to be usable again once the print is over.
    EXPECT_TRUE(scene->shown(QStringLiteral("invoicePrintButton"))->isEnabled());
}

// The printer takes the link but every write fails.
class InvoicePrintFailure : public InvoiceScreens
{
protected:
    PrinterRig &printerRig() override { return scriptedRig; }

    QTemporaryDir dir;
    // Shared with the rig, so a test can change how the device behaves after the printer service
    // has already connected to it.
    std::shared_ptr<ScriptedBluetoothSocketApi> device =
        std::make_shared<ScriptedBluetoothSocketApi>();
    // Declared after the directory and the device because its initialiser uses both.
    PrinterRig scriptedRig{{device, std::make_shared<ScriptedBluetoothInquiry>()},
                           dir.filePath(QStringLiteral("socket.tmp"))};
};

TEST_F(InvoicePrintFailure, AFailedPrintIsNeverToldAsPrinted)
{
    const QString order = sell({line(2, 1, 138.1)}, QStringLiteral("cash"), 200);
    open(QStringLiteral("/invoice-detail?id=") + order);
    // Switched on only now, because SetUp needs a working connection; the failure thus strikes
    // during the print and not while connecting.
    device->setSendFails(true);
    scene->click(QStringLiteral("invoicePrintButton"));
    ASSERT_TRUE(TestWait::until([&] {
        const QString toast = AuthUiEnvironment::currentToast();
        return !toast.isEmpty() &&
               toast != AppLocalizations::tr(QStringLiteral("receipt_print_success"));
    }));
    // The button coming back marks the end of the print attempt. The toast is then read again, so
    // a success message that followed the failure would be caught.
    ASSERT_TRUE(TestWait::until(
        [&] { return scene->shown(QStringLiteral("invoicePrintButton"))->isEnabled(); }));
    EXPECT_NE(AuthUiEnvironment::currentToast(),
              AppLocalizations::tr(QStringLiteral("receipt_print_success")));
}

TEST_F(InvoiceScreens, AReturnRestocksAndCreditsOnceAndASecondIsRefusedWithTheServicesText)
{
    // Both figures are taken before any sale, so the later checks compare against the untouched
    // store.
    const double stock = stockOf(1);
    const double balance = balanceOf(5);
    // Three units at 100 make 300, of which 100 is paid, so 200 goes onto customer 5's balance.
    const QString order = sell({line(1, 3, 100)}, QStringLiteral("cash"), 100, 5);
    const QString other = sell({line(1, 1, 100)}, QStringLiteral("cash"), 100);
    open(QStringLiteral("/invoice-detail?id=") + order);
    scene->click(QStringLiteral("invoiceReturnButton"));
    scene->typeInto(QStringLiteral("invoiceReturnReason"), QStringLiteral("Damaged"));
    scene->click(QStringLiteral("invoiceReturnDialogConfirm"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("invoiceReturnedDialog")));
    // The two sales took 3 + 1 = 4 units and the return gives 3 back, leaving the stock 1 lower.
    // The 200 put on the balance is taken off again, so the balance is where it began.
    EXPECT_DOUBLE_EQ(stockOf(1), stock - 1);
    EXPECT_DOUBLE_EQ(balanceOf(5), balance);
    // The dialog says what the service stated: the refund of what was paid, the line back in
    // stock, the udhaar taken off and the balance after it.
    QStringList said;
    for (int i = 0; i < 4; ++i)
        said.append(scene->text(QStringLiteral("invoiceReturnedValue_%1").arg(i)));
    // In order: the 100 paid is refunded, one line is restocked, the unpaid 300 - 100 = 200 is
    // taken off, and 1,200 remains due, which is what the customer owed before the sale.
    EXPECT_EQ(said, (QStringList{QStringLiteral("₹100.00"), QStringLiteral("1 item"),
                                 QStringLiteral("₹200.00"),
                                 AppLocalizations::trArgs(
                                     QStringLiteral("customer_due_short"),
                                     {{QStringLiteral("amount"), QStringLiteral("₹1,200.00")}})}));
    scene->click(QStringLiteral("invoiceReturnedDialogConfirm"));
    ASSERT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("invoiceDetailNotes")) ==
               QStringLiteral("Returned: Damaged");
    }));
    // A returned invoice no longer offers the button, and the whole exchange took a single
    // request.
    EXPECT_EQ(scene->shown(QStringLiteral("invoiceReturnButton")), nullptr);
    EXPECT_EQ(requestsTo(QStringLiteral("/returns")), 1);

    // Another device took the second invoice back while this one shows it.
    push(QStringLiteral("/invoice-detail?id=") + other);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("invoiceReturnButton")));
    // Returned directly in the store, so the open page knows nothing of it and still shows its
    // button.
    ASSERT_EQ(InvoiceBook::returnOrder(store(), *store().get(OrderLedger::collection, other),
                                       {QStringLiteral("1"), QStringLiteral("SHOP_ADMIN")}, {})
                  .status,
              200);
    // Read after the return made behind the page's back, so it already includes the restocked
    // unit; the refused attempt must not add another.
    const double after = stockOf(1);
    scene->click(QStringLiteral("invoiceReturnButton"));
    scene->click(QStringLiteral("invoiceReturnDialogConfirm"));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(
        QStringLiteral("Invoice INV-1-000002 was already returned")));
    // Checked only after the toast, when the service's answer has arrived and any wrong restocking
    // would already show.
    EXPECT_DOUBLE_EQ(stockOf(1), after);
}

TEST_F(InvoiceScreens, AFailedLoadShowsRetryAndRetryLoads)
{
    const QString order = sell({line(2, 1, 138.1)}, QStringLiteral("cash"), 200);
    // The sale is booked before the fault is set and does not pass through the server, so only the
    // app's requests for the list meet the 500 answers.
    env.server().server().injectFault(QStringLiteral("/invoices/1"),
                                      Fault{.status = 500, .times = 2});
    open(QStringLiteral("/invoices"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("invoicesError")));
    EXPECT_EQ(scene->text(QStringLiteral("invoicesMessageTitle")),
              AppLocalizations::tr(QStringLiteral("error_loading_invoices")));
    // Drops any failure not yet used up, so the retry cannot run into one left over from the first
    // load.
    env.server().server().clearFaults();
    scene->click(QStringLiteral("invoicesMessageAction"));
    EXPECT_TRUE(scene->waitShown(QStringLiteral("invoiceCard_") + order));
}

} // namespace
