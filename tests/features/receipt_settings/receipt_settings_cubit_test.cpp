// The receipt settings state holder over the stand-in's repository, a scripted printer service
// and a scripted profile: the cached copy first, edits against the saved copy, saves, test
// prints (a failure is never shown as success), and the printer link as the page shows it.
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/receipt_settings/presentation/cubits/receipt_settings_cubit.h"
#include "platform/testing/test_wait.h"
#include "receipt_settings_test_support.h"
#include "scripted_printer_service.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Profile source with scripted answers. Reads answer after a short wait, and the two profile edits
// record their arguments and then refuse, so a test can check what was passed on and also that the
// refusal did no harm to the receipt save.
class ScriptedProfiles : public ProfileRepository
{
public:
    // Read when getProfile resumes, not when it is called; nullopt gives a profile without an
    // image.
    std::optional<QString> logo;
    bool fails = false;
    QList<Profile> updates;
    QList<std::pair<bool, bool>> switchUpdates; // store logo, GST number

    QCoro::Task<Either<Failure, Profile>> getProfile() override
    {
        // The wait makes the answer come through the event loop, after the caller has gone on, so
        // the logo can arrive later than the settings.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (fails)
            co_return Either<Failure, Profile>::left(
                Failure::network(QStringLiteral("error_network")));
        co_return Either<Failure, Profile>::right(Profile{.imageUrl = logo});
    }
    QCoro::Task<Either<Failure, bool>> updateProfile(Profile profile, ProfileEditSection) override
    {
        updates.append(profile);
        co_return Either<Failure, bool>::left(Failure::server(QStringLiteral("refused")));
    }
    QCoro::Task<Either<Failure, bool>> updateReceiptSwitches(bool showStoreLogo,
                                                             bool showGstNumber) override
    {
        // Recorded before the refusal, so the pair can be checked although the call fails.
        switchUpdates.append({showStoreLogo, showGstNumber});
        co_return Either<Failure, bool>::left(Failure::server(QStringLiteral("refused")));
    }
    QCoro::Task<Either<Failure, bool>> updateProfileImage(QString) override
    {
        co_return Either<Failure, bool>::right(true);
    }
    QCoro::Task<Either<Failure, bool>> changePassword(QString, QString) override
    {
        co_return Either<Failure, bool>::right(true);
    }
    QCoro::Task<Either<Failure, AccountDeletionData>> getAccountDeletionSteps() override
    {
        co_return Either<Failure, AccountDeletionData>::left(Failure::server(QStringLiteral("no")));
    }
    QCoro::Task<Either<Failure, QString>> getLegalPage(QString) override
    {
        co_return Either<Failure, QString>::right(QString());
    }
};

const PrinterDevice counterPrinter{QStringLiteral("RPP02N Counter"),
                                   QStringLiteral("00:11:22:33:44:AA"), true};

class ReceiptSettingsCubitTest : public ::testing::Test
{
protected:
    // The profiles are handed over as a function that captures the fixture, so the holder must not
    // outlive it. Holders kept as locals of a test body meet this, since they go before the
    // fixture does.
    std::unique_ptr<ReceiptSettingsCubit> makeCubit()
    {
        return std::make_unique<ReceiptSettingsCubit>(printer, standIn.repository(),
                                                      [this] { return profiles; });
    }
    // A state holder that has loaded the shop's settings.
    std::unique_ptr<ReceiptSettingsCubit> loaded()
    {
        auto cubit = makeCubit();
        cubit->hydrateFromCacheIfAvailable();
        settle(cubit->loadSettings());
        // EXPECT rather than ASSERT, because ASSERT can be used only in a function that returns
        // void.
        EXPECT_TRUE(cubit->state().settings.has_value());
        return cubit;
    }
    // The holder and the flag are parameters, not captures: a coroutine lambda's captures die
    // with the lambda at the end of the statement that calls it, before the load resumes.
    static QCoro::Task<void> loadThenMark(ReceiptSettingsCubit &cubit, bool &done)
    {
        // Both references must stay valid until the load ends, so the tests declare the flag first
        // and wait for it before they leave the scope.
        co_await cubit.loadSettings();
        done = true;
    }
    // The ASSERT ends this helper alone: after a timeout the failure is recorded and the calling
    // test goes on with its next line.
    static void waitFor(const std::function<bool()> &condition)
    {
        ASSERT_TRUE(TestWait::until(condition));
    }

