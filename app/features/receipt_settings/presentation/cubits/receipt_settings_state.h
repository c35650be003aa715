#pragma once

#include "core/services/printer/printer_device.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"
#include "platform/state/action_status.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the receipt settings page shows. Each action keeps its status and the text key of its
// outcome (empty for none); the holder turns a key into the shown text.
struct ReceiptSettingsState
{
    std::optional<ReceiptSettings> settings;      // the working copy the page edits
    std::optional<ReceiptSettings> savedSettings; // as last loaded or saved

    // The load: Loading while it runs, Failure when neither the service nor the cache had
    // settings.
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorKey;
    ActionStatus::Value saveStatus = ActionStatus::Initial;
    QString saveErrorKey;
    // A refusal before any print (no printer linked) counts in testPrintRefusals.
    ActionStatus::Value testPrintStatus = ActionStatus::Initial;
    QString testPrintErrorKey;
    int testPrintRefusals = 0;
    ActionStatus::Value scanStatus = ActionStatus::Initial;
    QString scanErrorKey;
    QStringList scannedDevices;

    // The printer link: the last connect, disconnect or lost link, each counted in
    // printerNotices so the same outcome twice is told twice.
    ActionStatus::Value printerStatus = ActionStatus::Initial;
    QString printerErrorKey;
    QString printerSuccessKey;
    int printerNotices = 0;
    PrinterConnectionState bluetoothState = PrinterConnectionState::disconnected;
    std::optional<PrinterDevice> connectedPrinter;

    bool hasUnsavedChanges() const
    {
        return settings && savedSettings && *settings != *savedSettings;
    }

    bool operator==(const ReceiptSettingsState &) const = default;
};
