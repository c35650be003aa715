/*
 * Holds what the seller has entered for one checkout and carries the order to the repository. The
 * setters copy the current state, change some fields and emit the copy; orderFor turns that state
 * into a request, and place sends it and records how it ended. Loading customers and placing an
 * order report through separate status fields, so one can run while the other does. Both read the
 * state again after their wait, so what the seller changed meanwhile survives the result.
 */
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "platform/async/detach.h"

#include <QUuid>

// Worked out afresh from the bill on each call, so no stored settlement can fall behind a changed
// amount or customer.
CheckoutSettlement PosCheckoutState::settlementFor(double billTotal) const
{
    return CheckoutSettlement::calculate(billTotal, amountReceived, selectedCustomer.has_value());
}

PosCheckoutCubit::PosCheckoutCubit(std::shared_ptr<PosRepository> repository, QObject *parent)
    : Cubit(PosCheckoutState{}, parent)
    , m_repository(std::move(repository))
{
}

PosCheckoutCubit::~PosCheckoutCubit() = default;

void PosCheckoutCubit::reset(double billTotal)
{
    // Fields not named here fall back to their defaults, which clears the delivery flag, the last
    // result, the order key and any error. The load status is carried over with the list, since a
    // load may still be running.
    emitState(PosCheckoutState{
        .customers = state().customers,
        .amountReceived = roundToWholeRupees(billTotal),
        .customersStatus = state().customersStatus,
        .customersErrorMessage = state().customersErrorMessage,
    });
}

void PosCheckoutCubit::setPaymentMethod(PaymentMethod method, std::optional<double> billTotal)
{
    PosCheckoutState next = state();
    next.paymentMethod = method;
    next.validationError.reset();
    // Cash keeps the amount already entered, because the customer may hand over more or less than
    // the bill.
    if (method != PaymentMethod::Cash && billTotal)
        next.amountReceived = roundToWholeRupees(*billTotal);
    emitState(std::move(next));
}

void PosCheckoutCubit::setAmountReceived(double amount)
{
    PosCheckoutState next = state();
    next.amountReceived = roundPosMoney(amount);
    next.validationError.reset();
    emitState(std::move(next));
}

void PosCheckoutCubit::selectCustomer(std::optional<PosCustomer> customer)
{
    PosCheckoutState next = state();
    next.selectedCustomer = std::move(customer);
    next.validationError.reset();
    emitState(std::move(next));
}

void PosCheckoutCubit::upsertAndSelectCustomer(const PosCustomer &customer)
{
    PosCheckoutState next = state();
    // Removing by id before prepending keeps the customer in the list once: with A, B listed, an
    // updated B gives B, A.
    next.customers.removeIf([&](const PosCustomer &c) { return c.id == customer.id; });
    next.customers.prepend(customer);
    next.selectedCustomer = customer;
    next.validationError.reset();
    emitState(std::move(next));
}

void PosCheckoutCubit::toggleDelivery(bool isDelivery)
{
    PosCheckoutState next = state();
    // Sets the flag to the value given rather than flipping it, so a repeated call with the same
    // value changes nothing.
    next.isDelivery = isDelivery;
    emitState(std::move(next));
}

void PosCheckoutCubit::showSent(const PosCheckoutRequest &sent)
{
    PosCheckoutState next = state();
    next.selectedCustomer = sent.customer;
    next.paymentMethod = sent.paymentMethod;
    next.amountReceived = sent.amountReceived;
    next.isDelivery = sent.isDelivery;
    next.validationError.reset();
    emitState(std::move(next));
}

QCoro::Task<void> PosCheckoutCubit::loadCustomers()
{
    if (isClosed())
        co_return;
    PosCheckoutState loading = state();
    loading.customersStatus = ActionStatus::Loading;
    loading.customersErrorMessage.clear();
    // The coroutine keeps its own share of the repository, so the repository lives as long as the
    // request needs it.
    const auto repository = m_repository;
    // A load asked later (a due moved meanwhile) brings the newer figures.
    auto action = runAction(
        m_customersGeneration, std::move(loading),
        [this, repository]() -> QCoro::Task<PosCheckoutState> {
            const Either<Failure, QList<PosCustomer>> customers =
                co_await repository->getCustomers();
            // Taken after the wait and not from the loading copy, which would undo a payment
            // method or amount entered meanwhile.
            PosCheckoutState next = state();
            if (customers.isLeft()) {
                // The customers shown before stay: the picker still offers them.
                next.customersStatus = ActionStatus::Failure;
                next.customersErrorMessage =
                    QStringLiteral("Exception: ") + customers.leftValue().message;
                co_return next;
            }
            next.customersStatus = ActionStatus::Success;
            next.customers = customers.rightValue();
            // The sale's customer settles against the due the service holds now.
            if (next.selectedCustomer) {
                // A selected customer whose id is not in the new list stays selected with the
                // details held before.
                for (const PosCustomer &customer : std::as_const(next.customers)) {
                    if (customer.id == next.selectedCustomer->id)
                        next.selectedCustomer = customer;
                }
            }
            co_return next;
        },
        [this](std::exception_ptr error) {
            PosCheckoutState next = state();
            next.customersStatus = ActionStatus::Failure;
            // An exception_ptr gives no access to its text, so it is rethrown here to reach
            // what(). Failures the repository returns as a value are handled above instead.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &thrown) {
                next.customersErrorMessage = QString::fromUtf8(thrown.what());
            } catch (...) {
                next.customersErrorMessage = AppLocalizations::tr(QStringLiteral("error_unknown"));
            }
            return next;
        });
    co_await std::move(action);
}

