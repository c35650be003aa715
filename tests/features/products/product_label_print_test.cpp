// Label printing from the Products tab: the barcode made when missing (once, also when the
// printer is chosen after it), the printer picker when no printer is connected, each failure's
// text key, one print per product at a time, and a tab closed while its picker is open or its
// label prints.
#include "core/localization/app_localizations.h"
#include "core/services/printer/barcode_label_validator.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"
#include "core/services/printer/receipt_print_job.h"
#include "core/storage/shared_pref.h"
#include "features/products/presentation/label_printing/product_label_print_cubit.h"
#include "features/products/presentation/label_printing/product_label_print_service.h"
#include "platform/testing/test_wait.h"
#include "scripted_products_repository.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A printer whose link is up or down by script; printed labels are kept.
class ScriptedPrinter : public PrinterService
{
public:
    // With {false, true} the first check finds the link down and every later one finds it up.
    QList<bool> aliveAnswers; // answered in turn; the last one repeats
    std::optional<PrinterFailureCode> printFailure;
    QList<LabelPrintJob> labels;
    int printDelayMs = 0;

    PrinterConnectionState connectionState() const override { return {}; }
    std::optional<PrinterDevice> connectedDevice() const override { return std::nullopt; }
    // Stays true whatever the script says; the tests steer the link through isConnectionAlive
    // alone.
    QCoro::Task<bool> isConnected() override { co_return true; }
    QCoro::Task<bool> isConnectionAlive() override
    {
        // An entry is taken off only while another follows it, so the last one is never used up.
        // An empty list answers true, which lets a test that doesn't care about the link leave it
        // unset.
        const bool alive =
            aliveAnswers.size() > 1 ? aliveAnswers.takeFirst() : aliveAnswers.value(0, true);
        co_return alive;
    }
    QCoro::Task<void> connect(PrinterDevice) override { co_return; }
    QCoro::Task<void> disconnect() override { co_return; }
    bool consumeUserInitiatedDisconnect() override { return false; }
    QCoro::Task<QList<PrinterDevice>> scanDevices() override { co_return {}; }
    QCoro::Task<void> printReceipt(ReceiptPrintJob) override { co_return; }
    // The delay comes first, then the failure, then the record. A label therefore appears in
    // `labels` only once its print has finished without error, and a test can act while the print
    // is still under way.
    QCoro::Task<void> printLabel(LabelPrintJob job) override
    {
        if (printDelayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(printDelayMs));
        // The exception leaves through the coroutine and is thrown again where the caller awaits
        // it, so the code under test meets it as a failed print.
        if (printFailure)
            throw PrinterException(*printFailure);
        labels.append(job);
    }
    QCoro::Task<void> testPrint(ReceiptLayout) override { co_return; }
    QCoro::Task<void> reconnectOnBoot() override { co_return; }
};

// Every product made here has the id "p1", so two of them count as the same product for the
// one-print-at-a-time rule, and the tests can ask about that id directly.
Product labelled(std::optional<QString> barcode)
{
    return Product{.id = QStringLiteral("p1"),
                   .name = QStringLiteral("Toor Dal"),
                   .sku = QStringLiteral("TD-1"),
                   .price = 135.5,
                   .barcode = std::move(barcode)};
}

// One row of the table below: what the product, the repository, the printer and the user do,
// followed by how the print must end. The optionals carry meaning by being empty, so an empty
// pickerAnswer differs from a false one: the first says the picker must not open, the second that
// it opens and is closed without a printer.
struct PrintCase
{
    const char *name;
    std::optional<QString> barcode;
    std::optional<QString> generated; // the barcode the service makes; none: it fails
    QList<bool> alive;
    std::optional<bool> pickerAnswer; // none: no printer is asked for
    std::optional<PrinterFailureCode> printFailure;
    ProductLabelPrintOutcome::Kind kind;
    QString messageKey;
    std::optional<QString> detail;
    bool printed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrintCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << c.name;
}

// Gives each case its own repository, printer and service, so call counts and kept labels start
// from zero.
class LabelPrintTest : public ::testing::TestWithParam<PrintCase>
{
protected:
    void SetUp() override
    {
        // SharedPref is reached through static calls and outlives a test, so it is cleared before
        // loading here and again in TearDown; otherwise one case could see what another left
        // behind.
        SharedPref::resetForTesting();
        QCoro::waitFor(SharedPref::load());
    }
    void TearDown() override { SharedPref::resetForTesting(); }

