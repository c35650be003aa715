#include "features/receipt_settings/presentation/cubits/receipt_settings_cubit.h"

#include "core/di/service_registry.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"
#include "core/services/printer/receipt_escpos_encoder.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"
#include "features/receipt_settings/presentation/preview/receipt_preview_job.h"

#include <QColor>
#include <QHash>

namespace {
constexpr int minCopies = ReceiptSettings::minCopies;
constexpr int maxCopies = ReceiptSettings::maxCopies;

const QString kErrLoad = QStringLiteral("receipt_err_load");
const QString kErrSave = QStringLiteral("receipt_err_save");
const QString kErrNoPrinter = QStringLiteral("receipt_err_no_printer");
const QString kErrConnect = QStringLiteral("receipt_err_connect");
const QString kErrDisconnect = QStringLiteral("receipt_err_disconnect");
const QString kErrConnectionLost = QStringLiteral("receipt_err_connection_lost");
const QString kErrTestPrintOffline = QStringLiteral("receipt_err_test_print_offline");
const QString kErrTestPrintRefused = QStringLiteral("receipt_err_test_print_failed");
const QString kSaved = QStringLiteral("receipt_success_saved");
const QString kConnected = QStringLiteral("receipt_success_connected");
const QString kDisconnected = QStringLiteral("receipt_success_disconnected");
const QString kTestPrinted = QStringLiteral("receipt_test_print_success");
const QString kNoDevices = QStringLiteral("receipt_no_devices");
const QString kFoundDevices = QStringLiteral("receipt_found_devices");

// The value whose id is `id`, none when no value has it (unlike fromId, which falls back).
template <typename Enum, typename IdOf>
std::optional<Enum> exactly(const QString &id, std::initializer_list<Enum> values, IdOf idOf)
{
    for (Enum value : values) {
        if (idOf(value) == id)
            return value;
    }
    return std::nullopt;
}

ReceiptSettings withPairedDevice(const ReceiptSettings &settings, const QString &name)
{
    return settings.copyWith({.pairedDeviceName = name});
}
} // namespace

ReceiptSettingsCubit::ReceiptSettingsCubit(QObject *parent)
    : ReceiptSettingsCubit(
          sl<PrinterService>(), sl<ReceiptSettingsRepository>(),
          [] { return ServiceRegistry::instance().getIfRegistered<ProfileRepository>(); }, parent)
{
}

ReceiptSettingsCubit::ReceiptSettingsCubit(
    std::shared_ptr<PrinterService> printerService,
    std::shared_ptr<ReceiptSettingsRepository> repository,
    std::function<std::shared_ptr<ProfileRepository>()> profiles, QObject *parent)
    : Cubit(ReceiptSettingsState(), parent)
    , m_printerService(std::move(printerService))
    , m_repository(std::move(repository))
    , m_profiles(std::move(profiles))
{
    listen(this, [this](const ReceiptSettingsState &delivered) { notifyPreview(delivered); });
}

ReceiptSettingsState ReceiptSettingsCubit::withMessagesCleared() const
{
    ReceiptSettingsState next = state();
    next.errorMessage.clear();
    next.successMessage.clear();
    return next;
}

void ReceiptSettingsCubit::hydrateFromCacheIfAvailable()
{
    const std::optional<ReceiptSettings> cached = m_repository->getCachedReceiptSettings();
    if (!cached) {
        ReceiptSettingsState next = state();
        next.isLoading = true;
        emitState(next);
        return;
    }
    applyLoaded(*cached);
}

void ReceiptSettingsCubit::applyLoaded(const ReceiptSettings &settings)
{
    ReceiptSettingsState next = state();
    next.isLoading = false;
    next.settings = settings;
    next.savedSettings = settings;
    next.bluetoothState = m_printerService->connectionState();
    if (const std::optional<PrinterDevice> device = m_printerService->connectedDevice())
        next.connectedPrinter = device;
    emitState(next);
    detachReported(enrichWithLogo());
}

// The logo alone never counts as an unsaved change: both copies take it.
QCoro::Task<void> ReceiptSettingsCubit::enrichWithLogo()
{
    const std::shared_ptr<ProfileRepository> profiles = m_profiles ? m_profiles() : nullptr;
    if (!state().settings || !profiles)
        co_return;
    const Guard alive = guard();
    const Either<Failure, Profile> profile = co_await profiles->getProfile();
    if (!alive || profile.isLeft() || !state().settings)
        co_return;
    const std::optional<QString> logo = profile.rightValue().imageUrl;
    if (!logo || state().settings->storeLogoUrl == logo)
        co_return;
    ReceiptSettingsState next = state();
    next.settings = next.settings->copyWith({.storeLogoUrl = logo});
    if (next.savedSettings)
        next.savedSettings = next.savedSettings->copyWith({.storeLogoUrl = logo});
    emitState(next);
}

