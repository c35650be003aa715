/*
 * Wraps a job builder so that the receipt settings are read each time a job is asked for, not when
 * the wrapper is made.
 */
#include "features/receipt_settings/domain/receipt_job_maker.h"

#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"

std::function<QCoro::Task<ReceiptPrintJob>()>
receiptJobWithSettings(std::shared_ptr<ReceiptSettingsRepository> source,
                       std::function<ReceiptPrintJob(const std::optional<ReceiptSettings> &)> jobOf)
{
    // The captures live in the returned function, not in the coroutine, so that function must
    // outlive the task it starts.
    return
        [source = std::move(source), jobOf = std::move(jobOf)]() -> QCoro::Task<ReceiptPrintJob> {
            std::optional<ReceiptSettings> settings;
            if (source) {
                const Either<Failure, ReceiptSettings> read = co_await source->getReceiptSettings();
                if (read.isRight())
                    settings = read.rightValue();
            }
            // A failed read does not stop the job; the builder is then called with no settings.
            co_return jobOf(settings);
        };
}
