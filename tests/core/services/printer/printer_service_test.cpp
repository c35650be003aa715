/*
 * Drives the printer service over a scripted Bluetooth radio and socket and checks what a caller
 * sees: task outcomes, state signals, written bytes and the stored printer. The fixture builds a
 * rig of socket manager, transport and service on those fakes; tests then make the fakes refuse,
 * hold, fail or close. Tasks run through settle or valueOf, which turn a throw into something to
 * compare. State signals collect in states, so tests wait for a state before comparing the list.
 * connectPrinter empties that list, so expectations after it start from an established link.
 */
#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/printer_exception.h"
#include "core/storage/shared_pref.h"
#include "core/testing/printer_rig.h"
#include "platform/app_paths.h"
#include "platform/testing/scripted_bluetooth_inquiry.h"
#include "platform/testing/scripted_bluetooth_socket_api.h"
#include "platform/testing/test_wait.h"
#include "printer_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using State = PrinterConnectionState;
using Attempt = ScriptedBluetoothSocketApi::ConnectAttempt;

const PrinterDevice kPrinter{QStringLiteral("RPP02N"), QStringLiteral("00:11:22:33:44:AA"), true};
// The name decides the output: receipts for this printer go out as raster images, those for
// kPrinter as text. It also serves as the second printer when a test switches from one to another.
const PrinterDevice kPocketPrinter{QStringLiteral("POCKET-58"), QStringLiteral("00:11:22:33:44:BB"),
                                   true};

// Rethrows the stored exception to get at its type, since an exception_ptr can't be inspected
// directly. A different exception type falls through to the failure below.
PrinterFailureCode codeOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PrinterException &printerError) {
        return printerError.code();
    } catch (...) {
    }
    ADD_FAILURE() << "not a printer error";
    // Some value has to be returned after the failure. No test here expects this code, so the
    // caller's comparison fails as well.
    return PrinterFailureCode::noDevicesFound;
}

// A job with one item whose amount equals the total of 240. Tests find the number again in the
// written bytes, and copies goes into the job unchecked so that a test can ask for none.
ReceiptPrintJob receipt(const QString &number, int copies = 1)
{
    ReceiptPrintJob job;
    job.receiptNumber = number;
    job.items = {
        {QStringLiteral("Basmati Rice"), QStringLiteral("2.0"), QStringLiteral("kg"), 240}};
    job.total = 240;
    job.copies = copies;
    return job;
}

class PrinterServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The three steps go together: drop what is held in memory, delete the file, then load.
        // Without the delete, a printer remembered by an earlier test would be loaded back and
        // change what reconnectOnBoot does.
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
        // Refuses every attempt except a direct-port one with a 30-byte layout, so a connect has
        // to work through its plan before it succeeds.
        device->setAcceptConnect([](const Attempt &attempt) {
            return attempt.layoutSize == 30 && attempt.target == RfcommTarget::directPort;
        });
        QObject::connect(service.get(), &PrinterService::connectionStateChanged,
                         [this](State state) { states.append(state); });
    }
    void TearDown() override { SharedPref::resetForTesting(); }

    bool waitForState(State state, int count = 1)
    {
        // Counts how often the state was seen since states was last cleared, so a state that has
        // already come and gone still satisfies the wait.
        return TestWait::until([&] { return states.count(state) >= count; });
    }
    void connectPrinter(const PrinterDevice &printer = kPrinter)
    {
        const TaskOutcome outcome = settle(service->connect(printer));
        ASSERT_TRUE(outcome.ended);
        ASSERT_FALSE(outcome.error);
        // Waits for the signal as well as the task, so that a late connected signal can't land in
        // the list after it is cleared.
        ASSERT_TRUE(waitForState(State::connected));
        states.clear();
    }

    // Members are built in the order they are declared: the directory, device and inquiry must
    // stay above rig, which takes them in its initialiser, and the pointers copied out of rig must
    // stay below it.
    QTemporaryDir dir;
    std::shared_ptr<ScriptedBluetoothSocketApi> device =
        std::make_shared<ScriptedBluetoothSocketApi>();
    std::shared_ptr<ScriptedBluetoothInquiry> inquiry =
        std::make_shared<ScriptedBluetoothInquiry>();
    PrinterRig rig{{device, inquiry}, dir.filePath(QStringLiteral("socket.tmp"))};
    std::shared_ptr<BluetoothSocketManager> sockets = rig.sockets;
    std::shared_ptr<BluetoothPrinterTransport> transport = rig.transport;
    std::shared_ptr<PrinterServiceImpl> service = rig.service;
    QList<State> states;
};

