#pragma once

#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>

// How a test print sent through the service ended.
enum class TestPrintOutcome {
    accepted, // the service took it
    offline,  // no answer: the machine is offline or the service unreachable
    refused   // the service answered with an error
};

// The active shop's receipt settings: loaded from the service (or, when it cannot be reached,
// the copy last cached on this device for the shop), saved, test-printed through the service,
// and the printers the service knows of.
class ReceiptSettingsRepository
{
public:
    virtual ~ReceiptSettingsRepository() = default;

    // The service's settings with the shop's logo from the owner's profile; without an answer
    // the shop's cached copy; none when there is neither (or no active shop).
    virtual QCoro::Task<std::optional<ReceiptSettings>> getReceiptSettings() = 0;
    // The shop's cached copy; none when there is none. No network.
    virtual std::optional<ReceiptSettings> getCachedReceiptSettings() = 0;
    // The settings the service confirmed (cached for the shop); none when the save failed.
    virtual QCoro::Task<std::optional<ReceiptSettings>>
    saveReceiptSettings(ReceiptSettings settings) = 0;
    // Bluetooth printers print their test receipt through the printer service: accepted at once.
    virtual QCoro::Task<TestPrintOutcome> sendTestPrint(ReceiptSettings settings) = 0;
    // The device names the service reports. Throws the HTTP client's error when it cannot.
    virtual QCoro::Task<QStringList> scanPrinterDevices() = 0;
};