    ReceiptSettingsStandIn standIn;
    // Shared with the holder, so a test can change the link or the scripted outcome after the
    // holder was made.
    std::shared_ptr<ScriptedPrinterService> printer = std::make_shared<ScriptedPrinterService>();
    std::shared_ptr<ScriptedProfiles> profiles = std::make_shared<ScriptedProfiles>();
};

} // namespace

TEST_F(ReceiptSettingsCubitTest, ACachedCopyShowsAtOnceAndAFailedLoadLeavesItWithoutError)
{
    loaded(); // fills the cache
    // This holder has loaded nothing itself, so what it shows after hydrating comes from the
    // cached copy.
    auto cubit = makeCubit();
    cubit->hydrateFromCacheIfAvailable();
    ASSERT_TRUE(cubit->state().settings.has_value());
    EXPECT_NE(cubit->status(), ActionStatus::Loading);
    // Stopped after the cache was shown, so the load that follows has to fail. With settings on
    // screen that ends as Success with no error text.
    standIn.env->stopServer();
    settle(cubit->loadSettings());
    EXPECT_TRUE(cubit->state().settings.has_value());
    EXPECT_EQ(cubit->status(), ActionStatus::Success);
    EXPECT_EQ(cubit->errorMessage(), QString());
}

TEST_F(ReceiptSettingsCubitTest, WithNoCacheAndNoServiceTheLoadEndsInItsError)
{
    standIn.env->stopServer();
    auto cubit = makeCubit();
    cubit->hydrateFromCacheIfAvailable();
    // Without a cached copy the holder stays in Loading, where the test above, with one, expects
    // it not to.
    EXPECT_EQ(cubit->status(), ActionStatus::Loading);
    settle(cubit->loadSettings());
    EXPECT_FALSE(cubit->state().settings.has_value());
    EXPECT_EQ(cubit->status(), ActionStatus::Failure);
    EXPECT_EQ(cubit->state().errorKey, "receipt_err_load");
    EXPECT_FALSE(cubit->errorMessage().isEmpty());
}

TEST_F(ReceiptSettingsCubitTest, EditsCountAgainstTheSavedCopyAndResetReturnsToIt)
{
    auto cubit = loaded();
    // Copied by value, because the edits below change the state while this must stay what was
    // loaded.
    const ReceiptSettings saved = *cubit->state().savedSettings;
    cubit->toggleShowBarcode(true);
    EXPECT_TRUE(cubit->hasUnsavedChanges());
    // The toggle takes the new value and does not flip the old one. Unsaved changes are found by
    // comparing values, so an edit that is undone by hand leaves nothing to save.
    cubit->toggleShowBarcode(false);
    EXPECT_FALSE(cubit->hasUnsavedChanges()); // back to the saved value

    // Copies stay within 1 to 5. Six steps reach either end from any count in that range: from 1,
    // four steps give 5 and the other two change nothing, and the way down ends at 1 in the same
    // manner.
    for (int i = 0; i < 6; ++i)
        cubit->incrementPrintCopies();
    EXPECT_EQ(cubit->state().settings->printCopies, 5);
    for (int i = 0; i < 6; ++i)
        cubit->decrementPrintCopies();
    EXPECT_EQ(cubit->state().settings->printCopies, 1);

    cubit->syncConnectedPrinter(); // no printer: nothing
    printer->setLink(PrinterConnectionState::connected, counterPrinter);
    settle(cubit->syncConnectedPrinter());
    EXPECT_EQ(cubit->state().settings->pairedDeviceName, counterPrinter.name);
    // Changing to another kind of connection keeps the paired name; choosing none drops it.
    cubit->updatePrinterConnection(QStringLiteral("wifi"));
    EXPECT_EQ(cubit->state().settings->pairedDeviceName, counterPrinter.name);
    cubit->updatePrinterConnection(QStringLiteral("none"));
    EXPECT_FALSE(cubit->state().settings->pairedDeviceName.has_value());
    cubit->updatePaperWidth(QStringLiteral("nonsense")); // names no width: ignored
    EXPECT_EQ(cubit->state().settings->paperWidth, saved.paperWidth);

    // Undoes the connection, the paired name and the copies together. Comparing the whole value
    // shows that no edit is left behind, and equal copies leave nothing to save.
    cubit->discardChanges();
    EXPECT_EQ(cubit->state().settings, saved);
    EXPECT_FALSE(cubit->canSave());
}