void PosCheckoutCubit::reloadFailedCustomers()
{
    // A load under way has the status Loading, so this starts no second one beside it.
    if (state().customersStatus == ActionStatus::Failure)
        detach(loadCustomers());
}

std::optional<PosCheckoutRequest> PosCheckoutCubit::orderFor(QList<CartItem> items,
                                                             double billTotal)
{
    const PosCheckoutState &now = state();
    // Checked before the lines, so a delivery without a customer sets the text even when the cart
    // is empty. An empty cart alone returns none and leaves the state as it is.
    if (now.isDelivery && !now.selectedCustomer) {
        PosCheckoutState next = now;
        next.validationError = QStringLiteral("pos_select_customer_required");
        emitState(std::move(next));
        return std::nullopt;
    }
    if (items.isEmpty())
        return std::nullopt;
    const CheckoutSettlement settlement = now.settlementFor(billTotal);
    // A round-off sends the payable amount as received; other kinds send the amount entered. Each
    // call makes a new key, so sending the same order again under its key means passing the same
    // request to place, not building another.
    return PosCheckoutRequest{
        .customer = now.selectedCustomer,
        .isDelivery = now.isDelivery,
        .items = std::move(items),
        .paymentMethod = now.paymentMethod,
        .amountReceived = settlement.kind == CheckoutAdjustmentKind::RoundOff
                              ? settlement.payableAmount
                              : now.amountReceived,
        .discountAmount = settlement.discountAmount,
        .roundOffAmount = settlement.roundOffAmount,
        .billTotal = billTotal,
        .idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .orderTime = QDateTime::currentDateTimeUtc(),
    };
}

// The request is taken by value because the lambdas below refer to it and to the verdict across
// the wait; both live in this coroutine until the action has finished.
QCoro::Task<std::optional<OrderVerdict>> PosCheckoutCubit::place(PosCheckoutRequest request)
{
    if (isClosed() || state().placeStatus == ActionStatus::Loading)
        co_return std::nullopt;
    PosCheckoutState loading = state();
    loading.idempotencyKey = request.idempotencyKey;
    loading.placeStatus = ActionStatus::Loading;
    loading.placeErrorMessage.clear();
    loading.validationError.reset();
    loading.stockShortages.clear();
    const auto repository = m_repository;
    // Closed meanwhile, the holder shows nothing more, but the caller still learns what became
    // of the order.
    OrderVerdict verdict = OrderVerdict::unanswered;
    auto action = runAction(
        std::move(loading),
        [this, repository, &request, &verdict]() -> QCoro::Task<PosCheckoutState> {
            auto call = repository->checkout(request);
            const Either<Failure, PosCheckoutResult> outcome = co_await std::move(call);
            // A network failure does not tell whether the order reached the service, so it counts
            // as unanswered; any other failure counts as refused.
            verdict = outcome.isRight()                        ? OrderVerdict::booked
                      : outcome.leftValue().isNetworkFailure() ? OrderVerdict::unanswered
                                                               : OrderVerdict::refused;
            // Kept outside the state, so it does not depend on the state being emitted.
            if (outcome.isRight())
                m_lastBooked = outcome.rightValue();
            PosCheckoutState done = state();
            outcome.fold(
                [&](const Failure &failure) {
                    done.placeStatus = ActionStatus::Failure;
                    done.placeErrorMessage = failure.message;
                    // Only a validation failure carries shortages by product; after other failures
                    // the map stays empty, as cleared before sending.
                    if (failure.isValidationFailure())
                        done.stockShortages = failure.errors;
                },
                [&](const PosCheckoutResult &result) {
                    done.placeStatus = ActionStatus::Success;
                    done.lastResult = result;
                });
            co_return done;
        },
        [this](std::exception_ptr) {
            PosCheckoutState failed = state();
            failed.placeStatus = ActionStatus::Failure;
            failed.placeErrorMessage = AppLocalizations::tr(QStringLiteral("error_unknown"));
            return failed;
        });
    co_await std::move(action);
    co_return verdict;
}

QCoro::Task<bool> PosCheckoutCubit::confirmCheckout(QList<CartItem> items, double billTotal)
{
    // Checked before orderFor, so a second press while an order is on its way neither sets a
    // validation text nor makes a new key.
    if (state().placeStatus == ActionStatus::Loading)
        co_return false;
    const std::optional<PosCheckoutRequest> request = orderFor(std::move(items), billTotal);
    if (!request)
        co_return false;
    auto placing = place(*request);
    const std::optional<OrderVerdict> verdict = co_await std::move(placing);
    // An empty verdict compares unequal to booked, so an ignored call gives false. So does an
    // unanswered order, hence false does not prove that nothing was booked.
    co_return verdict == OrderVerdict::booked;
}
