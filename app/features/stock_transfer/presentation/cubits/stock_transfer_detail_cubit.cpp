/*
 * Loads one stock transfer by id, keeps it in a single state value and runs the approve, dispatch,
 * receive and cancel steps on it. A load replaces the state with its outcome, and a listener set
 * up in the constructor turns each delivered state into item and timeline rows. A step is checked
 * against the transfer's status, the active shop and the kind of screen, then sent. When it may
 * have changed the transfer, other screens are told and the same load path runs again. Load and
 * step outcomes share the state, so each path carries over the other's fields.
 */
#include "features/stock_transfer/presentation/cubits/stock_transfer_detail_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "features/stock_transfer/domain/stock_transfer_changes.h"
#include "features/stock_transfer/presentation/widgets/transfer_card_row.h"
#include "features/stock_transfer/presentation/widgets/transfer_format.h"
#include "platform/async/detach.h"

namespace stock_transfer_detail_detail {

QString optionalDate(const std::optional<QDateTime> &date)
{
    return date ? TransferFormat::detailDateTime(*date) : QString();
}

// takeStep looks names up in this table, so a step left out of it could be offered but never
// started by name.
constexpr TransferStep allSteps[] = {TransferStep::approve, TransferStep::dispatch,
                                     TransferStep::receive, TransferStep::cancel};

} // namespace stock_transfer_detail_detail

StockTransferDetailCubit::StockTransferDetailCubit(
    std::shared_ptr<StockTransfersRepository> repository, bool received, QObject *parent)
    : Cubit(StockTransferDetailState(), parent)
    , m_repository(std::move(repository))
    , m_received(received)
    , m_items(new ListModel<TransferItemRow>(this))
    , m_timeline(new ListModel<TransferTimelineRow>(this))
{
    // Both row models are rebuilt whole from the delivered state. A state without a transfer, as
    // after a failed load, empties them.
    listen(this, [this](const StockTransferDetailState &delivered) {
        QList<TransferItemRow> rows;
        if (delivered.transfer) {
            for (const TransferItem &item : delivered.transfer->items)
                rows.append(TransferItemRow::of(item));
        }
        m_items->setRows(std::move(rows));
        m_timeline->setRows(delivered.transfer ? TransferTimelineRow::of(*delivered.transfer)
                                               : QList<TransferTimelineRow>());
    });
}

void StockTransferDetailCubit::load(const QString &id)
{
    detach(fetchDetail(id));
}

// The id is taken by value because the coroutine can outlive the caller's string: load returns
// while the request is still waiting.
QCoro::Task<void> StockTransferDetailCubit::fetchDetail(QString id)
{
    m_id = id;
    const QString notFound = m_received
                                 ? AppLocalizations::tr(QStringLiteral("received_not_found"))
                                 : AppLocalizations::tr(QStringLiteral("transfer_not_found"));
    // A blank id, such as one made of two spaces, fails without a request. The state emitted is a
    // fresh one, so a transfer shown before and its step outcome are dropped.
    if (id.trimmed().isEmpty()) {
        emitState({.status = ActionStatus::Failure, .errorMessage = notFound});
        co_return;
    }
    // Starting from a copy keeps the current transfer on screen while the new answer is awaited.
    StockTransferDetailState loading = state();
    loading.status = ActionStatus::Loading;
    loading.errorMessage.clear();
    // A reload after a step keeps that step's outcome.
    StockTransferDetailState steps;
    // Only the three fields of the last step are copied. The transfer stays empty here, so an
    // outcome built from this value shows a transfer only if the load puts one in.
    steps.lastStep = loading.lastStep;
    steps.stepStatus = loading.stepStatus;
    steps.stepErrorMessage = loading.stepErrorMessage;
    const bool received = m_received;
    auto action = runAction(
        m_generation, std::move(loading),
        [repository = m_repository, id, received,
         steps]() -> QCoro::Task<StockTransferDetailState> {
            auto call = repository->getStockTransferById(id);
            const auto read = co_await std::move(call);
            // The failure is rethrown as an exception so that it ends in the error callback below,
            // together with whatever else the request throws.
            if (read.isLeft())
                throw ServerException(read.leftValue().message);
            StockTransfer transfer = read.rightValue();
            StockTransferDetailState answer = steps;
            // The receiving side's screen shows only what comes to the active shop.
            if (received && transfer.toShopId != repository->activeShopId()) {
                // This is returned as a state, not thrown, so its own text is used without going
                // through actionErrorText. The transfer is left out, which clears the rows and
                // leaves no step to offer.
                answer.status = ActionStatus::Failure;
                answer.errorMessage = AppLocalizations::tr(QStringLiteral("transfer_not_incoming"));
                co_return answer;
            }
            answer.status = ActionStatus::Success;
            answer.transfer = std::move(transfer);
            co_return answer;
        },
        [notFound, steps](std::exception_ptr error) {
            // Built from the saved step fields and not from state(), so a failed load removes the
            // transfer that was shown during loading.
            StockTransferDetailState failed = steps;
            failed.status = ActionStatus::Failure;
            failed.errorMessage = actionErrorText(error, notFound);
            return failed;
        });
    co_await std::move(action);
}