TEST_F(ReceiptSettingsCubitTest, AFailedSaveKeepsTheEditsAndASavedOneIsBothCopies)
{
    auto cubit = loaded();
    cubit->toggleShowStoreLogo(true);
    cubit->updateFooterMessage(QStringLiteral("Thank you, come again"));
    // The fault covers one request: the second save below succeeds without any step that removes
    // it.
    standIn.server().injectFault(QStringLiteral("/shops/1/settings"), Fault{.status = 500});
    settle(cubit->saveSettings());
    EXPECT_EQ(cubit->saveStatus(), ActionStatus::Failure);
    EXPECT_EQ(cubit->state().saveErrorKey, "receipt_err_save");
    EXPECT_TRUE(cubit->hasUnsavedChanges());

    // The profile's own copy of the switches is updated, and nothing else of the profile; its
    // refusal does not fail the save.
    const bool gstShown = cubit->state().settings->showGstNumber;
    // Sends the edits kept from the failed save; nothing is typed again.
    settle(cubit->saveSettings());
    EXPECT_EQ(cubit->saveStatus(), ActionStatus::Success);
    EXPECT_EQ(cubit->saveErrorMessage(), QString());
    EXPECT_FALSE(cubit->hasUnsavedChanges());
    EXPECT_EQ(cubit->state().settings->footerMessage, "Thank you, come again");
    // One pair, so the failed save passed nothing on. It carries both switches, although the logo
    // switch alone was edited.
    EXPECT_EQ(profiles->switchUpdates, (QList<std::pair<bool, bool>>{{true, gstShown}}));
    EXPECT_TRUE(profiles->updates.isEmpty());

    // A save that leaves both switches as they were has nothing to pass on.
    cubit->updateFooterMessage(QStringLiteral("See you soon"));
    settle(cubit->saveSettings());
    EXPECT_EQ(cubit->saveStatus(), ActionStatus::Success);
    EXPECT_EQ(profiles->switchUpdates.size(), 1);
}

TEST_F(ReceiptSettingsCubitTest, AFooterOverTheLimitIsKeptWholeAndNotSaved)
{
    auto cubit = loaded();
    // Exactly as long as allowed. With "bc" it is two characters over and refused, while the bare
    // limit is accepted further down, so the bound is inclusive.
    const QString limit(ReceiptSettingsCubit::maxFooterLength, u'a');
    cubit->updateFooterMessage(limit + QStringLiteral("bc"));
    EXPECT_EQ(cubit->state().settings->footerMessage, limit + QStringLiteral("bc"));
    EXPECT_TRUE(cubit->footerTooLong());
    EXPECT_FALSE(cubit->canSave());
    // The status stays Initial: a refused save is not started and does not count as a failed one.
    cubit->save();
    EXPECT_EQ(cubit->saveStatus(), ActionStatus::Initial);

    cubit->updateFooterMessage(limit);
    EXPECT_FALSE(cubit->footerTooLong());
    EXPECT_TRUE(cubit->canSave());
    settle(cubit->saveSettings());
    EXPECT_EQ(cubit->state().savedSettings->footerMessage, limit);
}

