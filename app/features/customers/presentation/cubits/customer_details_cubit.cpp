/*
 * Keeps one customer and the progress of its load and its delete in a single CustomerDetailsState.
 * A screen may first hand in the copy it already has, then start a load that replaces it. Both
 * actions are coroutines that can be suspended while other code emits new states, so each change
 * starts from the state as it is at that moment and alters just its own fields.
 */
#include "features/customers/presentation/cubits/customer_details_cubit.h"

#include "features/customers/domain/repositories/customers_repository.h"

CustomerDetailsCubit::CustomerDetailsCubit(std::shared_ptr<CustomersRepository> repository,
                                           QObject *parent)
    : Cubit(CustomerDetailsState(), parent)
    , m_repository(std::move(repository))
{
}

void CustomerDetailsCubit::setInitialCustomer(const Customer &customer)
{
    // Starting from the current state keeps the delete's status and message as they are.
    CustomerDetailsState next = state();
    next.customer = customer;
    next.loadStatus = ActionStatus::Success;
    next.loadErrorMessage.clear();
    emitState(std::move(next));
}

QCoro::Task<void> CustomerDetailsCubit::loadCustomerDetails(QString id, bool showLoadingIndicator)
{
    // The coroutine holds its own share of the repository, so the call can finish even if the
    // cubit is destroyed while it waits.
    const auto repository = m_repository;
    CustomerDetailsState loading = state();
    if (showLoadingIndicator) {
        loading.loadStatus = ActionStatus::Loading;
        loading.loadErrorMessage.clear();
    }
    auto action = runAction(
        std::move(loading),
        [this, repository, id, showLoadingIndicator]() -> QCoro::Task<CustomerDetailsState> {
            // The guard is taken before the wait and tested after it, because neither this nor
            // state() may be touched once the cubit is gone.
            const Guard alive = guard();
            auto call = repository->getCustomerDetails(id);
            const Either<Failure, Customer> answer = co_await std::move(call);
            if (!alive)
                co_return CustomerDetailsState(); // dropped by the action
            // The state is read again after the wait: the copy taken before the call would undo
            // whatever was emitted meanwhile, such as a delete's status.
            CustomerDetailsState next = state();
            if (answer.isRight()) {
                next.customer = answer.rightValue();
                next.loadStatus = ActionStatus::Success;
            } else if (showLoadingIndicator) {
                // A silent load that is refused falls past both branches and gives back the
                // current state, so the customer and the load status stay as they were.
                next.loadStatus = ActionStatus::Failure;
                next.loadErrorMessage = answer.leftValue().message;
            }
            co_return next;
        },
        [this](std::exception_ptr error) {
            CustomerDetailsState failed = state();
            failed.loadStatus = ActionStatus::Failure;
            failed.loadErrorMessage = actionErrorText(error);
            return failed;
        });
    co_await std::move(action);
}

QCoro::Task<void> CustomerDetailsCubit::deleteCustomer(QString id)
{
    if (state().deleteStatus == ActionStatus::Loading)
        co_return;
    // As in the load, the shared pointer is copied so that the call's lambda does not depend on
    // the cubit's member.
    const auto repository = m_repository;
    // The member pointers name the delete's own pair of fields, which keeps its progress apart
    // from the load's. The last lambda changes nothing, so the deleted customer stays in the
    // state.
    auto action = runCall(
        &CustomerDetailsState::deleteStatus, &CustomerDetailsState::deleteErrorMessage,
        [repository, id] { return repository->deleteCustomer(id); },
        [](CustomerDetailsState &, bool) {});
    co_await std::move(action);
}
