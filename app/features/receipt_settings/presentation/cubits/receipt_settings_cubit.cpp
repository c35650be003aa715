/*
 * Loads, edits, saves and test-prints receipt settings through one immutable-style state: an
 * operation copies state(), changes the copy and hands it to emitState(). Work that waits takes a
 * guard() first, tests it after the wait, and then reads state() afresh, because edits and printer
 * signals can emit in between. The state holds a working copy (settings) and a baseline
 * (savedSettings); edits touch the first, while loads and saves set the baseline. Outcomes are
 * stored mostly as localization keys and turned into text by the getters. Printer link changes
 * arrive both from the holder's own reconnect and disconnect and from the service's signal, which
 * is followed once loadSettings() has run. Delivered states also pass through notifyPreview(),
 * which announces a new preview when the working copy differs.
 */
#include "features/receipt_settings/presentation/cubits/receipt_settings_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"
#include "core/services/printer/receipt_escpos_encoder.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"
#include "features/receipt_settings/presentation/preview/receipt_preview_job.h"

#include <QColor>
#include <QHash>

namespace {
// Taken from ReceiptSettings so that the copy buttons and the settings type share one range; both
// ends are allowed values.
constexpr int minCopies = ReceiptSettings::minCopies;
constexpr int maxCopies = ReceiptSettings::maxCopies;

// Localization keys, not shown text. They travel in the state and are translated when a getter is
// read.
const QString kErrLoad = QStringLiteral("receipt_err_load");
const QString kErrSave = QStringLiteral("receipt_err_save");
const QString kErrNoPrinter = QStringLiteral("receipt_err_no_printer");
const QString kErrConnect = QStringLiteral("receipt_err_connect");
const QString kErrDisconnect = QStringLiteral("receipt_err_disconnect");
const QString kErrConnectionLost = QStringLiteral("receipt_err_connection_lost");
const QString kConnected = QStringLiteral("receipt_success_connected");
const QString kDisconnected = QStringLiteral("receipt_success_disconnected");
const QString kNoDevices = QStringLiteral("receipt_no_devices");
const QString kFoundDevices = QStringLiteral("receipt_found_devices");

// The value whose id is `id`, none when no value has it (unlike fromId, which falls back).
template <typename Enum, typename IdOf>
std::optional<Enum> exactly(const QString &id, std::initializer_list<Enum> values, IdOf idOf)
{
    // Compares with the same id functions that settingsView() uses to write ids out, so an id read
    // from the view finds its value again.
    for (Enum value : values) {
        if (idOf(value) == id)
            return value;
    }
    // Callers test for this and skip the edit, so an unknown id leaves the current choice as it
    // was instead of replacing it with a default.
    return std::nullopt;
}

// Gives a changed copy and leaves its argument alone. Callers store the result in the working copy
// only, so a newly paired name is not part of the saved baseline until a save.
ReceiptSettings withPairedDevice(const ReceiptSettings &settings, const QString &name)
{
    return settings.copyWith({.pairedDeviceName = name});
}
} // namespace

// Resolves the printer service and settings repository at construction, but passes the profile
// repository as a function that is asked again at each use. A profile repository may therefore be
// missing, and the users of m_profiles check for null.
ReceiptSettingsCubit::ReceiptSettingsCubit(QObject *parent)
    : ReceiptSettingsCubit(
          sl<PrinterService>(), sl<ReceiptSettingsRepository>(),
          [] { return ServiceRegistry::instance().getIfRegistered<ProfileRepository>(); }, parent)
{
}

// Takes its collaborators as arguments, so they can be supplied without the registry. `profiles`
// may be an empty function: the places that call it test it first.
ReceiptSettingsCubit::ReceiptSettingsCubit(
    std::shared_ptr<PrinterService> printerService,
    std::shared_ptr<ReceiptSettingsRepository> repository,
    std::function<std::shared_ptr<ProfileRepository>()> profiles, QObject *parent)
    : Cubit(ReceiptSettingsState(), parent)
    , m_printerService(std::move(printerService))
    , m_repository(std::move(repository))
    , m_profiles(std::move(profiles))
    , m_templateOptions(new ListModel<ReceiptTemplateRow>(this))
{
    // The template choices are filled in once here; the header exposes them as a constant
    // property, so the rows do not depend on the loaded settings.
    m_templateOptions->setRows(rowsOf<ReceiptTemplateRow>(ReceiptTemplateOption::all()));
    // Hooks the preview to delivered states instead of to single edits, so loads, discards, saves
    // and pairing changes reach it too, without each of them having to signal.
    listen(this, [this](const ReceiptSettingsState &delivered) { notifyPreview(delivered); });
}