TEST_F(ReceiptSettingsCubitTest, EditsMadeWhileTheLoadRunsAreKept)
{
    loaded(); // fills the cache
    auto cubit = makeCubit();
    cubit->hydrateFromCacheIfAvailable();
    // The delay keeps the load running while the header is edited. Hydrating first matters, since
    // the edit needs settings to change.
    standIn.server().injectFault(QStringLiteral("/shops/1/settings"), Fault{.delayMs = 200});
    bool done = false;
    // A QCoro task runs at once up to its first wait, so the load is already under way when the
    // next line edits.
    auto loading = loadThenMark(*cubit, done);
    cubit->updateHeaderMessage(QStringLiteral("Typed while loading"));
    waitFor([&] { return done; });
    EXPECT_EQ(cubit->state().settings->headerMessage, "Typed while loading");
    EXPECT_TRUE(cubit->hasUnsavedChanges());
}

TEST_F(ReceiptSettingsCubitTest, TheLogoArrivingLaterIsNoUnsavedChange)
{
    profiles->logo = QStringLiteral("https://media.example/logo.png");
    auto cubit = loaded();
    // The profile answers on its own, so the settings may be loaded before the address is there.
    waitFor([&] { return cubit->state().settings->storeLogoUrl.has_value(); });
    EXPECT_EQ(cubit->state().settings->storeLogoUrl, profiles->logo);
    // The address must not count as an edit, or a page nobody touched would ask to be saved.
    EXPECT_FALSE(cubit->hasUnsavedChanges());
}