TEST_F(PrinterServiceTest, ConnectsThroughTheAttemptPlanAndRemembersThePrinter)
{
    connectPrinter();

    const QList<Attempt> attempts = device->connectAttempts();
    // The accepting rule in SetUp turns down five attempts, and the sixth is the one it lets
    // through.
    ASSERT_EQ(attempts.size(), 6);
    EXPECT_EQ(attempts.last().layoutSize, 30);
    EXPECT_EQ(attempts.last().target, RfcommTarget::directPort);
    EXPECT_EQ(attempts.last().address, 0x0011223344AAULL);
    // The fallback is the opposite of the expected answer, so a call that throws fails the check
    // instead of passing it. The other value_or calls follow the same rule.
    EXPECT_TRUE(valueOf(service->isConnected()).value_or(false));
    EXPECT_EQ(service->connectedDevice(), kPrinter);
    EXPECT_EQ(SharedPref::getString(QStringLiteral("last_connected_printer_mac")),
              kPrinter.address);
    EXPECT_EQ(SharedPref::getString(QStringLiteral("last_connected_printer_name")), kPrinter.name);

    // Connecting while connected closes the old link first.
    const BluetoothSocketHandle first = device->openedSockets().constFirst();
    ASSERT_FALSE(settle(service->connect(kPocketPrinter)).error);
    ASSERT_TRUE(waitForState(State::connected));
    // The leading disconnected belongs to the old link. connectPrinter had cleared the list, so
    // the wait above can't have been met by the first connection.
    EXPECT_EQ(states, (QList<State>{State::disconnected, State::connecting, State::connected}));
    EXPECT_EQ(device->closedSockets(), QList<BluetoothSocketHandle>{first});
    EXPECT_EQ(service->connectedDevice(), kPocketPrinter);
}

TEST_F(PrinterServiceTest, AFailedConnectReportsConnectionFailedAndKeepsTheLastPrinter)
{
    connectPrinter();
    // Replaces the rule from SetUp, so that no attempt of the next connect can succeed.
    device->setAcceptConnect([](const Attempt &) { return false; });

    const TaskOutcome outcome = settle(service->connect(kPocketPrinter));

    EXPECT_EQ(codeOf(outcome.error), PrinterFailureCode::connectionFailed);
    ASSERT_TRUE(waitForState(State::connectionFailed));
    EXPECT_EQ(states,
              (QList<State>{State::disconnected, State::connecting, State::connectionFailed}));
    EXPECT_EQ(device->closedSockets().size(), 2); // the old link and the refused socket
    // The printer is remembered on success only. Storing it at the start of a connect would make
    // the next start-up try the printer that just refused.
    EXPECT_EQ(SharedPref::getString(QStringLiteral("last_connected_printer_mac")),
              kPrinter.address);
    EXPECT_FALSE(valueOf(service->isConnected()).value_or(true));
}

TEST_F(PrinterServiceTest, GivesUpOnAPrinterThatDoesNotAnswerWithinTheLimit)
{
    // A second service on the same transport, with a limit of 100 ms so the test stays short. The
    // listener from SetUp remains on the rig's own service, which is why the end of this test
    // reads the transport's state and not states.
    service = std::make_shared<PrinterServiceImpl>(rig.permissions, rig.scale, transport,
                                                   std::chrono::milliseconds(100));
    // Leaves the connect unanswered, neither accepted nor refused, so the time limit is what ends
    // the task.
    device->holdConnects(true);

    const TaskOutcome outcome = settle(service->connect(kPrinter));

    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(codeOf(outcome.error), PrinterFailureCode::connectionFailed);
    try {
        std::rethrow_exception(outcome.error);
    } catch (const PrinterException &error) {
        // Reaching the limit has no underlying error to pass on, so the exception carries no
        // cause.
        EXPECT_FALSE(error.cause().has_value());
    }
    // The attempt runs on: a late answer still connects the printer.
    device->holdConnects(false);
    EXPECT_TRUE(
        TestWait::until([this] { return transport->connectionState() == State::connected; }));
}

