#pragma once

#include "core/services/printer/printer_device.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the receipt settings page shows. Messages are text keys, shown once and then cleared;
// empty for none.
struct ReceiptSettingsState
{
    std::optional<ReceiptSettings> settings;      // the working copy the page edits
    std::optional<ReceiptSettings> savedSettings; // as last loaded or saved
    bool isLoading = false;                       // a load runs and nothing is shown yet
    bool isSaving = false;
    bool isScanning = false;
    bool isTestPrinting = false;
    QString errorMessage;
    QString successMessage;
    QStringList scannedDevices;
    PrinterConnectionState bluetoothState = PrinterConnectionState::disconnected;
    std::optional<PrinterDevice> connectedPrinter;

    bool hasUnsavedChanges() const
    {
        return settings && savedSettings && *settings != *savedSettings;
    }

    bool operator==(const ReceiptSettingsState &) const = default;
};