QCoro::Task<void> ReceiptSettingsCubit::loadSettings()
{
    followConnection();
    if (!state().settings) {
        if (!state().isLoading)
            hydrateFromCacheIfAvailable();
        ReceiptSettingsState next = withMessagesCleared();
        next.isLoading = !state().settings.has_value();
        emitState(next);
    } else {
        emitState(withMessagesCleared());
    }
    const Guard alive = guard();
    std::optional<ReceiptSettings> loaded;
    try {
        loaded = co_await m_repository->getReceiptSettings();
    } catch (...) {
        addUnexpectedError(std::current_exception());
    }
    if (!alive)
        co_return;
    if (loaded && state().hasUnsavedChanges()) {
        // Edits made while the load ran stay; they now count against the service's copy.
        ReceiptSettingsState next = state();
        next.savedSettings = loaded;
        emitState(next);
        co_return;
    }
    if (loaded) {
        applyLoaded(*loaded);
        co_return;
    }
    if (!state().settings) {
        ReceiptSettingsState next = state();
        next.isLoading = false;
        next.errorMessage = kErrLoad;
        emitState(next);
    }
}

void ReceiptSettingsCubit::clearMessages()
{
    emitState(withMessagesCleared());
}

void ReceiptSettingsCubit::discardChanges()
{
    if (!state().savedSettings || !state().hasUnsavedChanges())
        return;
    ReceiptSettingsState next = withMessagesCleared();
    next.settings = state().savedSettings;
    emitState(next);
}

void ReceiptSettingsCubit::edit(const ReceiptSettingsChanges &change)
{
    if (!state().settings)
        return;
    ReceiptSettingsState next = withMessagesCleared();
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
    if (const auto toggle = toggles.value(field))
        (this->*toggle)(on);
}

void ReceiptSettingsCubit::incrementPrintCopies()
{
    if (state().settings && state().settings->printCopies < maxCopies)
        edit({.printCopies = state().settings->printCopies + 1});
}

void ReceiptSettingsCubit::decrementPrintCopies()
{
    if (state().settings && state().settings->printCopies > minCopies)
        edit({.printCopies = state().settings->printCopies - 1});
}

QCoro::Task<void> ReceiptSettingsCubit::saveSettings()
{
    if (!state().settings)
        co_return;
    ReceiptSettingsState saving = withMessagesCleared();
    saving.isSaving = true;
    emitState(saving);
    const Guard alive = guard();
    std::optional<ReceiptSettings> saved;
    try {
        saved = co_await m_repository->saveReceiptSettings(*state().settings);
    } catch (...) {
        addUnexpectedError(std::current_exception());
    }
    if (!alive)
        co_return;
    if (!saved) {
        ReceiptSettingsState next = state();
        next.isSaving = false;
        next.errorMessage = kErrSave;
        emitState(next);
        co_return;
    }
    // The owner's profile keeps its own copy of the logo and GST switches: a change of either is
    // passed on, best effort, and never fails the save.
    const std::optional<ReceiptSettings> before = state().savedSettings;
    const bool switchesChanged = !before || before->showStoreLogo != saved->showStoreLogo ||
                                 before->showGstNumber != saved->showGstNumber;
    const std::shared_ptr<ProfileRepository> profiles = m_profiles ? m_profiles() : nullptr;
    if (switchesChanged && profiles) {
        try {
            co_await profiles->updateReceiptSwitches(saved->showStoreLogo, saved->showGstNumber);
        } catch (...) {
            if (alive)
                addUnexpectedError(std::current_exception());
        }
        if (!alive)
            co_return;
    }
    ReceiptSettingsState next = state();
    next.isSaving = false;
    next.settings = saved;
    next.savedSettings = saved;
    next.successMessage = kSaved;
    emitState(next);
}