// Shows cached settings when there are any; otherwise marks the state Loading. That mark also
// tells a following loadSettings() that the cache has already been tried, so it does not look
// there a second time.
void ReceiptSettingsCubit::hydrateFromCacheIfAvailable()
{
    const std::optional<ReceiptSettings> cached = m_repository->getCachedReceiptSettings();
    if (!cached) {
        ReceiptSettingsState next = state();
        next.status = ActionStatus::Loading;
        emitState(next);
        return;
    }
    applyLoaded(*cached);
}

// Builds the state and emits nothing, so it serves both applyLoaded() and the result of loaded().
// Setting both copies to the same value makes the loaded settings the new baseline.
ReceiptSettingsState ReceiptSettingsCubit::withLoaded(ReceiptSettingsState from,
                                                      const ReceiptSettings &settings) const
{
    from.status = ActionStatus::Success;
    from.errorKey.clear();
    from.settings = settings;
    from.savedSettings = settings;
    from.bluetoothState = m_printerService->connectionState();
    // Overwrites the shown printer only when the service has one; otherwise the printer already in
    // `from` stays.
    if (const std::optional<PrinterDevice> device = m_printerService->connectedDevice())
        from.connectedPrinter = device;
    return from;
}

// Emits first, then starts the logo fetch, which ends at once if the state has no settings yet.
// The fetch runs detached, so the settings show without waiting for the profile.
void ReceiptSettingsCubit::applyLoaded(const ReceiptSettings &settings)
{
    emitState(withLoaded(state(), settings));
    detachReported(enrichWithLogo());
}

// The logo alone never counts as an unsaved change: both copies take it.
QCoro::Task<void> ReceiptSettingsCubit::enrichWithLogo()
{
    // Calling an empty std::function throws, so m_profiles is tested before it is asked for a
    // repository.
    const std::shared_ptr<ProfileRepository> profiles = m_profiles ? m_profiles() : nullptr;
    if (!state().settings || !profiles)
        co_return;
    const Guard alive = guard();
    const Either<Failure, Profile> profile = co_await profiles->getProfile();
    // The settings are checked again after the wait because the following lines dereference them.
    // A failed profile read ends quietly and leaves the page as it is.
    if (!alive || profile.isLeft() || !state().settings)
        co_return;
    const std::optional<QString> logo = profile.rightValue().imageUrl;
    // A profile without a logo does not erase the one in the settings, and an unchanged logo emits
    // no state.
    if (!logo || state().settings->storeLogoUrl == logo)
        co_return;
    // Starts from the state as it is now, not as it was before the profile read, so edits made
    // during the wait survive and only the logo field is replaced.
    ReceiptSettingsState next = state();
    next.settings = next.settings->copyWith({.storeLogoUrl = logo});
    if (next.savedSettings)
        next.savedSettings = next.savedSettings->copyWith({.storeLogoUrl = logo});
    emitState(next);
}

// Shows what is at hand, then refreshes from the service. With a cached copy the page keeps
// displaying it while the status reads Loading; without one there is nothing to show until
// loaded() answers.
QCoro::Task<void> ReceiptSettingsCubit::loadSettings()
{
    // Comes before the first wait, so link changes during the load are already followed.
    followConnection();
    // Leaves the cache alone when settings are already shown, since applying it would replace the
    // working copy, and with it any edits.
    if (!state().settings && state().status != ActionStatus::Loading)
        hydrateFromCacheIfAvailable();
    ReceiptSettingsState loading = state();
    loading.status = ActionStatus::Loading;
    loading.errorKey.clear();
    const Guard alive = guard();
    // Lives in this coroutine's frame and is filled in by loaded() through a reference. That holds
    // because this frame waits for the action to finish before reading it.
    bool applied = false;
    auto action = runAction(
        loading, [this, &applied] { return loaded(applied); },
        [this](std::exception_ptr) {
            ReceiptSettingsState next = state();
            // An exception gets the same treatment as a failed read: settings on screen outrank
            // the error, so only a page with none turns to Failure.
            next.status = next.settings ? ActionStatus::Success : ActionStatus::Failure;
            next.errorKey = next.settings ? QString() : kErrLoad;
            return next;
        });
    co_await std::move(action);
    // Tests `alive` before starting more work on this object. `applied` is true only when the
    // service's settings replaced both copies, so a failed read or a load that kept edits starts
    // no second logo fetch.
    if (alive && applied)
        detachReported(enrichWithLogo());
}

