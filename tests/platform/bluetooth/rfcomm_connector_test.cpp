/*
 * Tests the path from a printer's address text to an open Bluetooth serial socket: parsing the
 * text into a number, packing it into a socket address, and trying address layouts until one is
 * accepted. The socket calls go through an interface, implemented here by a scripted device that
 * logs what it is asked and by one that writes sent bytes to a file. Connecting also keeps a
 * record file naming the process and its socket, which the next connect reads to close a socket
 * left behind, so the order of connects on one record matters.
 */
#include "platform/bluetooth/capture_bluetooth_socket_api.h"
#include "platform/bluetooth/rfcomm_connector.h"
#include "platform/bluetooth/rfcomm_socket_address.h"
#include "platform/testing/scripted_bluetooth_socket_api.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Attempt = ScriptedBluetoothSocketApi::ConnectAttempt;
// The number reads in the same order as the text 00:11:22:33:44:AA, so AA is the lowest byte.
constexpr quint64 kPrinterAddress = 0x0011223344AAULL;

struct AddressCase
{
    const char *text;
    // Empty when the text has to be rejected.
    std::optional<quint64> expected;
};

TEST(BluetoothAddress, ParsesEverySpellingWithTheFirstPairMostSignificant)
{
    const AddressCase cases[] = {
        {"00:11:22:33:44:AA", kPrinterAddress}, {"00-11-22-33-44-aa", kPrinterAddress},
        {"0011223344AA", kPrinterAddress},      {" 00:11:22:33:44:AA ", kPrinterAddress},
        {"GG:11:22:33:44:AA", std::nullopt},    {"", std::nullopt},
    };
    for (const AddressCase &each : cases)
        EXPECT_EQ(parseBluetoothAddress(QString::fromLatin1(each.text)), each.expected)
            << each.text;
}

TEST(RfcommAddress, LaysOutFamilyAddressServiceClassAndPortLittleEndian)
{
    // Index 2 is the 30-byte layout without padding: 2 bytes of family, 8 of address, 16 of
    // service class and 4 of port.
    const RfcommAddressLayout &packed = kRfcommAddressLayouts[2];
    const QByteArray guid =
        encodeRfcommAddress(packed, kPrinterAddress, RfcommTarget::serialPortService);
    // The service class is 00001101-0000-1000-8000-00805F9B34FB. Its first three fields are stored
    // low byte first, so 1101 appears as 01 11 and 1000 as 00 10, while the last eight bytes keep
    // their written order.
    EXPECT_EQ(hexDump(guid),
              QStringLiteral("20 00 AA 44 33 22 11 00 00 00 01 11 00 00 00 00 00 10 80 "
                             "00 00 80 5F 9B 34 FB 00 00 00 00 "));
    const QByteArray port = encodeRfcommAddress(packed, kPrinterAddress, RfcommTarget::directPort);
    // A direct port leaves the service class all zero and puts 1 in the last four bytes, low byte
    // first.
    EXPECT_EQ(hexDump(port),
              QStringLiteral("20 00 AA 44 33 22 11 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "00 00 00 00 00 00 00 01 00 00 00 "));

    // Decoding gets the bytes alone, so it has to recover the layout as well as the fields. This
    // holds the padded layouts to the same rules without spelling out their bytes.
    for (const RfcommAddressLayout &layout : kRfcommAddressLayouts) {
        for (const RfcommTarget target :
             {RfcommTarget::serialPortService, RfcommTarget::directPort}) {
            const auto decoded =
                decodeRfcommAddress(encodeRfcommAddress(layout, kPrinterAddress, target));
            ASSERT_TRUE(decoded) << layout.name;
            EXPECT_EQ(decoded->address, kPrinterAddress);
            EXPECT_EQ(decoded->target, target);
            EXPECT_EQ(decoded->port, target == RfcommTarget::directPort ? 1u : 0u);
        }
    }
}

class RfcommConnectorTest : public ::testing::Test
{
protected:
    // Declared before the record, whose path is built from it: members are initialised in the
    // order of declaration.
    QTemporaryDir dir;
    SocketHandleRecord record{dir.filePath(QStringLiteral("socket.tmp"))};
    ScriptedBluetoothSocketApi device;
};

TEST_F(RfcommConnectorTest, TriesEachLayoutForTheServiceThenChannelOneUntilOneIsAccepted)
{
    // Accepts only the last combination of the plan, so that every earlier one has to be tried and
    // refused.
    device.setAcceptConnect([](const Attempt &attempt) {
        return attempt.layoutSize == 30 && attempt.target == RfcommTarget::directPort;
    });

    const RfcommConnectOutcome outcome = connectRfcomm(device, kPrinterAddress, record);

    ASSERT_TRUE(outcome.succeeded());
    const QList<Attempt> attempts = device.connectAttempts();
    // Both targets are tried with one layout before the next, smaller layout gets its turn.
    const QList<std::pair<int, RfcommTarget>> plan = {
        {40, RfcommTarget::serialPortService}, {40, RfcommTarget::directPort},
        {32, RfcommTarget::serialPortService}, {32, RfcommTarget::directPort},
        {30, RfcommTarget::serialPortService}, {30, RfcommTarget::directPort}};
    ASSERT_EQ(attempts.size(), plan.size());
    for (qsizetype i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(attempts[i].layoutSize, plan[i].first) << i;
        EXPECT_EQ(attempts[i].target, plan[i].second) << i;
        EXPECT_EQ(attempts[i].address, kPrinterAddress) << i;
    }
    // One socket serves all six attempts; a refusal does not open another. It stays open on
    // success, and its record stays on disk for the next connect to find.
    EXPECT_EQ(device.openedSockets(), QList<BluetoothSocketHandle>{outcome.socket});
    EXPECT_TRUE(device.closedSockets().isEmpty());
    EXPECT_TRUE(QFile::exists(record.filePath()));
}

TEST_F(RfcommConnectorTest, FailuresCloseWhatTheyOpenedAndSayWhichCallFailed)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptedBluetoothSocketApi &)> script;
        int errorCode;
        const char *message;
        // Cleanup pairs with a startup that worked: 0 when startup itself failed, 1 for failures
        // after it.
        int cleanups;
        // False where no socket was ever opened, so there is nothing to close.
        bool socketClosed;
    };
    const Case cases[] = {
        {"startup", [](auto &d) { d.setStartupError(10091); }, 10091, "WSAStartup failed", 0,
         false},
        {"open", [](auto &d) { d.setOpenFails(true); }, ScriptedBluetoothSocketApi::kCannotOpen,
         "Socket creation failed", 1, false},
        {"every layout refused",
         [](auto &d) { d.setAcceptConnect([](const Attempt &) { return false; }); },
         ScriptedBluetoothSocketApi::kRefused,
         "Connection failed (Tried all layouts for GUID and Port 1)", 1, true},
    };
    for (const Case &each : cases) {
        ScriptedBluetoothSocketApi scripted;
        each.script(scripted);
        const RfcommConnectOutcome outcome = connectRfcomm(scripted, kPrinterAddress, record);
        EXPECT_FALSE(outcome.succeeded()) << each.name;
        EXPECT_EQ(outcome.errorCode, each.errorCode) << each.name;
        EXPECT_EQ(outcome.errorMessage, QString::fromLatin1(each.message)) << each.name;
        EXPECT_EQ(scripted.cleanups(), each.cleanups) << each.name;
        // Comparing whole lists catches a socket left open as well as one closed twice.
        EXPECT_EQ(scripted.closedSockets(),
                  each.socketClosed ? scripted.openedSockets() : QList<BluetoothSocketHandle>{})
            << each.name;
        // A record left after a failure would make a later connect act on a handle that is no
        // longer in use.
        EXPECT_FALSE(QFile::exists(record.filePath())) << each.name;
    }
}

