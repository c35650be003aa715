/*
 * Fetches the counts by status for one direction and keeps them in the state with the progress of
 * the request. reload starts fetchSummary without waiting, and the outcome reaches the view
 * through the state.
 */
#include "features/stock_transfer/presentation/cubits/stock_transfer_summary_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "platform/async/detach.h"

StockTransferSummaryCubit::StockTransferSummaryCubit(
    std::shared_ptr<StockTransfersRepository> repository, TransferDirection direction,
    QObject *parent)
    : Cubit(TransferSummaryState(), parent)
    , m_repository(std::move(repository))
    , m_direction(direction)
{
}

void StockTransferSummaryCubit::reload()
{
    detach(fetchSummary());
}

QCoro::Task<void> StockTransferSummaryCubit::fetchSummary()
{
    // Copying the state keeps the last counts readable during the request; only the status and the
    // error text change.
    TransferSummaryState loading = state();
    loading.status = ActionStatus::Loading;
    loading.errorMessage.clear();
    auto action = runAction(
        m_generation, std::move(loading),
        [repository = m_repository,
         direction = m_direction]() -> QCoro::Task<TransferSummaryState> {
            auto call = repository->getTransferSummary(direction);
            const auto answer = co_await std::move(call);
            if (answer.isLeft())
                throw ServerException(answer.leftValue().message);
            // A fresh state is enough here, as the new counts replace the old ones and no error
            // text remains.
            co_return TransferSummaryState{.status = ActionStatus::Success,
                                           .summary = answer.rightValue()};
        },
        [this](std::exception_ptr error) {
            // Starting from the current state keeps the earlier counts, so a failed reload does
            // not turn them into zeros.
            TransferSummaryState failed = state();
            failed.status = ActionStatus::Failure;
            failed.errorMessage = actionErrorText(
                error, AppLocalizations::tr(QStringLiteral("transfer_err_summary")));
            return failed;
        });
    co_await std::move(action);
}