// Without settings from the service or the cache, a page that shows settings keeps them and
// tells nothing; one that shows none fails.
QCoro::Task<ReceiptSettingsState> ReceiptSettingsCubit::loaded(bool &applied)
{
    const Guard alive = guard();
    const Either<Failure, ReceiptSettings> read = co_await m_repository->getReceiptSettings();
    // The return type demands a state, so a blank one is given back once the holder is gone,
    // without reading any member.
    if (!alive)
        co_return ReceiptSettingsState();
    ReceiptSettingsState next = state();
    if (read.isLeft()) {
        next.status = next.settings ? ActionStatus::Success : ActionStatus::Failure;
        next.errorKey = next.settings ? QString() : kErrLoad;
        co_return next;
    }
    // Say the footer is edited from "Thanks" to "Thank you" during the load: the working copy
    // keeps "Thank you", the baseline becomes the service's copy, and a later discard goes back to
    // that copy.
    if (next.hasUnsavedChanges()) {
        // Edits made while the load ran stay; they now count against the service's copy.
        next.status = ActionStatus::Success;
        next.savedSettings = read.rightValue();
        co_return next;
    }
    applied = true;
    co_return withLoaded(next, read.rightValue());
}

// Puts the baseline back as the working copy. Statuses, notices and the printer link are carried
// over untouched.
void ReceiptSettingsCubit::discardChanges()
{
    if (!state().savedSettings || !state().hasUnsavedChanges())
        return;
    ReceiptSettingsState next = state();
    next.settings = state().savedSettings;
    emitState(next);
}

// The one path for field edits: `change` names the fields to replace and copyWith() builds the new
// working copy. The baseline is not touched, which is what lets the edit count as unsaved.
void ReceiptSettingsCubit::edit(const ReceiptSettingsChanges &change)
{
    if (!state().settings)
        return;
    ReceiptSettingsState next = state();
    next.settings = state().settings->copyWith(change);
    emitState(next);
}

void ReceiptSettingsCubit::updateTemplate(const QString &id)
{
    using T = ReceiptTemplateType;
    if (const auto value =
            exactly(id, {T::classic, T::modern, T::thermal, T::detailed}, ReceiptTemplateTypeX::id))
        edit({.selectedTemplate = value});
}

void ReceiptSettingsCubit::updateHeaderMessage(const QString &text)
{
    edit({.headerMessage = text});
}

void ReceiptSettingsCubit::updateFooterMessage(const QString &text)
{
    edit({.footerMessage = text});
}

void ReceiptSettingsCubit::toggleShowStoreLogo(bool on)
{
    edit({.showStoreLogo = on});
}

void ReceiptSettingsCubit::toggleShowGstNumber(bool on)
{
    edit({.showGstNumber = on});
}

void ReceiptSettingsCubit::toggleShowCashierName(bool on)
{
    edit({.showCashierName = on});
}

void ReceiptSettingsCubit::toggleShowCustomerDetails(bool on)
{
    edit({.showCustomerDetails = on});
}

void ReceiptSettingsCubit::toggleShowBarcode(bool on)
{
    edit({.showBarcode = on});
}

void ReceiptSettingsCubit::updatePaperWidth(const QString &id)
{
    using W = ReceiptPaperWidth;
    if (const auto value = exactly(id, {W::mm58, W::mm80, W::a5, W::a4}, ReceiptPaperWidthX::id))
        edit({.paperWidth = value});
}

void ReceiptSettingsCubit::updateFontSize(const QString &id)
{
    using F = ReceiptFontSize;
    if (const auto value = exactly(id, {F::small, F::medium, F::large}, ReceiptFontSizeX::id))
        edit({.fontSize = value});
}

void ReceiptSettingsCubit::toggleAutomaticWeight(bool on)
{
    edit({.automaticWeight = on});
}

void ReceiptSettingsCubit::toggleAutoPrintOnSale(bool on)
{
    edit({.autoPrintOnSale = on});
}

void ReceiptSettingsCubit::toggleWhatsappReceipt(bool on)
{
    edit({.whatsappReceipt = on});
}

void ReceiptSettingsCubit::toggleEmailReceipt(bool on)
{
    edit({.emailReceipt = on});
}

// The connection and the pairing change in one edit, so no state is emitted with "none" chosen and
// a paired device still set. For "bluetooth", "wifi" or "usb" the clear flag is false.
void ReceiptSettingsCubit::updatePrinterConnection(const QString &id)
{
    using P = PrinterConnectionType;
    const auto value =
        exactly(id, {P::none, P::bluetooth, P::wifi, P::usb}, PrinterConnectionTypeX::id);
    if (value)
        edit({.printerConnection = value, .clearPairedDevice = *value == P::none});
}

