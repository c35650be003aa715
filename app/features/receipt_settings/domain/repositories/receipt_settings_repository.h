#pragma once

#include "core/network/failures.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>

// The active shop's receipt settings: loaded from the service (or, when it cannot be reached,
// the copy last cached on this device for the shop), saved, test-printed through the service,
// and the printers the service knows of.
class ReceiptSettingsRepository
{
public:
    virtual ~ReceiptSettingsRepository() = default;

    // The service's settings with the shop's logo from the owner's profile; without an answer
    // the shop's cached copy; a network failure when there is neither (or no active shop).
    virtual QCoro::Task<Either<Failure, ReceiptSettings>> getReceiptSettings() = 0;
    // The shop's cached copy; none when there is none. No network.
    virtual std::optional<ReceiptSettings> getCachedReceiptSettings() = 0;
    // The settings the service confirmed (cached for the shop); a server failure when the save
    // was refused or not answered.
    virtual QCoro::Task<Either<Failure, ReceiptSettings>>
    saveReceiptSettings(ReceiptSettings settings) = 0;
    // True once the service took the test print; a network failure when it could not be
    // reached, a server failure when it refused. Bluetooth printers print their test receipt
    // through the printer service: taken at once.
    virtual QCoro::Task<Either<Failure, bool>> sendTestPrint(ReceiptSettings settings) = 0;
    // The device names the service reports; a network failure when it did not answer.
    virtual QCoro::Task<Either<Failure, QStringList>> scanPrinterDevices() = 0;
};