TEST_F(PrinterServiceTest, ALostLinkIsReportedDisconnectedOnceAndItsSocketClosed)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptedBluetoothSocketApi &)> loseLink;
    };
    // The test sends nothing itself, so in the first case the failing send must be the
    // heartbeat's. In the second the remote end closes, which the reading side notices.
    const Case cases[] = {
        {"heartbeat", [](ScriptedBluetoothSocketApi &d) { d.setSendFails(true); }},
        {"reader", [](ScriptedBluetoothSocketApi &d) { d.closeRemote(); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Undoes the first case's failing sends. Otherwise the second link would be lost to its
        // heartbeat before the remote end closes.
        device->setSendFails(false);
        sockets->setHeartbeatInterval(std::chrono::milliseconds(20));
        connectPrinter();
        // The opened list grows over both cases, so the current socket is the last one, not the
        // first.
        const BluetoothSocketHandle socket = device->openedSockets().constLast();

        each.loseLink(*device);

        ASSERT_TRUE(waitForState(State::disconnected));
        TestWait::quietWindow(); // several heartbeat ticks later
        // Comparing the whole list catches a second report, for example from a later heartbeat
        // tick or from reader and heartbeat both noticing the loss.
        EXPECT_EQ(states, QList<State>{State::disconnected});
        EXPECT_TRUE(TestWait::until([&] { return device->closedSockets().contains(socket); }));
        EXPECT_FALSE(valueOf(service->isConnectionAlive()).value_or(true));
        EXPECT_FALSE(service->connectedDevice().has_value());
        EXPECT_FALSE(service->consumeUserInitiatedDisconnect());
    }
}

TEST_F(PrinterServiceTest, OnlyTheUsersDisconnectIsReportedAsTheUsers)
{
    connectPrinter();
    ASSERT_FALSE(settle(service->disconnect()).error);
    EXPECT_TRUE(service->consumeUserInitiatedDisconnect());
    // Reading the flag clears it, so one disconnect by the user can't also explain a link lost
    // later.
    EXPECT_FALSE(service->consumeUserInitiatedDisconnect());
    ASSERT_TRUE(waitForState(State::disconnected));
}

TEST_F(PrinterServiceTest, PrintsQueuedJobsInSubmissionOrderWithTheirCopies)
{
    connectPrinter();
    LabelPrintJob label;
    label.name = QStringLiteral("Label Tea");
    label.barcode = label.encodedValue = QStringLiteral("TEA01");

    // The tasks write their results here through pointers, so the array has to outlive them.
    TaskOutcome outcomes[3];
    auto first =
        settleInto(service->printReceipt(receipt(QStringLiteral("INV-1"), 2)), &outcomes[0]);
    auto second = settleInto(service->printReceipt(receipt(QStringLiteral("INV-2"))), &outcomes[1]);
    auto third = settleInto(service->printLabel(label), &outcomes[2]);
    // Waiting for the last job is enough, because jobs run in the order they were submitted.
    ASSERT_TRUE(TestWait::until([&] { return outcomes[2].ended; }));

    for (const TaskOutcome &outcome : outcomes)
        EXPECT_FALSE(outcome.error);
    QStringList order;
    // Reduces the paper to one entry per copy: a line ending in INV-1 gives its last five
    // characters, and a line with the label's name gives the word label. Two copies of the first
    // receipt therefore give INV-1 twice.
    for (const QString &line : decodeEscPos(device->written()).textLines()) {
        if (line.contains(QStringLiteral("INV-")) || line.contains(QStringLiteral("Label Tea")))
            order.append(line.contains(QStringLiteral("Label")) ? QStringLiteral("label")
                                                                : line.trimmed().right(5));
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("INV-1"), QStringLiteral("INV-1"),
                                  QStringLiteral("INV-2"), QStringLiteral("label")}));
}