void ReceiptSettingsCubit::setFlag(const QString &field, bool on)
{
    // Maps field names to the toggle methods, built on the first call and shared afterwards. A new
    // switch needs an entry here to be reachable by name.
    static const QHash<QString, void (ReceiptSettingsCubit::*)(bool)> toggles{
        {QStringLiteral("showStoreLogo"), &ReceiptSettingsCubit::toggleShowStoreLogo},
        {QStringLiteral("showGstNumber"), &ReceiptSettingsCubit::toggleShowGstNumber},
        {QStringLiteral("showCashierName"), &ReceiptSettingsCubit::toggleShowCashierName},
        {QStringLiteral("showCustomerDetails"), &ReceiptSettingsCubit::toggleShowCustomerDetails},
        {QStringLiteral("showBarcode"), &ReceiptSettingsCubit::toggleShowBarcode},
        {QStringLiteral("automaticWeight"), &ReceiptSettingsCubit::toggleAutomaticWeight},
        {QStringLiteral("autoPrintOnSale"), &ReceiptSettingsCubit::toggleAutoPrintOnSale},
        {QStringLiteral("whatsappReceipt"), &ReceiptSettingsCubit::toggleWhatsappReceipt},
        {QStringLiteral("emailReceipt"), &ReceiptSettingsCubit::toggleEmailReceipt},
    };
    // value() gives a null member pointer for a name that is not in the table, so an unknown field
    // is ignored.
    if (const auto toggle = toggles.value(field))
        (this->*toggle)(on);
}

void ReceiptSettingsCubit::incrementPrintCopies()
{
    // Checked before the edit, so the count stops at maxCopies and neither wraps nor emits a
    // state. The settings test must come first because the second operand dereferences them.
    if (state().settings && state().settings->printCopies < maxCopies)
        edit({.printCopies = state().settings->printCopies + 1});
}

void ReceiptSettingsCubit::decrementPrintCopies()
{
    if (state().settings && state().settings->printCopies > minCopies)
        edit({.printCopies = state().settings->printCopies - 1});
}

// Saves the working copy as it stands at the call. It checks only that settings exist; the rules
// on unsaved changes, footer length and a save already running are applied by save() through
// canSave().
QCoro::Task<void> ReceiptSettingsCubit::saveSettings()
{
    if (!state().settings)
        co_return;
    // Held in this frame and taken by reference: a work lambda that captured the settings by
    // value and handed a copy to the coroutine freed them twice with this compiler (valgrind
    // shows it; the save tests abort on it).
    const ReceiptSettings toSave = *state().settings;
    ReceiptSettingsState saving = state();
    saving.saveStatus = ActionStatus::Loading;
    saving.saveErrorKey.clear();
    auto action = runAction(
        saving, [this, &toSave] { return saved(toSave); },
        [this](std::exception_ptr) {
            // Only the save fields change on failure, so the working copy keeps its edits and can
            // be saved again.
            ReceiptSettingsState next = state();
            next.saveStatus = ActionStatus::Failure;
            next.saveErrorKey = kErrSave;
            return next;
        });
    co_await std::move(action);
}

// Sends the settings, passes changed switches on to the profile, and builds the final state. What
// the service answers, not what was sent, becomes both the working copy and the baseline.
QCoro::Task<ReceiptSettingsState> ReceiptSettingsCubit::saved(ReceiptSettings settings)
{
    const Guard alive = guard();
    const Either<Failure, ReceiptSettings> answer =
        co_await m_repository->saveReceiptSettings(settings);
    if (!alive)
        co_return ReceiptSettingsState();
    if (answer.isLeft()) {
        ReceiptSettingsState next = state();
        next.saveStatus = ActionStatus::Failure;
        next.saveErrorKey = kErrSave;
        co_return next;
    }
    const ReceiptSettings confirmed = answer.rightValue();
    // The owner's profile keeps its own copy of the logo and GST switches: a change of either is
    // passed on, best effort, and never fails the save.
    const std::optional<ReceiptSettings> before = state().savedSettings;
    // With no earlier baseline the switches count as changed. For example, a logo switch going
    // from on to off is passed on, while a save that altered only the footer makes no profile
    // call.
    const bool switchesChanged = !before || before->showStoreLogo != confirmed.showStoreLogo ||
                                 before->showGstNumber != confirmed.showGstNumber;
    const std::shared_ptr<ProfileRepository> profiles = m_profiles ? m_profiles() : nullptr;
    if (switchesChanged && profiles) {
        // Catches here so that a throwing profile update does not reach the handler given to
        // runAction() in saveSettings(), which would turn a completed save into a Failure.
        try {
            co_await profiles->updateReceiptSwitches(confirmed.showStoreLogo,
                                                     confirmed.showGstNumber);
        } catch (...) {
            if (alive)
                addUnexpectedError(std::current_exception());
        }
        // The profile call is a second wait, so the guard has to be tested again before state() is
        // read.
        if (!alive)
            co_return ReceiptSettingsState();
    }
    ReceiptSettingsState next = state();
    next.saveStatus = ActionStatus::Success;
    next.settings = confirmed;
    next.savedSettings = confirmed;
    co_return next;
}