QCoro::Task<void> ReceiptSettingsCubit::sendTestPrint()
{
    if (!state().settings)
        co_return;
    const Guard alive = guard();
    const ReceiptSettings settings = *state().settings;
    const bool bluetooth = settings.printerConnection == PrinterConnectionType::bluetooth;
    const bool connected = co_await m_printerService->isConnected();
    if (!alive)
        co_return;
    if (bluetooth && !connected) {
        ReceiptSettingsState next = state();
        next.errorMessage = kErrNoPrinter;
        next.successMessage.clear();
        emitState(next);
        co_return;
    }
    ReceiptSettingsState printing = withMessagesCleared();
    printing.isTestPrinting = true;
    emitState(printing);
    QString failure;
    try {
        if (bluetooth) {
            co_await m_printerService->testPrint(settings.printLayout());
        } else {
            const TestPrintOutcome outcome = co_await m_repository->sendTestPrint(settings);
            if (outcome == TestPrintOutcome::offline)
                failure = kErrTestPrintOffline;
            else if (outcome == TestPrintOutcome::refused)
                failure = kErrTestPrintRefused;
        }
    } catch (...) {
        failure = printerLocalizationKeyFrom(std::current_exception());
    }
    if (!alive)
        co_return;
    ReceiptSettingsState next = state();
    next.isTestPrinting = false;
    if (failure.isEmpty())
        next.successMessage = kTestPrinted;
    else
        next.errorMessage = failure;
    emitState(next);
}

QCoro::Task<void> ReceiptSettingsCubit::scanDevices()
{
    ReceiptSettingsState scanning = withMessagesCleared();
    scanning.isScanning = true;
    emitState(scanning);
    const Guard alive = guard();
    try {
        const QStringList devices = co_await m_repository->scanPrinterDevices();
        if (!alive)
            co_return;
        ReceiptSettingsState next = state();
        next.isScanning = false;
        next.scannedDevices = devices;
        if (next.settings && !devices.isEmpty())
            next.settings = withPairedDevice(*next.settings, devices.first());
        next.successMessage = devices.isEmpty() ? kNoDevices : kFoundDevices;
        emitState(next);
    } catch (...) {
        if (!alive)
            co_return;
        ReceiptSettingsState next = state();
        next.isScanning = false;
        next.errorMessage = kErrLoad;
        emitState(next);
    }
}

QCoro::Task<void> ReceiptSettingsCubit::reconnectBluetoothPrinter()
{
    ReceiptSettingsState connecting = withMessagesCleared();
    connecting.bluetoothState = PrinterConnectionState::connecting;
    emitState(connecting);
    const Guard alive = guard();
    try {
        co_await m_printerService->reconnectOnBoot();
        if (!alive)
            co_return;
        const std::optional<PrinterDevice> device = m_printerService->connectedDevice();
        const bool connected = device && co_await m_printerService->isConnected();
        if (!alive)
            co_return;
        ReceiptSettingsState next = state();
        if (connected) {
            next.bluetoothState = PrinterConnectionState::connected;
            next.connectedPrinter = device;
            if (next.settings)
                next.settings = withPairedDevice(*next.settings, device->name);
            next.successMessage = kConnected;
        } else {
            next.bluetoothState = PrinterConnectionState::connectionFailed;
            next.errorMessage = kErrConnect;
        }
        emitState(next);
    } catch (...) {
        if (!alive)
            co_return;
        ReceiptSettingsState next = state();
        next.bluetoothState = PrinterConnectionState::connectionFailed;
        next.errorMessage = printerLocalizationKeyFrom(std::current_exception());
        emitState(next);
    }
}

QCoro::Task<void> ReceiptSettingsCubit::disconnectBluetoothPrinter()
{
    m_isDisconnecting = true;
    emitState(withMessagesCleared());
    const Guard alive = guard();
    QString failure;
    try {
        co_await m_printerService->disconnect();
    } catch (...) {
        failure = kErrDisconnect;
    }
    m_isDisconnecting = false;
    if (!alive)
        co_return;
    ReceiptSettingsState next = state();
    if (failure.isEmpty()) {
        next.bluetoothState = PrinterConnectionState::disconnected;
        next.connectedPrinter.reset();
        if (next.settings)
            next.settings = next.settings->copyWith({.clearPairedDevice = true});
        next.successMessage = kDisconnected;
    } else {
        next.errorMessage = failure;
    }
    emitState(next);
}

void ReceiptSettingsCubit::syncPrinterConnectionState()
{
    const std::optional<PrinterDevice> device = m_printerService->connectedDevice();
    PrinterConnectionState linkState = m_printerService->connectionState();
    if (linkState == PrinterConnectionState::connecting && !device)
        linkState = PrinterConnectionState::disconnected;
    ReceiptSettingsState next = state();
    next.bluetoothState = linkState;
    next.connectedPrinter = device;
    emitState(next);
}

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
    next.successMessage = kConnected;
    emitState(next);
}

void ReceiptSettingsCubit::followConnection()
{
    if (m_following)
        return;
    m_following = true;
    QObject::connect(
        m_printerService.get(), &PrinterService::connectionStateChanged, this,
        [this](PrinterConnectionState linkState) { onConnectionStateChanged(linkState); });
}