TEST_F(PrinterServiceTest, RasterPrintersGetAFeedAndCutAfterEachCopyAndAJobOfNoCopiesFails)
{
    connectPrinter(kPocketPrinter);
    // ESC d 6 feeds six lines and GS V 0 cuts the paper.
    const QByteArray feedAndCut = QByteArray::fromHex("1B64061D5600");

    EXPECT_EQ(codeOf(settle(service->printReceipt(receipt(QStringLiteral("INV-3"), 0))).error),
              PrinterFailureCode::writeFailed);
    // A job of no copies must fail before it writes anything, and the link must survive it, as the
    // next job prints on it.
    EXPECT_TRUE(device->written().isEmpty());

    ASSERT_FALSE(settle(service->printReceipt(receipt(QStringLiteral("INV-3"), 3))).error);
    EXPECT_EQ(device->written().count(feedAndCut), 3);
    EXPECT_TRUE(device->written().endsWith(feedAndCut));
}

// A heartbeat's zero byte sent while a print job's bytes go out would land inside them (inside a
// raster image, a misplaced dot row and every byte after it shifted).
TEST_F(PrinterServiceTest, AHeartbeatAndAWriteNeverSendAtTheSameTime)
{
    sockets->setHeartbeatInterval(std::chrono::milliseconds(5));
    connectPrinter();
    device->holdSends(true);
    // Once one send is held, the heartbeat is known to be in the middle of its send when the write
    // starts.
    ASSERT_TRUE(TestWait::until([&] { return device->heldSends() == 1; })); // a heartbeat
    // A raster image header followed by 4096 bytes with no zero among them, so a heartbeat's zero
    // byte inside the data would break the unbroken match at the end.
    const QByteArray image = QByteArray::fromHex("1D763000") + QByteArray(4096, '\xAA');
    TaskOutcome written;
    auto writing = settleInto(transport->write(image), &written);
    TestWait::quietWindow(); // time for a send beside the heartbeat's to begin
    device->holdSends(false);
    ASSERT_TRUE(TestWait::until([&] { return written.ended; }));
    EXPECT_FALSE(written.error);
    EXPECT_FALSE(device->sendsOverlapped());
    EXPECT_TRUE(device->written().contains(image));
}

TEST_F(PrinterServiceTest, ChecksBluetoothOnlyWhenNoPrinterIsConnected)
{
    inquiry->setRadioOn(false);
    // With the radio off and no printer connected, the radio is reported first. The missing
    // connection shows up as the error once the radio is on.
    EXPECT_EQ(codeOf(settle(service->printReceipt(receipt(QStringLiteral("A")))).error),
              PrinterFailureCode::bluetoothDisabled);
    EXPECT_EQ(codeOf(settle(service->connect(kPrinter)).error),
              PrinterFailureCode::bluetoothDisabled);

    inquiry->setRadioOn(true);
    EXPECT_EQ(codeOf(settle(service->printReceipt(receipt(QStringLiteral("A")))).error),
              PrinterFailureCode::notConnected);
    connectPrinter();
    // The open link is what counts now: the job prints although the inquiry reports the radio as
    // off.
    inquiry->setRadioOn(false);
    EXPECT_FALSE(settle(service->printReceipt(receipt(QStringLiteral("A")))).error);
}

TEST_F(PrinterServiceTest, AFailedWriteEndsTheJobClosesTheLinkAndTheNextJobStillRuns)
{
    connectPrinter();
    device->setSendFails(true);
    EXPECT_EQ(codeOf(settle(service->printReceipt(receipt(QStringLiteral("A")))).error),
              PrinterFailureCode::writeFailed);
    ASSERT_TRUE(waitForState(State::disconnected));
    EXPECT_TRUE(TestWait::until([this] { return device->closedSockets().size() == 1; }));
    // A prompt notConnected shows that the failed job did not block the queue and that the dead
    // link is not used again.
    EXPECT_EQ(codeOf(settle(service->printReceipt(receipt(QStringLiteral("B")))).error),
              PrinterFailureCode::notConnected);
}