// Prints the working copy, unsaved edits included. A Bluetooth printer that is not connected is
// refused before any printing starts; the other connection types go on whatever isConnected()
// says.
QCoro::Task<void> ReceiptSettingsCubit::sendTestPrint()
{
    if (!state().settings)
        co_return;
    const Guard alive = guard();
    // Copied before the wait, so edits made while the connection is checked or the print runs do
    // not alter this print.
    const ReceiptSettings settings = *state().settings;
    const bool bluetooth = settings.printerConnection == PrinterConnectionType::bluetooth;
    const bool connected = co_await m_printerService->isConnected();
    if (!alive)
        co_return;
    if (bluetooth && !connected) {
        ReceiptSettingsState next = state();
        next.testPrintStatus = ActionStatus::Failure;
        next.testPrintErrorKey = kErrNoPrinter;
        // A repeated refusal has the same status and key as the one before; the rising count is
        // what tells the two apart.
        ++next.testPrintRefusals;
        emitState(next);
        co_return;
    }
    ReceiptSettingsState printing = state();
    printing.testPrintStatus = ActionStatus::Loading;
    printing.testPrintErrorKey.clear();
    auto action = runAction(
        printing, [this, &settings] { return testPrinted(settings); },
        [this](std::exception_ptr error) {
            ReceiptSettingsState next = state();
            next.testPrintStatus = ActionStatus::Failure;
            next.testPrintErrorKey = printerLocalizationKeyFrom(error);
            return next;
        });
    co_await std::move(action);
}

// A printer's own error is the failure's text, and is no fault of this holder.
QCoro::Task<ReceiptSettingsState> ReceiptSettingsCubit::testPrinted(ReceiptSettings settings)
{
    const Guard alive = guard();
    QString failure;
    if (settings.printerConnection == PrinterConnectionType::bluetooth) {
        try {
            co_await m_printerService->testPrint(settings.printLayout());
        } catch (...) {
            failure = printerLocalizationKeyFrom(std::current_exception());
        }
    } else {
        const Either<Failure, bool> taken = co_await m_repository->sendTestPrint(settings);
        if (taken.isLeft())
            failure = taken.leftValue().message;
    }
    if (!alive)
        co_return ReceiptSettingsState();
    ReceiptSettingsState next = state();
    next.testPrintStatus = failure.isEmpty() ? ActionStatus::Success : ActionStatus::Failure;
    next.testPrintErrorKey = failure;
    co_return next;
}

// Runs a device scan whose progress is kept in the scan fields, apart from the Bluetooth link
// state. An exception and a failed answer both end in the same scan error.
QCoro::Task<void> ReceiptSettingsCubit::scanDevices()
{
    ReceiptSettingsState scanning = state();
    scanning.scanStatus = ActionStatus::Loading;
    scanning.scanErrorKey.clear();
    auto action = runAction(
        scanning, [this] { return scanned(); },
        [this](std::exception_ptr) {
            ReceiptSettingsState next = state();
            next.scanStatus = ActionStatus::Failure;
            next.scanErrorKey = kErrLoad;
            return next;
        });
    co_await std::move(action);
}

QCoro::Task<ReceiptSettingsState> ReceiptSettingsCubit::scanned()
{
    const Guard alive = guard();
    const Either<Failure, QStringList> devices = co_await m_repository->scanPrinterDevices();
    if (!alive)
        co_return ReceiptSettingsState();
    ReceiptSettingsState next = state();
    if (devices.isLeft()) {
        next.scanStatus = ActionStatus::Failure;
        next.scanErrorKey = kErrLoad;
        co_return next;
    }
    next.scanStatus = ActionStatus::Success;
    next.scannedDevices = devices.rightValue();
    // The first device found is paired in the working copy: a list of "P1" and "P2" gives "P1". An
    // empty list is still a successful scan and leaves the earlier pairing alone.
    if (next.settings && !next.scannedDevices.isEmpty())
        next.settings = withPairedDevice(*next.settings, next.scannedDevices.first());
    co_return next;
}

// Records one printer outcome. The error and success keys exclude each other, so setting one
// empties the other, and the counter rises by one so that two equal outcomes in a row still
// differ.
ReceiptSettingsState ReceiptSettingsCubit::withPrinterNotice(ReceiptSettingsState from, bool failed,
                                                             const QString &key) const
{
    from.printerStatus = failed ? ActionStatus::Failure : ActionStatus::Success;
    from.printerErrorKey = failed ? key : QString();
    from.printerSuccessKey = failed ? QString() : key;
    ++from.printerNotices;
    return from;
}

