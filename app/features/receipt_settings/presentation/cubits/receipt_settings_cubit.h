#pragma once

#include "features/receipt_settings/presentation/cubits/receipt_settings_state.h"
#include "features/receipt_settings/presentation/widgets/receipt_settings_view.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class PrinterService;
class ProfileRepository;
class ReceiptSettingsRepository;

// The receipt settings page's state holder: shows the shop's cached settings at once, then the
// service's; keeps every edit in a working copy beside the saved one; saves (then passes the
// logo and GST switches on to the owner's profile); runs test prints; follows the Bluetooth
// printer's link and reconnects or disconnects it; and draws the live preview with the receipt
// encoder that prints. One per visit of the page, closed with it.
class ReceiptSettingsCubit : public StateHolderBase(Cubit<ReceiptSettingsState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSettings READ hasSettings NOTIFY stateChanged)
    // Each action's status and shown outcome texts.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value saveStatus READ saveStatus NOTIFY stateChanged)
    Q_PROPERTY(QString saveErrorMessage READ saveErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value testPrintStatus READ testPrintStatus NOTIFY stateChanged)
    Q_PROPERTY(QString testPrintErrorMessage READ testPrintErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(int testPrintRefusals READ testPrintRefusals NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value scanStatus READ scanStatus NOTIFY stateChanged)
    Q_PROPERTY(QString scanErrorMessage READ scanErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString scanSuccessText READ scanSuccessText NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value printerStatus READ printerStatus NOTIFY stateChanged)
    Q_PROPERTY(QString printerErrorMessage READ printerErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString printerSuccessText READ printerSuccessText NOTIFY stateChanged)
    Q_PROPERTY(int printerNotices READ printerNotices NOTIFY stateChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY stateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    // The footer's length limit, and whether the working copy's footer is over it (no save
    // then: the text is kept whole for the user to shorten, never cut).
    Q_PROPERTY(int footerLimit READ footerLimit CONSTANT)
    Q_PROPERTY(bool footerTooLong READ footerTooLong NOTIFY stateChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY stateChanged)
    // The working copy as shown.
    Q_PROPERTY(ReceiptSettingsView settings READ settingsView NOTIFY stateChanged)
    Q_PROPERTY(int scannedDeviceCount READ scannedDeviceCount NOTIFY stateChanged)
    // The printer link as the connection card shows it.
    Q_PROPERTY(bool linkConnected READ linkConnected NOTIFY stateChanged)
    Q_PROPERTY(bool linkConnecting READ linkConnecting NOTIFY stateChanged)
    Q_PROPERTY(bool linkScanning READ linkScanning NOTIFY stateChanged)
    Q_PROPERTY(bool canReconnect READ canReconnect NOTIFY stateChanged)
    Q_PROPERTY(bool showsConnected READ showsConnected NOTIFY stateChanged)
    // The connected printer's name, else the paired device's; empty for none.
    Q_PROPERTY(QString printerName READ printerName NOTIFY stateChanged)
    // The template picker's options.
    Q_PROPERTY(KeyedListModel *templateOptions READ templateOptions CONSTANT) // ReceiptTemplateRow
    // The printer bytes of the sample receipt for the working copy, and its characters a line.
    Q_PROPERTY(QByteArray previewBytes READ previewBytes NOTIFY previewChanged)
    Q_PROPERTY(int previewColumns READ previewColumns NOTIFY previewChanged)

public:
    static constexpr int maxFooterLength = 120;

    // With the registry's printer service and repositories.
    explicit ReceiptSettingsCubit(QObject *parent = nullptr);
    ReceiptSettingsCubit(std::shared_ptr<PrinterService> printerService,
                         std::shared_ptr<ReceiptSettingsRepository> repository,
                         std::function<std::shared_ptr<ProfileRepository>()> profiles,
                         QObject *parent = nullptr);

    Q_INVOKABLE void hydrateFromCacheIfAvailable();
    QCoro::Task<void> loadSettings();
    QCoro::Task<void> saveSettings();
    QCoro::Task<void> sendTestPrint();
    QCoro::Task<void> scanDevices();
    QCoro::Task<void> reconnectBluetoothPrinter();
    QCoro::Task<void> disconnectBluetoothPrinter();
    QCoro::Task<void> syncConnectedPrinter();
    Q_INVOKABLE void syncPrinterConnectionState();
    Q_INVOKABLE void discardChanges();

    // QML's entries to the operations above; a second save or test print while one runs is
    // ignored.
    Q_INVOKABLE void load();
    Q_INVOKABLE void save();
    Q_INVOKABLE void testPrint();
    Q_INVOKABLE void scan();
    Q_INVOKABLE void reconnect();
    Q_INVOKABLE void disconnectPrinter();
    Q_INVOKABLE void printerPickerClosed(bool connected);

    // Editing: each does nothing before settings are shown, else changes one field of the
    // working copy. Ids that name no value are ignored.
    Q_INVOKABLE void updateTemplate(const QString &id);
    Q_INVOKABLE void updateHeaderMessage(const QString &text);
    Q_INVOKABLE void updateFooterMessage(const QString &text);
    Q_INVOKABLE void toggleShowStoreLogo(bool on);
    Q_INVOKABLE void toggleShowGstNumber(bool on);
    Q_INVOKABLE void toggleShowCashierName(bool on);
    Q_INVOKABLE void toggleShowCustomerDetails(bool on);
    Q_INVOKABLE void toggleShowBarcode(bool on);
    Q_INVOKABLE void updatePaperWidth(const QString &id);
    Q_INVOKABLE void updateFontSize(const QString &id);
    Q_INVOKABLE void toggleAutomaticWeight(bool on);
    Q_INVOKABLE void toggleAutoPrintOnSale(bool on);
    Q_INVOKABLE void toggleWhatsappReceipt(bool on);
    Q_INVOKABLE void toggleEmailReceipt(bool on);
    // Choosing "none" also forgets the paired device.
    Q_INVOKABLE void updatePrinterConnection(const QString &id);
    // The switch of the settings field named `field` ("showBarcode", "autoPrintOnSale", ...).
    Q_INVOKABLE void setFlag(const QString &field, bool on);
    Q_INVOKABLE void incrementPrintCopies(); // up to 5
    Q_INVOKABLE void decrementPrintCopies(); // down to 1

    bool hasSettings() const { return state().settings.has_value(); }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const;
    ActionStatus::Value saveStatus() const { return state().saveStatus; }
    QString saveErrorMessage() const;
    ActionStatus::Value testPrintStatus() const { return state().testPrintStatus; }
    QString testPrintErrorMessage() const;
    int testPrintRefusals() const { return state().testPrintRefusals; }
    ActionStatus::Value scanStatus() const { return state().scanStatus; }
    QString scanErrorMessage() const;
    QString scanSuccessText() const;
    ActionStatus::Value printerStatus() const { return state().printerStatus; }
    QString printerErrorMessage() const;
    QString printerSuccessText() const;
    int printerNotices() const { return state().printerNotices; }
    bool hasUnsavedChanges() const { return state().hasUnsavedChanges(); }
    bool canSave() const;
    int footerLimit() const { return maxFooterLength; }
    bool footerTooLong() const;
    bool canReset() const;
    ReceiptSettingsView settingsView() const;
    int scannedDeviceCount() const { return static_cast<int>(state().scannedDevices.size()); }
    bool linkConnected() const;
    bool linkConnecting() const;
    bool linkScanning() const;
    bool canReconnect() const;
    bool showsConnected() const;
    QString printerName() const;
    ListModel<ReceiptTemplateRow> *templateOptions() const { return m_templateOptions; }
    QByteArray previewBytes() const;
    int previewColumns() const;

signals:
    void previewChanged();

private:
    // Emits the working copy changed by `change`.
    void edit(const ReceiptSettingsChanges &change);
    void applyLoaded(const ReceiptSettings &settings);
    // `from` showing `settings` as both copies, with the printer link as it is now.
    ReceiptSettingsState withLoaded(ReceiptSettingsState from,
                                    const ReceiptSettings &settings) const;
    QCoro::Task<ReceiptSettingsState> loaded(bool &applied);
    QCoro::Task<ReceiptSettingsState> saved(ReceiptSettings settings);
    QCoro::Task<ReceiptSettingsState> testPrinted(ReceiptSettings settings);
    QCoro::Task<ReceiptSettingsState> scanned();
    // The state with the printer outcome `key` told (a failure when `failed`).
    ReceiptSettingsState withPrinterNotice(ReceiptSettingsState from, bool failed,
                                           const QString &key) const;
    QCoro::Task<void> enrichWithLogo();
    void followConnection();
    void onConnectionStateChanged(PrinterConnectionState connectionState);
    void notifyPreview(const ReceiptSettingsState &delivered);

    std::shared_ptr<PrinterService> m_printerService;
    std::shared_ptr<ReceiptSettingsRepository> m_repository;
    std::function<std::shared_ptr<ProfileRepository>()> m_profiles;
    bool m_following = false;
    bool m_isDisconnecting = false;
    std::optional<ReceiptSettings> m_notifiedSettings; // of the last previewChanged
    ListModel<ReceiptTemplateRow> *m_templateOptions = nullptr;
    mutable std::optional<ReceiptSettings> m_encodedSettings;
    mutable QByteArray m_previewBytes; // of m_encodedSettings
};
