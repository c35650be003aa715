#include "features/pos/presentation/cubits/pos_checkout_cubit.h"

#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "platform/async/detach.h"

#include <QUuid>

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
    emitState(PosCheckoutState{
        .customers = state().customers,
        .amountReceived = roundToWholeRupees(billTotal),
        .isLoading = state().isLoading,
        .customersFailed = state().customersFailed,
    });
}

void PosCheckoutCubit::setPaymentMethod(PaymentMethod method, std::optional<double> billTotal)
{
    PosCheckoutState next = state();
    next.paymentMethod = method;
    next.validationError.reset();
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
    next.customers.removeIf([&](const PosCustomer &c) { return c.id == customer.id; });
    next.customers.prepend(customer);
    next.selectedCustomer = customer;
    next.validationError.reset();
    emitState(std::move(next));
}

void PosCheckoutCubit::toggleDelivery(bool isDelivery)
{
    PosCheckoutState next = state();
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

void PosCheckoutCubit::clearError()
{
    PosCheckoutState next = state();
    next.errorMessage.reset();
    emitState(std::move(next));
}

QCoro::Task<void> PosCheckoutCubit::loadCustomers()
{
    const auto guard = this->guard();
    const quint64 generation = m_customersGeneration.next();
    PosCheckoutState loading = state();
    loading.isLoading = true;
    loading.errorMessage.reset();
    emitState(std::move(loading));
    const auto repository = m_repository;
    std::optional<QList<PosCustomer>> customers;
    QString failure;
    try {
        customers = co_await repository->getCustomers();
    } catch (const ServerException &error) {
        failure = QStringLiteral("Exception: ") + error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // A load asked later (a due moved meanwhile) brings the newer figures.
    if (!guard || !m_customersGeneration.isCurrent(generation))
        co_return;
    PosCheckoutState next = state();
    next.isLoading = false;
    next.customersFailed = !customers;
    if (customers) {
        next.customers = std::move(*customers);
        // The sale's customer settles against the due the service holds now.
        if (next.selectedCustomer) {
            for (const PosCustomer &customer : std::as_const(next.customers)) {
                if (customer.id == next.selectedCustomer->id)
                    next.selectedCustomer = customer;
            }
        }
    } else
        next.errorMessage = failure;
    emitState(std::move(next));
}

void PosCheckoutCubit::reloadFailedCustomers()
{
    if (state().customersFailed && !state().isLoading)
        detach(loadCustomers());
}

std::optional<PosCheckoutRequest> PosCheckoutCubit::orderFor(QList<CartItem> items,
                                                             double billTotal)
{
    const PosCheckoutState &now = state();
    if (now.isDelivery && !now.selectedCustomer) {
        PosCheckoutState next = now;
        next.validationError = QStringLiteral("pos_select_customer_required");
        emitState(std::move(next));
        return std::nullopt;
    }
    if (items.isEmpty())
        return std::nullopt;
    const CheckoutSettlement settlement = now.settlementFor(billTotal);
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

QCoro::Task<std::optional<OrderVerdict>> PosCheckoutCubit::place(PosCheckoutRequest request)
{
    if (state().isSubmitting)
        co_return std::nullopt;
    const auto guard = this->guard();
    PosCheckoutState next = state();
    next.idempotencyKey = request.idempotencyKey;
    next.isSubmitting = true;
    next.validationError.reset();
    next.errorMessage.reset();
    next.stockShortages.clear();
    emitState(std::move(next));

    const auto repository = m_repository;
    auto call = repository->checkout(request);
    const Either<Failure, PosCheckoutResult> outcome = co_await std::move(call);
    const OrderVerdict verdict = outcome.isRight()                        ? OrderVerdict::booked
                                 : outcome.leftValue().isNetworkFailure() ? OrderVerdict::unanswered
                                                                          : OrderVerdict::refused;
    if (outcome.isRight())
        m_lastBooked = outcome.rightValue();
    if (!guard) // closed meanwhile: the caller still learns what became of the order
        co_return verdict;
    PosCheckoutState done = state();
    done.isSubmitting = false;
    outcome.fold(
        [&](const Failure &failure) {
            done.errorMessage = failure.message;
            if (failure.isValidationFailure())
                done.stockShortages = failure.errors;
        },
        [&](const PosCheckoutResult &result) { done.lastResult = result; });
    emitState(std::move(done));
    co_return verdict;
}

QCoro::Task<bool> PosCheckoutCubit::confirmCheckout(QList<CartItem> items, double billTotal)
{
    if (state().isSubmitting)
        co_return false;
    const std::optional<PosCheckoutRequest> request = orderFor(std::move(items), billTotal);
    if (!request)
        co_return false;
    auto placing = place(*request);
    const std::optional<OrderVerdict> verdict = co_await std::move(placing);
    co_return verdict == OrderVerdict::booked;
}