// Shows "connecting" at once, lets the service try, then judges the result by asking for the
// device and the link instead of relying on the call having returned.
QCoro::Task<void> ReceiptSettingsCubit::reconnectBluetoothPrinter()
{
    ReceiptSettingsState connecting = state();
    connecting.bluetoothState = PrinterConnectionState::connecting;
    connecting.printerStatus = ActionStatus::Loading;
    emitState(connecting);
    const Guard alive = guard();
    try {
        co_await m_printerService->reconnectOnBoot();
        if (!alive)
            co_return;
        const std::optional<PrinterDevice> device = m_printerService->connectedDevice();
        // Without a device the link is not asked about at all. When there is one, this is another
        // wait, hence the second guard test below.
        const bool connected = device && co_await m_printerService->isConnected();
        if (!alive)
            co_return;
        ReceiptSettingsState next = state();
        if (connected) {
            next.bluetoothState = PrinterConnectionState::connected;
            next.connectedPrinter = device;
            // Stores the name of the printer that answered, so the working copy's pairing matches
            // the device now connected.
            if (next.settings)
                next.settings = withPairedDevice(*next.settings, device->name);
            next = withPrinterNotice(next, false, kConnected);
        } else {
            next.bluetoothState = PrinterConnectionState::connectionFailed;
            next = withPrinterNotice(next, true, kErrConnect);
        }
        emitState(next);
    } catch (...) {
        if (!alive)
            co_return;
        // A thrown error ends like an unsuccessful attempt, except that its notice carries the key
        // derived from the exception instead of the general connection error.
        ReceiptSettingsState next = state();
        next.bluetoothState = PrinterConnectionState::connectionFailed;
        emitState(
            withPrinterNotice(next, true, printerLocalizationKeyFrom(std::current_exception())));
    }
}

QCoro::Task<void> ReceiptSettingsCubit::disconnectBluetoothPrinter()
{
    // Set before the service is called, so a disconnected signal that arrives while the call runs
    // is taken as asked for and is not reported as a lost connection.
    m_isDisconnecting = true;
    ReceiptSettingsState disconnecting = state();
    disconnecting.printerStatus = ActionStatus::Loading;
    emitState(disconnecting);
    const Guard alive = guard();
    bool failed = false;
    try {
        co_await m_printerService->disconnect();
    } catch (...) {
        failed = true;
    }
    m_isDisconnecting = false;
    if (!alive)
        co_return;
    ReceiptSettingsState next = state();
    // After a failed disconnect the link state, the shown printer and the pairing stay as they
    // are; only the notice is added.
    if (failed) {
        emitState(withPrinterNotice(next, true, kErrDisconnect));
        co_return;
    }
    next.bluetoothState = PrinterConnectionState::disconnected;
    next.connectedPrinter.reset();
    // A disconnect that was asked for also forgets the pairing in the working copy. A dropped
    // link, handled in onConnectionStateChanged(), leaves the pairing in place.
    if (next.settings)
        next.settings = next.settings->copyWith({.clearPairedDevice = true});
    emitState(withPrinterNotice(next, false, kDisconnected));
}

// Takes the link and the printer from the service as they are now and tells no notice. Unlike
// withLoaded(), it also clears the shown printer when the service has none.
void ReceiptSettingsCubit::syncPrinterConnectionState()
{
    const std::optional<PrinterDevice> device = m_printerService->connectedDevice();
    PrinterConnectionState linkState = m_printerService->connectionState();
    // A "connecting" link with no device is shown as disconnected. Left as it was, canReconnect()
    // would be false and the page would offer no new attempt.
    if (linkState == PrinterConnectionState::connecting && !device)
        linkState = PrinterConnectionState::disconnected;
    ReceiptSettingsState next = state();
    next.bluetoothState = linkState;
    next.connectedPrinter = device;
    emitState(next);
}

// Used after the picker closes with a printer chosen: shows the device, pairs it in the working
// copy and tells a success notice. It never waits, so it needs no guard.
QCoro::Task<void> ReceiptSettingsCubit::syncConnectedPrinter()
{
    const std::optional<PrinterDevice> device = m_printerService->connectedDevice();
    if (!device)
        co_return;
    ReceiptSettingsState next = state();
    next.connectedPrinter = device;
    next.bluetoothState = m_printerService->connectionState();
    if (next.settings)
        next.settings = withPairedDevice(*next.settings, device->name);
    emitState(withPrinterNotice(next, false, kConnected));
}

void ReceiptSettingsCubit::followConnection()
{
    // loadSettings() can run many times for one holder. A second connection would run the handler
    // twice for each signal.
    if (m_following)
        return;
    m_following = true;
    // Passing `this` as the context makes Qt drop the connection when this object is destroyed, so
    // the lambda is not called on it afterwards.
    QObject::connect(
        m_printerService.get(), &PrinterService::connectionStateChanged, this,
        [this](PrinterConnectionState linkState) { onConnectionStateChanged(linkState); });
}

