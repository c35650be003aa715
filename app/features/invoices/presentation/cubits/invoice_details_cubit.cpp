/*
 * Loads the shown invoice and sends its return, each as a coroutine that writes its progress into
 * one shared InvoiceDetailsState. The load has its own status and error fields, the return another
 * pair, so one never overwrites the other's outcome. A return ends by running the load for the
 * same id. Since the cubit may be gone when an awaited call answers, the return holds a guard and
 * tests it before touching the state again.
 */
#include "features/invoices/presentation/cubits/invoice_details_cubit.h"

#include "features/invoices/domain/repositories/invoices_repository.h"

InvoiceDetailsCubit::InvoiceDetailsCubit(std::shared_ptr<InvoicesRepository> repository,
                                         QObject *parent)
    : Cubit(InvoiceDetailsState(), parent)
    , m_repository(std::move(repository))
{
}

QCoro::Task<void> InvoiceDetailsCubit::loadInvoiceDetails(QString id)
{
    // The lambda captures this copy and not the cubit, so the repository stays alive for as long
    // as the call needs it.
    const auto repository = m_repository;
    auto action = runCall(
        &InvoiceDetailsState::loadStatus, &InvoiceDetailsState::loadErrorMessage,
        [repository, id] { return repository->getInvoiceById(id); },
        [](InvoiceDetailsState &next, const Invoice &invoice) { next.invoice = invoice; });
    co_await std::move(action);
}

QCoro::Task<void> InvoiceDetailsCubit::returnInvoice(std::optional<QString> reason)
{
    // Without a loaded invoice there is no id to send; either case ends here, before the state
    // changes and without a reload.
    if (state().returnStatus == ActionStatus::Loading || !state().invoice)
        co_return;
    // Copied because a load finishing during the wait can replace state().invoice; the request,
    // returnedInvoice and the final reload must all mean the same invoice.
    const Invoice invoice = *state().invoice;
    const auto repository = m_repository;
    InvoiceDetailsState returning = state();
    returning.returnStatus = ActionStatus::Loading;
    returning.returnErrorMessage.clear();
    returning.confirmedReturn.reset();
    auto action = runAction(
        std::move(returning),
        [this, repository, invoice, reason]() -> QCoro::Task<InvoiceDetailsState> {
            // Taken before the wait: state() may be read afterwards only while this still holds.
            const Guard alive = guard();
            auto call = repository->returnInvoice(invoice.id, reason);
            const Either<Failure, InvoiceReturn> answer = co_await std::move(call);
            if (!alive)
                co_return InvoiceDetailsState(); // dropped by the action
            // Read afresh after the wait and not taken from the state before it, so changes made
            // meanwhile, such as a finished load, are kept.
            InvoiceDetailsState next = state();
            if (answer.isRight()) {
                next.returnStatus = ActionStatus::Success;
                next.confirmedReturn = answer.rightValue();
                next.returnedInvoice = invoice;
            } else {
                next.returnStatus = ActionStatus::Failure;
                next.returnErrorMessage = answer.leftValue().message;
            }
            co_return next;
        },
        [this](std::exception_ptr error) {
            InvoiceDetailsState failed = state();
            failed.returnStatus = ActionStatus::Failure;
            failed.returnErrorMessage = actionErrorText(error);
            return failed;
        });
    const Guard alive = guard();
    co_await std::move(action);
    // Taken back or not, the invoice is read again: a refusal such as "already returned" means
    // it changed elsewhere, and a lost answer may hide a return that was booked.
    if (alive)
        co_await loadInvoiceDetails(invoice.id);
}

void InvoiceDetailsCubit::resetReturnState()
{
    // Only the confirmed return and its invoice copy go; returnStatus and the shown invoice stay
    // as they are.
    InvoiceDetailsState next = state();
    next.confirmedReturn.reset();
    next.returnedInvoice.reset();
    emitState(std::move(next));
}