TEST_F(PrinterServiceTest, ForwardsTheScalesChangedWeightsWhileConnected)
{
    QList<double> weights;
    QObject::connect(service.get(), &PrinterService::weightChanged,
                     [&weights](double weight) { weights.append(weight); });
    connectPrinter();

    // The chunks join to 12.5, 12.5, -3 and 13.0, split in the middle of numbers and line ends.
    // The repeated 12.5 and the negative reading are dropped, which leaves two weights.
    for (const char *chunk : {"12.", "5\r", "\n12.5\r\n-3\r\n1", "3.0\r\n"})
        device->pushIncoming(chunk);
    ASSERT_TRUE(TestWait::until([&] { return weights.size() == 2; }));
    EXPECT_EQ(weights, (QList<double>{12.5, 13.0}));

    ASSERT_FALSE(settle(service->disconnect()).error);
    device->pushIncoming("20.0\r\n");
    // An absence can't be waited for, so the test gives a wrongly forwarded weight time to arrive.
    TestWait::quietWindow();
    EXPECT_EQ(weights.size(), 2);
}

TEST_F(PrinterServiceTest, AScanListsTheDevicesAndKeepsALiveLinkConnected)
{
    inquiry->setDevices({{0x0011223344AAULL, QStringLiteral("RPP02N"), true},
                         {0xDC0D30A1B2C3ULL, QString(), false}});
    const auto found = valueOf(service->scanDevices());
    ASSERT_TRUE(found);
    // A device without a name gets one made from its address, so that it can still be told apart
    // in a list.
    EXPECT_EQ(*found,
              (QList<PrinterDevice>{kPrinter,
                                    {QStringLiteral("Bluetooth Printer (DC:0D:30:A1:B2:C3)"),
                                     QStringLiteral("DC:0D:30:A1:B2:C3"), false}}));
    ASSERT_TRUE(waitForState(State::disconnected));
    EXPECT_EQ(states, (QList<State>{State::scanning, State::disconnected}));

    connectPrinter();
    ASSERT_TRUE(valueOf(service->scanDevices()));
    ASSERT_TRUE(waitForState(State::connected));
    // After a scan the state returns to what the link really is: connected here, disconnected in
    // the scan above.
    EXPECT_EQ(states, (QList<State>{State::scanning, State::connected}));
    EXPECT_TRUE(valueOf(service->isConnected()).value_or(false));

    inquiry->setFails(true);
    // scanDevices returns a value and settle takes a task without one, while valueOf would drop
    // the error. The wrapper awaits the scan and lets its exception through; the service is a
    // parameter so that the coroutine's frame holds it.
    EXPECT_EQ(codeOf(settle([](std::shared_ptr<PrinterServiceImpl> printer) -> QCoro::Task<void> {
                         co_await printer->scanDevices();
                     }(service))
                         .error),
              PrinterFailureCode::scanFailed);
}

TEST_F(PrinterServiceTest, ReconnectsToTheLastPrinterAtStartUpWithoutEverFailing)
{
    ASSERT_FALSE(settle(service->reconnectOnBoot()).error);
    EXPECT_TRUE(device->connectAttempts().isEmpty());

    QCoro::waitFor(
        SharedPref::setString(QStringLiteral("last_connected_printer_mac"), kPrinter.address));
    ASSERT_FALSE(settle(service->reconnectOnBoot()).error);
    EXPECT_TRUE(device->connectAttempts().isEmpty()); // no name stored

    QCoro::waitFor(
        SharedPref::setString(QStringLiteral("last_connected_printer_name"), kPrinter.name));
    device->setAcceptConnect([](const Attempt &) { return false; });
    // The refusal shows as a state only. The task itself must end without an error, since at
    // start-up nobody asked for the connection.
    EXPECT_FALSE(settle(service->reconnectOnBoot()).error);
    ASSERT_TRUE(waitForState(State::connectionFailed));

    // An empty rule refuses nothing, so the stored printer now connects.
    device->setAcceptConnect({});
    EXPECT_FALSE(settle(service->reconnectOnBoot()).error);
    // The last field is false, unlike in kPrinter, because only the name and address are stored.
    EXPECT_EQ(service->connectedDevice(), (PrinterDevice{kPrinter.name, kPrinter.address, false}));
}

} // namespace