    std::shared_ptr<ScriptedProductsRepository> repository =
        std::make_shared<ScriptedProductsRepository>();
    std::shared_ptr<ScriptedPrinter> printer = std::make_shared<ScriptedPrinter>();
    // Members are built in the order they are declared, so the service has to come after the
    // repository and printer it is given.
    ProductLabelPrintService service{repository, printer};
};

} // namespace

// Runs one case through the whole exchange a screen has with the service: print, ask for a printer
// if the service wants one, print again. The checks afterwards hold for successes and failures
// alike.
TEST_P(LabelPrintTest, EndsAsTheCaseSays)
{
    const PrintCase &c = GetParam();
    // When the case names no generated barcode, the repository's answer is left unset and its
    // barcode call fails.
    if (c.generated) {
        Product made = labelled(c.generated);
        made.name = QStringLiteral("Toor Dal (server)");
        repository->generated = made;
    }
    printer->aliveAnswers = c.alive;
    printer->printFailure = c.printFailure;
    // As a screen does it: a print that wants a printer is printed again once one was chosen.
    int pickerOpened = 0;
    auto outcome = QCoro::waitFor(service.printProductLabel(labelled(c.barcode)));
    // The product with the barcode made for it, whichever print made it.
    std::optional<Product> made = outcome.updatedProduct;
    // The service doesn't open a picker itself. It ends the print with printerWanted and leaves it
    // to the caller to print again.
    if (outcome.kind == ProductLabelPrintOutcome::Kind::printerWanted) {
        ++pickerOpened;
        // An unexpected request for a printer is treated as a closed picker, and the count below
        // then fails the case. The second print gets the updated product, so a barcode already
        // made isn't asked for twice. Its `true` makes a link that is still down end in a failure
        // instead of another request, as StillNoLinkAfterPicker shows.
        if (c.pickerAnswer.value_or(false))
            outcome = QCoro::waitFor(service.printProductLabel(
                outcome.updatedProduct.value_or(labelled(c.barcode)), true));
    }
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.messageKey, c.messageKey);
    EXPECT_EQ(outcome.detail, c.detail);
    // Tests whether an answer is present, not what it is: PickerClosed answers false and still
    // expects one opening.
    EXPECT_EQ(pickerOpened, c.pickerAnswer ? 1 : 0);
    EXPECT_EQ(printer->labels.size(), c.printed ? 1 : 0);
    // A barcode of spaces counts as missing, so it is generated. The expected count is 1 even when
    // the label is printed twice, as in GeneratedThenPickerConnects.
    EXPECT_EQ(repository->generateCalls, c.barcode && !c.barcode->trimmed().isEmpty() ? 0 : 1);
    if (c.kind == ProductLabelPrintOutcome::Kind::success) {
        // The second print receives a product that already has its barcode and may report no
        // update, so the product kept from the first print counts too.
        EXPECT_EQ(outcome.updatedProduct.has_value() || made.has_value(), c.generated.has_value());
        // The label carries the barcode without surrounding spaces, or the generated one when the
        // product had none.
        EXPECT_EQ(printer->labels.constFirst().barcode, c.barcode && !c.barcode->trimmed().isEmpty()
                                                            ? c.barcode->trimmed()
                                                            : *c.generated);
    }
    // The product must be free again after every outcome, failures included; if it weren't, its
    // label could not be printed a second time.
    EXPECT_FALSE(service.isPrintingProduct(QStringLiteral("p1")));
}

