// A screen's receipt print: it asks the screen for a printer only when none is connected, waits
// for no dialog (the screen's answer starts the print again), never tells a failed print as
// printed, and a flow whose screen went while it waited tells nothing.
#include "core/localization/app_localizations.h"
#include "core/services/printer/receipt_print_flow.h"
#include "platform/testing/test_wait.h"
#include "scripted_printer_service.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts the receipts it took, after `delayMs` each.
class CountingPrinter : public ScriptedPrinterService
{
public:
    int receipts = 0;
    int delayMs = 0;

    QCoro::Task<void> printReceipt(ReceiptPrintJob) override
    {
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        ++receipts;
    }
};

ReceiptPrintFlow::JobMaker receiptJob(int *made)
{
    return [made]() -> QCoro::Task<ReceiptPrintJob> {
        ++*made;
        co_return ReceiptPrintJob{.receiptNumber = QStringLiteral("INV-7")};
    };
}

struct PickerCase
{
    const char *name;
    bool connectedAtStart;
    std::optional<bool> answer; // the screen's picker; none: not asked
    ActionStatus::Value status;
    const char *errorKey; // "" when it printed
};

TEST(ReceiptPrintFlow, AsksForAPrinterOnlyWhenNoneIsConnectedAndPrintsOnTheScreensAnswer)
{
    const PickerCase cases[] = {
        {"connected", true, std::nullopt, ActionStatus::Success, ""},
        {"picked", false, true, ActionStatus::Success, ""},
        {"picker cancelled", false, false, ActionStatus::Failure, "receipt_err_connect"},
    };
    for (const PickerCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto printer = std::make_shared<CountingPrinter>();
        printer->delayMs = 50;
        if (c.connectedAtStart)
            printer->device = PrinterDevice{QStringLiteral("Counter"), QStringLiteral("01")};
        ReceiptPrintFlow flow(printer);
        QSignalSpy asked(&flow, &ReceiptPrintFlow::printerPickerRequested);
        int made = 0;
        flow.printerPickerFinished(true); // nothing asked yet: ignored
        flow.print(receiptJob(&made));
        EXPECT_TRUE(flow.isPrinting());
        flow.print(receiptJob(&made)); // a second print while one runs: ignored
        if (c.answer) {
            ASSERT_TRUE(TestWait::forSignals(asked));
            EXPECT_TRUE(flow.isPrinting());
            if (*c.answer)
                printer->device = PrinterDevice{QStringLiteral("Counter"), QStringLiteral("01")};
            flow.printerPickerFinished(*c.answer);
            flow.printerPickerFinished(*c.answer); // answered already: ignored
        }
        ASSERT_TRUE(TestWait::until([&] { return !flow.isPrinting(); }));
        EXPECT_TRUE(TestWait::settleQueued());
        EXPECT_EQ(flow.status(), c.status);
        EXPECT_EQ(asked.count(), c.answer ? 1 : 0);
        const bool printed = c.status == ActionStatus::Success;
        EXPECT_EQ(printer->receipts, printed ? 1 : 0);
        EXPECT_EQ(made, printed ? 1 : 0);
        EXPECT_EQ(flow.errorMessage(),
                  printed ? QString() : AppLocalizations::tr(QString::fromLatin1(c.errorKey)));
    }
}

TEST(ReceiptPrintFlow, AFlowWhoseScreenWentWhileItWaitedTellsAndPrintsNothing)
{
    const auto printer = std::make_shared<CountingPrinter>();
    int made = 0;

    // Gone while the screen's picker was open: a late answer prints nothing.
    {
        ReceiptPrintFlow flow(printer);
        QSignalSpy asked(&flow, &ReceiptPrintFlow::printerPickerRequested);
        flow.print(receiptJob(&made));
        ASSERT_TRUE(TestWait::forSignals(asked));
        flow.close();
        printer->device = PrinterDevice{QStringLiteral("Counter"), QStringLiteral("01")};
        flow.printerPickerFinished(true);
        EXPECT_TRUE(TestWait::settleQueued());
        EXPECT_EQ(made, 0);
        EXPECT_EQ(printer->receipts, 0);
    }

    // Gone while the printer took the job: the job ends, nothing is told.
    printer->delayMs = 100;
    auto flow = std::make_unique<ReceiptPrintFlow>(printer);
    flow->print(receiptJob(&made));
    ASSERT_EQ(made, 1);
    flow.reset();
    ASSERT_TRUE(TestWait::until([&] { return printer->receipts == 1; }));
    EXPECT_TRUE(TestWait::settleQueued());
}

} // namespace
