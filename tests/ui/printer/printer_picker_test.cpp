/*
 * Drives the Bluetooth printer picker in a real QML scene, with a scripted inquiry and socket
 * standing in for the radio. The fixture registers the rig's PrinterService before a scene is
 * built, because the dialog opens and scans as soon as its scene loads. Tests then click items
 * found by object name and read the dialog's answer from the outcome item, which counts each
 * finished signal and keeps its connected flag. Whatever the scan or the connection should do has
 * to be scripted before the click or scene that sets it off.
 */
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/storage/shared_pref.h"
#include "core/testing/printer_rig.h"
#include "platform/app_paths.h"
#include "platform/testing/scripted_bluetooth_inquiry.h"
#include "platform/testing/scripted_bluetooth_socket_api.h"
#include "platform/testing/test_wait.h"
#include "ui/kit/kit_scene.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The picker as a screen opens it, and what it answered.
const QString kPickerScene = QStringLiteral(
    "AppThemeCubit { id: appTheme; objectName: 'appTheme' }\n"
    "Binding { target: Theme; property: 'cubit'; value: appTheme }\n"
    "Rectangle { anchors.fill: parent; color: Theme.background }\n"
    "Item { id: outcome; objectName: 'outcome'; property int finishedCount: 0;"
    " property bool connected: false }\n"
    "BluetoothDevicePickerDialog {\n"
    "  cubit: BluetoothDevicePickerCubit {}\n"
    "  Component.onCompleted: open()\n"
    "  onFinished: connected => { outcome.connected = connected; outcome.finishedCount++ }\n"
    "}\n");

class PrinterPickerView : public ::testing::Test
{
protected:
    // The preferences file is deleted before the load, so the load cannot bring back what an
    // earlier run saved.
    void SetUp() override
    {
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
        ServiceRegistry::instance().resetForTesting();
        // The factory hands out the rig's existing service instead of making one, so a connection
        // made through the registry can be checked on rig.service.
        ServiceRegistry::instance().registerSingleton<PrinterService>(
            [service = rig.service] { return service; });
        // The first address gives the tile name printerTile_00:11:22:33:44:AA, leading zeros
        // included, which the tests click. The second device has no name, so the list also has to
        // cope with that.
        inquiry->setDevices({{0x0011223344AAULL, QStringLiteral("RPP02N Counter"), true},
                             {0xDC0D30A1B2C3ULL, QString(), false}});
    }
    void TearDown() override
    {
        // The registered factory holds a shared pointer to the service, so it is dropped here,
        // while the rig and its temporary folder still exist.
        ServiceRegistry::instance().resetForTesting();
        SharedPref::resetForTesting();
    }

