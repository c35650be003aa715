#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>

class ReceiptSettingsRepository;

// A receipt job that takes the active shop's receipt settings: made when asked (by a print flow
// once its printer is connected) from the settings read then, none without a source or when the
// shop has none.
std::function<QCoro::Task<ReceiptPrintJob>()> receiptJobWithSettings(
    std::shared_ptr<ReceiptSettingsRepository> source,
    std::function<ReceiptPrintJob(const std::optional<ReceiptSettings> &)> jobOf);