// The steps follow from the transfer's status, the active shop's side and the screen. For a
// dispatched transfer from shop A to shop B with B active, the received screen gives cancel and
// receive, the sending screen receive alone; with A active both give nothing.
QList<TransferStep> StockTransferDetailCubit::offeredSteps() const
{
    const std::optional<StockTransfer> &transfer = state().transfer;
    // Loading is not ruled out here, so a transfer kept on screen during a reload still lists its
    // steps.
    if (!transfer || state().status == ActionStatus::Failure)
        return {};
    const QString shop = m_repository->activeShopId();
    // Without this check an empty active shop would match a transfer whose shop id is empty too.
    if (shop.isEmpty())
        return {};
    const bool atSource = transfer->fromShopId == shop;
    const bool atDestination = transfer->toShopId == shop;
    switch (transfer->status) {
    case TransferStatus::pending:
        return !m_received && atSource
                   ? QList<TransferStep>{TransferStep::cancel, TransferStep::approve}
                   : QList<TransferStep>();
    case TransferStatus::approved:
        return !m_received && atSource
                   ? QList<TransferStep>{TransferStep::cancel, TransferStep::dispatch}
                   : QList<TransferStep>();
    case TransferStatus::dispatched:
        if (!atDestination)
            return {};
        return m_received ? QList<TransferStep>{TransferStep::cancel, TransferStep::receive}
                          : QList<TransferStep>{TransferStep::receive};
    // These statuses are final and offer nothing. Naming them instead of using a default lets a
    // compiler that checks enum switches report a status added later.
    case TransferStatus::completed:
    case TransferStatus::cancelled:
        break;
    }
    return {};
}

// The name is matched against stepName for each step. The names differ, so at most one step
// starts, and an unknown name does nothing.
void StockTransferDetailCubit::takeStep(const QString &name)
{
    for (const TransferStep step : stock_transfer_detail_detail::allSteps) {
        if (stepName(step) == name)
            detach(takeStepAsync(step));
    }
}

QCoro::Task<void> StockTransferDetailCubit::takeStepAsync(TransferStep step)
{
    // The running step is put in the state before the first co_await, so a second call made
    // meanwhile stops here. Passing the offeredSteps test also proves that a transfer is present,
    // which the read of its id below depends on.
    if (state().running || !offeredSteps().contains(step))
        co_return;
    // The id is copied because the state may be replaced during the wait, and the reload at the
    // end needs it.
    const QString id = state().transfer->id;
    StockTransferDetailState running = state();
    // running is cleared when the answer comes, while lastStep stays so that the outcome can still
    // be tied to its step.
    running.running = step;
    running.lastStep = step;
    running.stepStatus = ActionStatus::Loading;
    running.stepErrorMessage.clear();
    emitState(std::move(running));
    const Guard alive = guard();
    auto call = m_repository->moveStockTransfer(id, step);
    const auto moved = co_await std::move(call);
    // A failure without a message gets a general text. That keeps this string empty only for a
    // success, which the lines below use as their test.
    const QString failure = moved.isRight() ? QString()
                            : moved.leftValue().message.isEmpty()
                                ? AppLocalizations::tr(QStringLiteral("transfer_err_step"))
                                : moved.leftValue().message;
    // The cubit may have gone during the wait, so the guard is checked before any member or state
    // is touched again.
    if (!alive)
        co_return;
    // The state is read anew, since a load may have changed it during the wait. It is settled
    // before the reload because fetchDetail copies the step fields at its start and would
    // otherwise carry on a step still marked as loading.
    StockTransferDetailState settled = state();
    settled.running.reset();
    settled.stepStatus = failure.isEmpty() ? ActionStatus::Success : ActionStatus::Failure;
    settled.stepErrorMessage = failure;
    emitState(std::move(settled));
    // A step refused leaves the transfer as shown. One taken, or that may have been (a failure
    // without a verdict), has the transfer read again before another step.
    if (!failure.isEmpty() && !moved.leftValue().mayBeDone)
        co_return;
    // The list page models refresh on this object's changed signal, so lists and counts follow the
    // step as well.
    StockTransferChanges::instance().announce();
    auto reload = fetchDetail(id);
    co_await std::move(reload);
}