    // Reports a missing item by name and returns null. It uses EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    QQuickItem *item(KitScene &scene, const char *name)
    {
        QQuickItem *found = scene.find(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Polls until the list and at least one tile of the first device are visible, and gives false
    // when the time runs out. One visible tile is enough, since several items can carry the same
    // name after a rescan.
    bool waitUntilListed(KitScene &scene)
    {
        return TestWait::until([&] {
            QQuickItem *list = scene.find(QStringLiteral("printerPickerList"));
            // Delegates of an earlier list may linger, hidden, until deleted.
            const auto tiles = scene.findAll(QStringLiteral("printerTile_00:11:22:33:44:AA"));
            return list && list->isVisible() &&
                   std::any_of(tiles.begin(), tiles.end(),
                               [](QQuickItem *tile) { return tile->isVisible(); });
        });
    }
    QObject *outcome(KitScene &scene) { return item(scene, "outcome"); }

    QTemporaryDir dir;
    // The tests keep their own handles to both scripted parts, so they can change devices, delays
    // and refusals after the rig was built from them.
    std::shared_ptr<ScriptedBluetoothSocketApi> device =
        std::make_shared<ScriptedBluetoothSocketApi>();
    std::shared_ptr<ScriptedBluetoothInquiry> inquiry =
        std::make_shared<ScriptedBluetoothInquiry>();
    // Declared last because its initializer uses dir, device and inquiry, and members are
    // initialized in the order of their declaration.
    PrinterRig rig{{device, inquiry}, dir.filePath(QStringLiteral("socket.tmp"))};
};

TEST_F(PrinterPickerView, ScansOnOpenSelectsAPrinterAndClosesConnected)
{
    KitScene scene(kPickerScene, 640, 560);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    // Nothing was clicked yet, so the visible scanning state shows that opening the dialog started
    // the scan.
    EXPECT_TRUE(item(scene, "printerPickerScanning")->isVisible());
    ASSERT_TRUE(waitUntilListed(scene));

    QQuickItem *connectButton = item(scene, "printerPickerConnect");
    // Connect needs a selected tile, while Rescan is available as soon as the list is there.
    EXPECT_FALSE(connectButton->isEnabled());
    EXPECT_TRUE(item(scene, "printerPickerRescan")->isEnabled());
    scene.click(item(scene, "printerTile_00:11:22:33:44:AA"));
    ASSERT_TRUE(TestWait::until([&] { return connectButton->isEnabled(); }));
    scene.click(connectButton);
    scene.click(connectButton); // a second tap in the same frame closes nothing twice

    ASSERT_TRUE(
        TestWait::until([&] { return outcome(scene)->property("finishedCount").toInt() == 1; }));
    EXPECT_TRUE(outcome(scene)->property("connected").toBool());
    // The count could reach 1 before a second finished signal arrives, so the test lets a quiet
    // time pass and reads it again.
    TestWait::quietWindow();
    EXPECT_EQ(outcome(scene)->property("finishedCount").toInt(), 1);
    EXPECT_EQ(rig.service->connectedDevice()->name, QStringLiteral("RPP02N Counter"));
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

TEST_F(PrinterPickerView, EveryLaterScanListsThePrintersAround)
{
    {
        SCOPED_TRACE("rescan in the same picker");
        KitScene scene(kPickerScene, 640, 560);
        ASSERT_TRUE(waitUntilListed(scene));
        scene.click(item(scene, "printerPickerRescan"));
        // Opening the picker made inquiry 1 and the click makes inquiry 2. Waiting for the count
        // first keeps the next wait from being met by the first scan's list.
        ASSERT_TRUE(TestWait::until([&] { return inquiry->inquiries() == 2; }));
        ASSERT_TRUE(waitUntilListed(scene));
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
    }
    {
        SCOPED_TRACE("a picker opened after another one scanned");
        KitScene scene(kPickerScene, 640, 560);
        ASSERT_TRUE(waitUntilListed(scene));
        // The inquiry belongs to the fixture and outlives the first scene, so its count runs on:
        // two from the block above and one from this opening.
        EXPECT_EQ(inquiry->inquiries(), 3);
    }
}

TEST_F(PrinterPickerView, AFailedConnectKeepsTheDialogOpenWithItsMessage)
{
    // Refuses each connection attempt, so the scan still succeeds and only the connect step fails.
    device->setAcceptConnect(
        [](const ScriptedBluetoothSocketApi::ConnectAttempt &) { return false; });
    KitScene scene(kPickerScene, 640, 560);
    ASSERT_TRUE(waitUntilListed(scene));
    scene.click(item(scene, "printerTile_00:11:22:33:44:AA"));
    scene.click(item(scene, "printerPickerConnect"));

    QQuickItem *error = item(scene, "printerPickerError");
    ASSERT_TRUE(TestWait::until([&] { return error->isVisible(); }));
    EXPECT_TRUE(item(scene, "printerPickerConnect")->isEnabled()); // the selection is kept
    EXPECT_EQ(outcome(scene)->property("finishedCount").toInt(), 0);
}

TEST_F(PrinterPickerView, ShowsWhyNothingIsListed)
{
    struct Case
    {
        const char *name;
        bool radioOn;
        const char *text;
    };
    const Case cases[] = {{"radio off", false, "Bluetooth is disabled"},
                          {"nothing around", true, "No devices found"}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Set before the scene is built, since the scan starts on opening. The device list is
        // empty in both cases, so the radio alone decides which text appears.
        inquiry->setRadioOn(each.radioOn);
        inquiry->setDevices({});
        KitScene scene(kPickerScene, 640, 560);
        QQuickItem *text = item(scene, "printerPickerEmptyText");
        ASSERT_TRUE(TestWait::until([&] {
            return text->isVisible() &&
                   text->property("text").toString() == QString::fromLatin1(each.text);
        })) << text->property("text").toString().toStdString();
        EXPECT_TRUE(item(scene, "printerPickerRescan")->isEnabled());
    }
}

TEST_F(PrinterPickerView, CancelDuringAScanClosesNotConnected)
{
    constexpr std::chrono::milliseconds scanTime{300};
    inquiry->setDelay(scanTime);
    KitScene scene(kPickerScene, 640, 560);
    // Clicked without waiting for the list, while the answer delayed by 300 ms is still due.
    scene.click(item(scene, "printerPickerCancel"));
    ASSERT_TRUE(
        TestWait::until([&] { return outcome(scene)->property("finishedCount").toInt() == 1; }));
    EXPECT_FALSE(outcome(scene)->property("connected").toBool());
    // The wait is as long as the scan's delay and starts after the dialog finished, so the late
    // answer falls inside it.
    TestWait::quietWindow(int(scanTime.count())); // the scan's late answer changes nothing
    EXPECT_EQ(outcome(scene)->property("finishedCount").toInt(), 1);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

// Writes the picker in light and dark, English and Hindi, to the folder named by
// QUILLO_PICKER_SHOTS, for a person to look at.
TEST_F(PrinterPickerView, Screenshots)
{
    const QString folder = qEnvironmentVariable("QUILLO_PICKER_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QUILLO_PICKER_SHOTS to a folder";
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    for (const char *code : {"en", "hi"}) {
        language.setLanguage(QString::fromLatin1(code));
        ASSERT_TRUE(TestWait::until(
            [&] { return AppLanguage::currentCode() == QString::fromLatin1(code); }));
        // A new scene for each pair gives four files, from picker_light_en.png to
        // picker_dark_hi.png.
        for (const char *theme : {"light", "dark"}) {
            KitScene scene(kPickerScene, 640, 560);
            scene.find(QStringLiteral("appTheme"));
            QMetaObject::invokeMethod(
                scene.window()->findChild<QObject *>(QStringLiteral("appTheme")), "setThemeMode",
                Q_ARG(QString, QString::fromLatin1(theme)));
            ASSERT_TRUE(waitUntilListed(scene));
            scene.click(item(scene, "printerTile_00:11:22:33:44:AA"));
            // The click on the tile changes the picture, so pending layout work is awaited before
            // the window is grabbed.
            ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));
            scene.window()->grabWindow().save(QDir(folder).filePath(
                QStringLiteral("picker_%1_%2.png")
                    .arg(QString::fromLatin1(theme), QString::fromLatin1(code))));
        }
    }
    AppLanguage::instance().follow(nullptr);
}

} // namespace