using Kind = ProductLabelPrintOutcome::Kind;
// The first field becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. The `alive` list has one answer per print, hence two where the picker
// connects. For 5901234123457 the first twelve digits, weighted 1 and 3 in turn, add up to 83, and
// 7 brings that to 90; the same code ending in 8 is therefore refused. AB-12 is no EAN-13, so no
// check digit applies.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LabelPrintTest,
    ::testing::Values(PrintCase{"HasBarcode",
                                "5901234123457",
                                std::nullopt,
                                {true},
                                std::nullopt,
                                std::nullopt,
                                Kind::success,
                                {},
                                std::nullopt,
                                true},
                      PrintCase{"BlankBarcodeIsGenerated",
                                "   ",
                                "AB-12",
                                {true},
                                std::nullopt,
                                std::nullopt,
                                Kind::success,
                                {},
                                std::nullopt,
                                true},
                      PrintCase{
                          "BarcodeCallFailsWithItsReason",
                          std::nullopt,
                          std::nullopt,
                          {true},
                          std::nullopt,
                          std::nullopt,
                          Kind::failure,
                          "label_print_no_barcode",
                          QStringLiteral("No internet connection. Please check your network."),
                          false},
                      PrintCase{"NoBarcodeCanBeMade",
                                std::nullopt,
                                QString(),
                                {true},
                                std::nullopt,
                                std::nullopt,
                                Kind::failure,
                                "label_print_no_barcode",
                                QStringLiteral("Barcode not available."),
                                false},
                      PrintCase{"PickerClosed",
                                "AB-12",
                                std::nullopt,
                                {false},
                                false,
                                std::nullopt,
                                Kind::printerWanted,
                                {},
                                std::nullopt,
                                false},
                      PrintCase{"PickerConnects",
                                "AB-12",
                                std::nullopt,
                                {false, true},
                                true,
                                std::nullopt,
                                Kind::success,
                                {},
                                std::nullopt,
                                true},
                      PrintCase{"GeneratedThenPickerConnects",
                                std::nullopt,
                                "AB-12",
                                {false, true},
                                true,
                                std::nullopt,
                                Kind::success,
                                {},
                                std::nullopt,
                                true},
                      PrintCase{"StillNoLinkAfterPicker",
                                "AB-12",
                                std::nullopt,
                                {false, false},
                                true,
                                std::nullopt,
                                Kind::failure,
                                "receipt_err_no_printer",
                                std::nullopt,
                                false},
                      PrintCase{"WrongCheckDigit",
                                "5901234123458",
                                std::nullopt,
                                {true},
                                std::nullopt,
                                std::nullopt,
                                Kind::failure,
                                "label_print_invalid_barcode",
                                QStringLiteral("Invalid EAN-13 check digit for 5901234123458"),
                                false},
                      PrintCase{"PrinterFails",
                                "AB-12",
                                std::nullopt,
                                {true},
                                std::nullopt,
                                PrinterFailureCode::writeFailed,
                                Kind::failure,
                                "receipt_err_print_failed",
                                std::nullopt,
                                false}),
    [](const ::testing::TestParamInfo<PrintCase> &info) { return info.param.name; });

TEST(LabelPrintServiceTest, OnePrintPerProductAtATime)
{
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
    const auto printer = std::make_shared<ScriptedPrinter>();
    // Keeps the first print under way long enough for the second to run into it.
    printer->printDelayMs = 50;
    ProductLabelPrintService service(std::make_shared<ScriptedProductsRepository>(), printer);
    // A QCoro task starts running when it is called, up to its first wait. The product is
    // therefore marked as printing before this line returns, which the next check relies on.
    auto first = service.printProductLabel(labelled(QStringLiteral("AB-12")));
    EXPECT_TRUE(service.isPrintingProduct(QStringLiteral("p1")));
    const auto second =
        QCoro::waitFor(service.printProductLabel(labelled(QStringLiteral("AB-12"))));
    // The second print is turned away with a message key; it neither queues behind the first nor
    // prints later, as the single label below confirms.
    EXPECT_EQ(second.messageKey, QStringLiteral("label_print_in_progress"));
    EXPECT_EQ(QCoro::waitFor(std::move(first)).kind, Kind::success);
    EXPECT_EQ(printer->labels.size(), 1);
    EXPECT_FALSE(service.isPrintingProduct(QStringLiteral("p1")));
    SharedPref::resetForTesting();
}