void ReceiptSettingsCubit::onConnectionStateChanged(PrinterConnectionState linkState)
{
    using S = PrinterConnectionState;
    if (isClosed() || linkState == S::scanning)
        return;
    ReceiptSettingsState next = state();
    if (linkState == S::disconnected || linkState == S::connectionFailed) {
        const bool askedFor =
            m_isDisconnecting || m_printerService->consumeUserInitiatedDisconnect();
        if (state().bluetoothState == linkState && !state().connectedPrinter)
            return;
        const bool wasConnected =
            state().bluetoothState == S::connected || state().connectedPrinter.has_value();
        next.bluetoothState = linkState;
        next.connectedPrinter.reset();
        if (!askedFor && wasConnected)
            next.errorMessage = kErrConnectionLost;
        emitState(next);
        return;
    }
    const std::optional<PrinterDevice> implied =
        linkState == S::connected ? m_printerService->connectedDevice() : std::nullopt;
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
    if (!state().isTestPrinting)
        detachReported(sendTestPrint());
}

void ReceiptSettingsCubit::scan()
{
    if (!state().isScanning)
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
    return state().settings && !state().isSaving && state().hasUnsavedChanges() && !footerTooLong();
}

bool ReceiptSettingsCubit::footerTooLong() const
{
    return state().settings && state().settings->footerMessage.size() > maxFooterLength;
}

bool ReceiptSettingsCubit::canReset() const
{
    return !state().isSaving && state().hasUnsavedChanges();
}

QVariantMap ReceiptSettingsCubit::settingsView() const
{
    if (!state().settings)
        return {};
    const ReceiptSettings &s = *state().settings;
    return {
        {QStringLiteral("selectedTemplate"), ReceiptTemplateTypeX::id(s.selectedTemplate)},
        {QStringLiteral("headerMessage"), s.headerMessage},
        {QStringLiteral("footerMessage"), s.footerMessage},
        {QStringLiteral("printerConnection"), PrinterConnectionTypeX::id(s.printerConnection)},
        {QStringLiteral("pairedDeviceName"), s.pairedDeviceName.value_or(QString())},
        {QStringLiteral("autoPrintOnSale"), s.autoPrintOnSale},
        {QStringLiteral("automaticWeight"), s.automaticWeight},
        {QStringLiteral("whatsappReceipt"), s.whatsappReceipt},
        {QStringLiteral("emailReceipt"), s.emailReceipt},
        {QStringLiteral("paperWidth"), ReceiptPaperWidthX::id(s.paperWidth)},
        {QStringLiteral("fontSize"), ReceiptFontSizeX::id(s.fontSize)},
        {QStringLiteral("printCopies"), s.printCopies},
        {QStringLiteral("canIncrementCopies"), s.printCopies < maxCopies},
        {QStringLiteral("canDecrementCopies"), s.printCopies > minCopies},
        {QStringLiteral("showStoreLogo"), s.showStoreLogo},
        {QStringLiteral("showGstNumber"), s.showGstNumber},
        {QStringLiteral("showCashierName"), s.showCashierName},
        {QStringLiteral("showCustomerDetails"), s.showCustomerDetails},
        {QStringLiteral("showBarcode"), s.showBarcode},
        {QStringLiteral("storeName"), s.storeName},
        {QStringLiteral("storeInitials"), s.storeInitials},
        {QStringLiteral("storeLogoUrl"), s.storeLogoUrl.value_or(QString())},
        {QStringLiteral("gstin"), s.gstin},
    };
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

QVariantList ReceiptSettingsCubit::templateOptions()
{
    QVariantList options;
    for (const ReceiptTemplateOption &option : ReceiptTemplateOption::all())
        options.append(QVariantMap{
            {QStringLiteral("id"), ReceiptTemplateTypeX::id(option.type)},
            {QStringLiteral("iconName"), option.iconName},
            {QStringLiteral("color"), QColor::fromRgba(option.colorValue)},
        });
    return options;
}

void ReceiptSettingsCubit::notifyPreview(const ReceiptSettingsState &delivered)
{
    if (delivered.settings == m_notifiedSettings)
        return;
    m_notifiedSettings = delivered.settings;
    emit previewChanged();
}

// Encoded when read, once per working copy.
QByteArray ReceiptSettingsCubit::previewBytes() const
{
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
    const std::optional<ReceiptSettings> &settings = state().settings;
    return ReceiptEscPosEncoder::receiptColumns(settings ? std::optional(settings->printLayout())
                                                         : std::nullopt);
}