// Brings the shown link in line with the service's signal and tells a notice only when an
// established connection ends without having been asked to.
void ReceiptSettingsCubit::onConnectionStateChanged(PrinterConnectionState linkState)
{
    using S = PrinterConnectionState;
    // Scanning says nothing about whether a printer is connected, so it does not overwrite the
    // link shown.
    if (isClosed() || linkState == S::scanning)
        return;
    ReceiptSettingsState next = state();
    if (linkState == S::disconnected || linkState == S::connectionFailed) {
        // Settled before the early return below, so unless m_isDisconnecting already answers, the
        // service's request mark is consumed even when the page shows this state already.
        const bool askedFor =
            m_isDisconnecting || m_printerService->consumeUserInitiatedDisconnect();
        // Suppose "P1" is connected and the link drops: the first signal clears it and adds one
        // notice. A second disconnected signal finds the same state and no printer, and stops
        // here.
        if (state().bluetoothState == linkState && !state().connectedPrinter)
            return;
        // Read from the state before `next` is emitted. Either sign of a connection is enough, so
        // an attempt that fails with no printer shown is not told as a lost connection.
        const bool wasConnected =
            state().bluetoothState == S::connected || state().connectedPrinter.has_value();
        next.bluetoothState = linkState;
        next.connectedPrinter.reset();
        if (!askedFor && wasConnected)
            next = withPrinterNotice(next, true, kErrConnectionLost);
        emitState(next);
        return;
    }
    // Only a connected link implies a device. For "connecting" this is none, and the printer
    // already shown is left in place further down.
    const std::optional<PrinterDevice> implied =
        linkState == S::connected ? m_printerService->connectedDevice() : std::nullopt;
    // Compares the device as well as the link, so a switch from one connected printer to another
    // still updates the page.
    if (state().bluetoothState == linkState && state().connectedPrinter == implied)
        return;
    next.bluetoothState = linkState;
    if (linkState == S::connected)
        next.connectedPrinter = implied;
    emitState(next);
}

void ReceiptSettingsCubit::load()
{
    detachReported(loadSettings());
}

void ReceiptSettingsCubit::save()
{
    if (canSave())
        detachReported(saveSettings());
}

void ReceiptSettingsCubit::testPrint()
{
    if (state().testPrintStatus != ActionStatus::Loading)
        detachReported(sendTestPrint());
}

void ReceiptSettingsCubit::scan()
{
    if (state().scanStatus != ActionStatus::Loading)
        detachReported(scanDevices());
}

void ReceiptSettingsCubit::reconnect()
{
    detachReported(reconnectBluetoothPrinter());
}

void ReceiptSettingsCubit::disconnectPrinter()
{
    detachReported(disconnectBluetoothPrinter());
}

// Closing the picker with a connection pairs and announces the printer; closing it without one
// only refreshes the link, so no notice appears.
void ReceiptSettingsCubit::printerPickerClosed(bool connected)
{
    if (isClosed())
        return;
    if (connected)
        detachReported(syncConnectedPrinter());
    else
        syncPrinterConnectionState();
}

bool ReceiptSettingsCubit::canSave() const
{
    // Also shuts out a second save while one runs, because save() asks here before it starts.
    return state().settings && state().saveStatus != ActionStatus::Loading &&
           state().hasUnsavedChanges() && !footerTooLong();
}

bool ReceiptSettingsCubit::footerTooLong() const
{
    // size() counts UTF-16 units, so 120 passes and 121 does not, and a character outside the
    // basic plane, such as many emoji, counts as two.
    return state().settings && state().settings->footerMessage.size() > maxFooterLength;
}

bool ReceiptSettingsCubit::canReset() const
{
    // Footer length plays no part here, so a text too long to save can still be discarded.
    return state().saveStatus != ActionStatus::Loading && state().hasUnsavedChanges();
}

// A failure's key as the shown text; empty unless `status` failed.
static QString failureText(ActionStatus::Value status, const QString &key)
{
    // The status is checked as well as the key, so a key left from an earlier failure shows
    // nothing once the action is running again or has succeeded.
    return status == ActionStatus::Failure && !key.isEmpty() ? AppLocalizations::tr(key)
                                                             : QString();
}

QString ReceiptSettingsCubit::errorMessage() const
{
    return failureText(state().status, state().errorKey);
}

QString ReceiptSettingsCubit::saveErrorMessage() const
{
    return failureText(state().saveStatus, state().saveErrorKey);
}

QString ReceiptSettingsCubit::testPrintErrorMessage() const
{
    return failureText(state().testPrintStatus, state().testPrintErrorKey);
}

QString ReceiptSettingsCubit::scanErrorMessage() const
{
    return failureText(state().scanStatus, state().scanErrorKey);
}