// The text depends on lastStep alone, so it is also there while the step runs or after it failed.
// Callers need stepStatus to know whether it applies.
QString StockTransferDetailCubit::stepSuccessText() const
{
    if (!state().lastStep)
        return {};
    switch (*state().lastStep) {
    case TransferStep::approve:
        return AppLocalizations::tr(QStringLiteral("transfer_approved_toast"));
    case TransferStep::dispatch:
        return AppLocalizations::tr(QStringLiteral("transfer_dispatched_toast"));
    case TransferStep::receive:
        return m_received ? AppLocalizations::tr(QStringLiteral("received_toast"))
                          : AppLocalizations::tr(QStringLiteral("transfer_received_toast"));
    // Cancel leaves the switch for the shared return below, where the screen decides the wording.
    case TransferStep::cancel:
        break;
    }
    return m_received ? AppLocalizations::tr(QStringLiteral("received_cancelled_toast"))
                      : AppLocalizations::tr(QStringLiteral("transfer_cancelled_toast"));
}

// These names are the contract with the view: steps() hands them out and takeStep compares against
// them, so they must stay distinct and the same in both directions.
QString StockTransferDetailCubit::stepName(TransferStep step)
{
    switch (step) {
    case TransferStep::approve:
        return QStringLiteral("approve");
    case TransferStep::dispatch:
        return QStringLiteral("dispatch");
    case TransferStep::receive:
        return QStringLiteral("receive");
    case TransferStep::cancel:
        break;
    }
    return QStringLiteral("cancel");
}

QStringList StockTransferDetailCubit::steps() const
{
    QStringList names;
    for (const TransferStep step : offeredSteps())
        names.append(stepName(step));
    return names;
}

QString StockTransferDetailCubit::runningStep() const
{
    return state().running ? stepName(*state().running) : QString();
}

QString StockTransferDetailCubit::lastStep() const
{
    return state().lastStep ? stepName(*state().lastStep) : QString();
}

QString StockTransferDetailCubit::number() const
{
    return state().transfer ? state().transfer->displayNumber() : QString();
}

QString StockTransferDetailCubit::statusName() const
{
    return state().transfer ? TransferCardRow::statusName(state().transfer->status) : QString();
}

QString StockTransferDetailCubit::dateText() const
{
    return state().transfer ? TransferFormat::detailDateTime(state().transfer->date) : QString();
}

// The text is empty both when no transfer is loaded and when the transfer has no creation date.
QString StockTransferDetailCubit::createdText() const
{
    return state().transfer
               ? stock_transfer_detail_detail::optionalDate(state().transfer->createdAt)
               : QString();
}

QString StockTransferDetailCubit::updatedText() const
{
    return state().transfer
               ? stock_transfer_detail_detail::optionalDate(state().transfer->updatedAt)
               : QString();
}

QString StockTransferDetailCubit::note() const
{
    return state().transfer ? state().transfer->note.value_or(QString()) : QString();
}

QString StockTransferDetailCubit::fromShopName() const
{
    return state().transfer ? state().transfer->fromShopName : QString();
}

QString StockTransferDetailCubit::toShopName() const
{
    return state().transfer ? state().transfer->toShopName : QString();
}

// This counts item entries, not quantities: two items of 5 pieces each give 2. With no transfer
// the text is still built, with 0.
QString StockTransferDetailCubit::itemsTitle() const
{
    const qsizetype count = state().transfer ? state().transfer->items.size() : 0;
    return AppLocalizations::trArgs(QStringLiteral("transfer_items_count"),
                                    {{QStringLiteral("count"), QString::number(count)}});
}

QString StockTransferDetailCubit::totalText() const
{
    const double total = state().transfer ? state().transfer->totalQuantity() : 0;
    return AppLocalizations::trArgs(QStringLiteral("transfer_total_qty"),
                                    {{QStringLiteral("qty"), TransferFormat::plainDecimal(total)}});
}