// Follows the cubit through a print that needs a printer, once with the picker connecting one and
// once called off, then through a print that fails.
TEST(ProductLabelPrintCubit, AsksTheScreenForAPrinterAndPrintsOrCallsOffOnItsAnswer)
{
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "called off");
        const auto printer = std::make_shared<ScriptedPrinter>();
        // The first check sends the cubit to ask for a printer; the second lets the repeated print
        // through. In the called-off round nothing is printed, so only the asking matters.
        printer->aliveAnswers = {false, true};
        const auto service = std::make_shared<ProductLabelPrintService>(
            std::make_shared<ScriptedProductsRepository>(), printer);
        ProductLabelPrintCubit labels([service] { return service; });
        // The spy has to be connected before print() is called, or it could miss the request.
        QSignalSpy asked(&labels, &ProductLabelPrintCubit::printerPickerRequested);
        labels.printerPickerFinished(true); // nothing asked: ignored
        labels.print(labelled(QStringLiteral("AB-12")));
        ASSERT_TRUE(TestWait::forSignals(asked));
        // Waiting for the picker still counts as loading, and the product stays named in the
        // state. That is what makes the repeated print below a no-op.
        EXPECT_EQ(labels.state().status, ActionStatus::Loading);
        EXPECT_EQ(labels.state().printingProductId, QStringLiteral("p1"));
        labels.print(labelled(QStringLiteral("AB-12"))); // while it waits: ignored
        labels.printerPickerFinished(connected);
        ASSERT_TRUE(
            TestWait::until([&] { return labels.state().status != ActionStatus::Loading; }));
        // Calling off is no error: the state goes back to Initial, not to Failure.
        EXPECT_EQ(labels.state().status, connected ? ActionStatus::Success : ActionStatus::Initial);
        EXPECT_EQ(labels.state().printingProductId, QString());
        EXPECT_EQ(printer->labels.size(), connected ? 1 : 0);
        // One request in all, so neither the early answer nor the repeated print opened a second
        // picker.
        EXPECT_EQ(asked.count(), 1);
        EXPECT_FALSE(service->isPrintingProduct(QStringLiteral("p1")));
    }

    // A failure is told with its text.
    const auto printer = std::make_shared<ScriptedPrinter>();
    // With aliveAnswers left empty the link counts as up, so the print goes straight to the
    // failure without asking for a printer.
    printer->printFailure = PrinterFailureCode::writeFailed;
    const auto service = std::make_shared<ProductLabelPrintService>(
        std::make_shared<ScriptedProductsRepository>(), printer);
    ProductLabelPrintCubit labels([service] { return service; });
    labels.print(labelled(QStringLiteral("AB-12")));
    ASSERT_TRUE(TestWait::until([&] { return labels.state().status == ActionStatus::Failure; }));
    // The service reports a text key; the cubit's state holds the translated text.
    EXPECT_EQ(labels.state().errorMessage,
              AppLocalizations::tr(QStringLiteral("receipt_err_print_failed")));
    SharedPref::resetForTesting();
}

TEST(ProductLabelPrintCubit, ATabClosedWhileItsPickerIsOpenOrItsLabelPrintsIsLeftAlone)
{
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
    const auto printer = std::make_shared<ScriptedPrinter>();
    const auto service = std::make_shared<ProductLabelPrintService>(
        std::make_shared<ScriptedProductsRepository>(), printer);

    // Closed while the picker is open: a late answer prints nothing and the product is free.
    {
        printer->aliveAnswers = {false, true};
        ProductLabelPrintCubit labels([service] { return service; });
        QSignalSpy asked(&labels, &ProductLabelPrintCubit::printerPickerRequested);
        labels.print(labelled(QStringLiteral("AB-12")));
        ASSERT_TRUE(TestWait::forSignals(asked));
        labels.close();
        labels.printerPickerFinished(true);
        // Lets queued work run first. Checking at once could pass merely because a wrong print had
        // not started yet.
        EXPECT_TRUE(TestWait::settleQueued());
        EXPECT_TRUE(printer->labels.isEmpty());
        EXPECT_FALSE(service->isPrintingProduct(QStringLiteral("p1")));
    }

    // Gone while the label prints: the label is printed, nothing else follows.
    printer->aliveAnswers = {true};
    // Leaves time to destroy the cubit while its label is still printing.
    printer->printDelayMs = 100;
    auto labels = std::make_unique<ProductLabelPrintCubit>([service] { return service; });
    labels->print(labelled(QStringLiteral("AB-12")));
    // Makes sure the print has really begun; otherwise the cubit would be destroyed with nothing
    // under way and the rest would prove nothing.
    ASSERT_TRUE(service->isPrintingProduct(QStringLiteral("p1")));
    // Destroys the cubit in the middle of the print. The service lives on through the test's own
    // pointer, so the print can finish and must not touch the cubit that is gone.
    labels.reset();
    ASSERT_TRUE(TestWait::until([&] { return printer->labels.size() == 1; }));
    // The label is kept before the service's own code resumes, so the product's mark is checked
    // only after queued work has run.
    EXPECT_TRUE(TestWait::settleQueued());
    EXPECT_FALSE(service->isPrintingProduct(QStringLiteral("p1")));
    SharedPref::resetForTesting();
}