QString ReceiptSettingsCubit::scanSuccessText() const
{
    // Counts the list kept in the state, so three devices fill the "count" placeholder with "3",
    // and none gives the separate no-devices text.
    const qsizetype found = state().scannedDevices.size();
    if (found == 0)
        return AppLocalizations::tr(kNoDevices);
    return AppLocalizations::trArgs(kFoundDevices,
                                    {{QStringLiteral("count"), QString::number(found)}});
}

QString ReceiptSettingsCubit::printerErrorMessage() const
{
    return failureText(state().printerStatus, state().printerErrorKey);
}

QString ReceiptSettingsCubit::printerSuccessText() const
{
    // Depends on the key alone and not on printerStatus; withPrinterNotice() empties the key on a
    // failure.
    return state().printerSuccessKey.isEmpty() ? QString()
                                               : AppLocalizations::tr(state().printerSuccessKey);
}

// Flattens the working copy for QML: enums become ids, and missing optional texts become empty
// strings. Without settings it gives a default view, so readers tell the cases apart through
// hasSettings.
ReceiptSettingsView ReceiptSettingsCubit::settingsView() const
{
    if (!state().settings)
        return {};
    const ReceiptSettings &s = *state().settings;
    return {.selectedTemplate = ReceiptTemplateTypeX::id(s.selectedTemplate),
            .headerMessage = s.headerMessage,
            .footerMessage = s.footerMessage,
            .printerConnection = PrinterConnectionTypeX::id(s.printerConnection),
            .pairedDeviceName = s.pairedDeviceName.value_or(QString()),
            .autoPrintOnSale = s.autoPrintOnSale,
            .automaticWeight = s.automaticWeight,
            .whatsappReceipt = s.whatsappReceipt,
            .emailReceipt = s.emailReceipt,
            .paperWidth = ReceiptPaperWidthX::id(s.paperWidth),
            .fontSize = ReceiptFontSizeX::id(s.fontSize),
            .printCopies = s.printCopies,
            .canIncrementCopies = (s.printCopies < maxCopies),
            .canDecrementCopies = (s.printCopies > minCopies),
            .showStoreLogo = s.showStoreLogo,
            .showGstNumber = s.showGstNumber,
            .showCashierName = s.showCashierName,
            .showCustomerDetails = s.showCustomerDetails,
            .showBarcode = s.showBarcode,
            .storeName = s.storeName,
            .storeInitials = s.storeInitials,
            .storeLogoUrl = s.storeLogoUrl.value_or(QString()),
            .gstin = s.gstin};
}

bool ReceiptSettingsCubit::linkConnected() const
{
    return state().bluetoothState == PrinterConnectionState::connected;
}

bool ReceiptSettingsCubit::linkConnecting() const
{
    return state().bluetoothState == PrinterConnectionState::connecting;
}

bool ReceiptSettingsCubit::linkScanning() const
{
    return state().bluetoothState == PrinterConnectionState::scanning;
}

bool ReceiptSettingsCubit::canReconnect() const
{
    // Connecting and scanning are left out, so a reconnect is offered only when the link is down
    // and nothing is under way.
    return state().bluetoothState == PrinterConnectionState::disconnected ||
           state().bluetoothState == PrinterConnectionState::connectionFailed;
}

bool ReceiptSettingsCubit::showsConnected() const
{
    return linkConnected() && state().connectedPrinter.has_value();
}

QString ReceiptSettingsCubit::printerName() const
{
    if (state().connectedPrinter)
        return state().connectedPrinter->name;
    return state().settings ? state().settings->pairedDeviceName.value_or(QString()) : QString();
}

void ReceiptSettingsCubit::notifyPreview(const ReceiptSettingsState &delivered)
{
    // Many states differ only in a status or a printer notice. Comparing with the last announced
    // settings keeps those from making QML read and redraw the preview.
    if (delivered.settings == m_notifiedSettings)
        return;
    m_notifiedSettings = delivered.settings;
    emit previewChanged();
}

// Encoded when read, once per working copy.
QByteArray ReceiptSettingsCubit::previewBytes() const
{
    // Compares whole settings by value, so repeated reads between two edits return the stored
    // bytes. The cache members are mutable because this getter is const, and both must change
    // together to stay a matching pair.
    if (state().settings != m_encodedSettings) {
        m_encodedSettings = state().settings;
        m_previewBytes =
            m_encodedSettings
                ? ReceiptEscPosEncoder().encode(ReceiptPreviewJob::of(*m_encodedSettings))
                : QByteArray();
    }
    return m_previewBytes;
}

int ReceiptSettingsCubit::previewColumns() const
{
    // Worked out at each read, unlike the bytes. Without settings the encoder is given no layout
    // and chooses the column count itself.
    const std::optional<ReceiptSettings> &settings = state().settings;
    return ReceiptEscPosEncoder::receiptColumns(settings ? std::optional(settings->printLayout())
                                                         : std::nullopt);
}