TEST_F(RfcommConnectorTest, ClosesOnlyTheDroppedSocketThisProcessRecorded)
{
    const RfcommConnectOutcome first = connectRfcomm(device, kPrinterAddress, record);
    ASSERT_TRUE(first.succeeded());

    // Nothing closed the first socket, so the record still names it. This connect has to close
    // that one and leave its own open.
    const RfcommConnectOutcome second = connectRfcomm(device, kPrinterAddress, record);
    ASSERT_TRUE(second.succeeded());
    EXPECT_EQ(device.closedSockets(), QList<BluetoothSocketHandle>{first.socket});

    // Records that must not lead to a close: one names another process, one names no process and
    // one cannot be read. A handle has meaning only within the process that opened it, so closing
    // 7 on their word could hit an unrelated socket.
    const struct
    {
        const char *name;
        QByteArray content;
    } foreign[] = {
        {"another process", QByteArray::number(QCoreApplication::applicationPid() + 1) + " 7"},
        {"a bare handle", "7"},
        {"garbage", "not a record"},
    };
    for (const auto &each : foreign) {
        ScriptedBluetoothSocketApi fresh;
        QFile file(record.filePath());
        // WriteOnly truncates, so nothing from the previous connect's record is left behind the
        // new content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(each.content);
        file.close();
        ASSERT_TRUE(connectRfcomm(fresh, kPrinterAddress, record).succeeded());
        EXPECT_TRUE(fresh.closedSockets().isEmpty()) << each.name;
    }
}

TEST(CaptureBluetoothSocket, AppendsEverySentByteToItsFileAndEndsReadsOnClose)
{
    QTemporaryDir dir;
    CaptureBluetoothSocketApi capture(dir.filePath(QStringLiteral("capture.bin")));
    SocketHandleRecord record(dir.filePath(QStringLiteral("socket.tmp")));

    const RfcommConnectOutcome outcome = connectRfcomm(capture, kPrinterAddress, record);
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(capture.send(outcome.socket, "\x1b@", 2), 2);
    EXPECT_EQ(capture.send(outcome.socket, "Hello\n", 6), 6);
    capture.closeSocket(outcome.socket);
    char buffer[4];
    // A closed socket reads as end of stream, 0, but refuses a send with -1, and the refused bytes
    // must not show up in the file read below.
    EXPECT_EQ(capture.receive(outcome.socket, buffer, sizeof buffer), 0);
    EXPECT_EQ(capture.send(outcome.socket, "late", 4), -1);

    QFile file(capture.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\x1b@Hello\n"));
}

} // namespace