TEST_F(ReceiptSettingsCubitTest, ATestPrintThatDidNotPrintIsAFailureWithItsText)
{
    auto cubit = loaded();
    // The cases run in this order on one holder and build on each other: the first needs a printer
    // that was not linked yet, and the one that stops the server must stay last.
    const struct
    {
        const char *name;
        const char *connection;
        std::function<void()> arrange;
        QString error; // empty for a success
    } cases[] = {
        {"bluetooth without a printer", "bluetooth", [] {}, "receipt_err_no_printer"},
        {"bluetooth printer fails", "bluetooth",
         [this] {
             // The link made here also serves the next case, which just turns the failure off.
             printer->setLink(PrinterConnectionState::connected, counterPrinter);
             printer->testPrintFails = true;
         },
         "receipt_err_print_failed"},
        {"bluetooth printer prints", "bluetooth", [this] { printer->testPrintFails = false; }, ""},
        {"service refuses", "wifi",
         [this] {
             // Used up by this case's print, so the USB print after it is accepted.
             standIn.server().injectFault(QStringLiteral("/settings/receipt/test-print"),
                                          Fault{.status = 500});
         },
         "receipt_err_test_print_failed"},
        {"service takes it", "usb", [] {}, ""},
        {"service unreachable", "wifi", [this] { standIn.env->stopServer(); },
         "receipt_err_test_print_offline"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        cubit->updatePrinterConnection(QString::fromLatin1(c.connection));
        settle(cubit->sendTestPrint());
        EXPECT_EQ(cubit->testPrintStatus(),
                  c.error.isEmpty() ? ActionStatus::Success : ActionStatus::Failure);
        EXPECT_EQ(cubit->state().testPrintErrorKey, c.error);
    }
    // One entry for six cases: the Wi-Fi and USB prints go to the service, and neither the missing
    // nor the failing printer leaves one.
    EXPECT_EQ(printer->testPrints.size(), 1);

    // The same refusal twice is counted twice, so the page tells it twice.
    printer->setLink(PrinterConnectionState::disconnected, std::nullopt);
    // The last case left the connection on Wi-Fi.
    cubit->updatePrinterConnection(QStringLiteral("bluetooth"));
    // Counted from here, since the cases above may already have raised it.
    const int refusals = cubit->testPrintRefusals();
    settle(cubit->sendTestPrint());
    settle(cubit->sendTestPrint());
    EXPECT_EQ(cubit->testPrintRefusals(), refusals + 2);
    EXPECT_EQ(cubit->state().testPrintErrorKey, "receipt_err_no_printer");
}

TEST_F(ReceiptSettingsCubitTest, ALostLinkIsReportedOnceAndTheUsersDisconnectIsNot)
{
    auto cubit = loaded();
    // What the scripted service finds on a reconnect; it is cleared near the end to make one fail.
    printer->reconnectsTo = counterPrinter;
    settle(cubit->reconnectBluetoothPrinter());
    EXPECT_EQ(cubit->printerStatus(), ActionStatus::Success);
    EXPECT_EQ(cubit->state().printerSuccessKey, "receipt_success_connected");
    EXPECT_TRUE(cubit->showsConnected());
    EXPECT_EQ(cubit->printerName(), counterPrinter.name);

    const int notices = cubit->printerNotices();
    printer->setLink(PrinterConnectionState::disconnected, std::nullopt);
    // Checked without settling: the holder hears of the lost link within setLink itself.
    EXPECT_EQ(cubit->printerStatus(), ActionStatus::Failure);
    EXPECT_EQ(cubit->state().printerErrorKey, "receipt_err_connection_lost");
    EXPECT_EQ(cubit->printerNotices(), notices + 1);
    EXPECT_TRUE(cubit->canReconnect());
    printer->setLink(PrinterConnectionState::disconnected, std::nullopt);
    EXPECT_EQ(cubit->printerNotices(), notices + 1); // the second one is ignored

    settle(cubit->reconnectBluetoothPrinter());
    settle(cubit->disconnectBluetoothPrinter());
    EXPECT_EQ(cubit->printerStatus(), ActionStatus::Success);
    EXPECT_EQ(cubit->state().printerSuccessKey, "receipt_success_disconnected");
    EXPECT_EQ(cubit->printerErrorMessage(), QString());
    // Starting from 5, say, the lost link gives 6, the reconnect 7 and the disconnect 8. A 9 would
    // mean the user's own disconnect was also told as a lost link.
    EXPECT_EQ(cubit->printerNotices(), notices + 3); // lost, connected, disconnected
    EXPECT_FALSE(cubit->state().settings->pairedDeviceName.has_value());

    printer->reconnectsTo.reset();
    settle(cubit->reconnectBluetoothPrinter());
    EXPECT_EQ(cubit->printerStatus(), ActionStatus::Failure);
    EXPECT_EQ(cubit->state().printerErrorKey, "receipt_err_connect");
    EXPECT_EQ(cubit->state().bluetoothState, PrinterConnectionState::connectionFailed);
}

TEST_F(ReceiptSettingsCubitTest, TheServicesDeviceListNamesThePairedDeviceAndAFailureIsShown)
{
    auto cubit = loaded();
    settle(cubit->scanDevices());
    EXPECT_EQ(cubit->scanStatus(), ActionStatus::Success);
    EXPECT_EQ(cubit->scannedDeviceCount(), 2);
    EXPECT_TRUE(cubit->scanSuccessText().contains(QLatin1Char('2')));
    // No scripted printer is linked in this test, so the name comes from the service's list.
    EXPECT_EQ(cubit->state().settings->pairedDeviceName, "Counter Printer (Wi-Fi)");
    standIn.server().injectFault(QStringLiteral("/settings/receipt/devices"), Fault{.status = 500});
    settle(cubit->scanDevices());
    EXPECT_EQ(cubit->scanStatus(), ActionStatus::Failure);
    // The same key as for a failed load, but kept in the scan's own field.
    EXPECT_EQ(cubit->state().scanErrorKey, "receipt_err_load");
}

TEST_F(ReceiptSettingsCubitTest, AClosedHolderIgnoresLateAnswers)
{
    auto cubit = makeCubit();
    cubit->hydrateFromCacheIfAvailable();
    standIn.server().injectFault(QStringLiteral("/shops/1/settings"), Fault{.delayMs = 100});
    bool done = false;
    auto loading = loadThenMark(*cubit, done);
    // Closed and not destroyed, because the running load still refers to the holder and its state
    // is read afterwards.
    cubit->close();
    waitFor([&] { return done; });
    // There was no cached copy, so settings here could come only from the late answer. The flag
    // shows that the load still ran to its end.
    EXPECT_FALSE(cubit->state().settings.has_value());
}
