/*
 * Prints a receipt through the Bluetooth printer service into a file and reads that file back as
 * ESC/POS. The first test settles which file is written to; the second scans, connects, prints and
 * disconnects through a PrinterRig, then decodes the captured bytes.
 */
#include "core/services/printer/escpos_decoder.h"
#include "core/storage/shared_pref.h"
#include "core/testing/printer_rig.h"
#include "platform/app_paths.h"
#include "platform/bluetooth/capture_bluetooth_socket_api.h"
#include "printer_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CapturePrinting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: cached settings are dropped and the stored file removed before
        // loading, so values left by an earlier test cannot come back.
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
    }
    void TearDown() override { SharedPref::resetForTesting(); }

    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    QString captureFile = dir.filePath(QStringLiteral("receipt.bin"));
};

TEST_F(CapturePrinting, IsChosenByTheEnvironmentOrTheSetting)
{
    const auto capturesTo = [](const BluetoothPlatform &platform) {
        // The cast gives null for another socket implementation, which then shows as an empty
        // path.
        const auto *capture = dynamic_cast<CaptureBluetoothSocketApi *>(platform.sockets.get());
        return capture ? capture->filePath() : QString();
    };
    EXPECT_EQ(capturesTo(chooseBluetoothPlatform(captureFile)), captureFile);
    // The environment variable wins over the path passed in.
    qputenv(kPrinterCaptureEnvironmentVariable, dir.filePath(QStringLiteral("env.bin")).toUtf8());
    EXPECT_EQ(capturesTo(chooseBluetoothPlatform(captureFile)),
              dir.filePath(QStringLiteral("env.bin")));
    // Left set, the variable would send the next test's receipt to env.bin instead of captureFile.
    qunsetenv(kPrinterCaptureEnvironmentVariable);
}

TEST_F(CapturePrinting, AReceiptPrintedFromTheClientDecodesToItsLines)
{
    PrinterRig rig(chooseBluetoothPlatform(captureFile), dir.filePath(QStringLiteral("socket")));
    const auto devices = valueOf(rig.service->scanDevices());
    ASSERT_TRUE(devices && devices->size() == 1);
    ASSERT_FALSE(settle(rig.service->connect(devices->constFirst())).error);

    ReceiptPrintJob job;
    job.receiptNumber = QStringLiteral("INV-42");
    job.items = {{QStringLiteral("Basmati Rice"), QStringLiteral("2.0"), QStringLiteral("kg"), 240},
                 {QStringLiteral("Toor Dal"), QStringLiteral("1"), QString(), 135.5}};
    job.total = 375.5;
    ASSERT_FALSE(settle(rig.service->printReceipt(job)).error);
    ASSERT_FALSE(settle(rig.service->disconnect()).error);

    QFile file(captureFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const EscPosDocument printed = decodeEscPos(file.readAll());
    // Lines are joined so that each expected text can be found anywhere. The quantity 2.0 is
    // printed as 2.
    const QString text = printed.textLines().join(u'\n');
    for (const char *expected :
         {"Receipt No: INV-42", "Basmati Rice x 2 kg", "Toor Dal x 1", "Rs. 375.5"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(printed.cut);
}

} // namespace
