#pragma once

#include "features/pos/domain/entities/checkout_settlement.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class PosRepository;

// One checkout: payment, customer, delivery flag and the order being placed.
struct PosCheckoutState
{
    QList<PosCustomer> customers;
    std::optional<PosCustomer> selectedCustomer;
    PaymentMethod paymentMethod = PaymentMethod::cash;
    double amountReceived = 0; // rupees, rounded to paise
    bool isDelivery = false;
    bool isLoading = false;       // the customers load
    bool customersFailed = false; // the last customers load failed; customers may be missing
    bool isSubmitting = false;
    std::optional<QString> errorMessage;
    std::optional<QString> validationError; // a text key
    std::optional<PosCheckoutResult> lastResult;
    // The key of the last order request: a request repeated exactly after it placed no order
    // carries it again, so an order booked without its answer arriving is not booked twice; any
    // other request carries a new one.
    QString idempotencyKey;

    CheckoutSettlement settlementFor(double billTotal) const;
    bool operator==(const PosCheckoutState &) const = default;
};

class PosCheckoutCubit : public Cubit<PosCheckoutState>
{
    Q_OBJECT

public:
    explicit PosCheckoutCubit(std::shared_ptr<PosRepository> repository, QObject *parent = nullptr);
    ~PosCheckoutCubit() override;

    // A new sale: cash, the bill in whole rupees received, no customer; keeps the customer list
    // and how its load went.
    void reset(double billTotal);
    // Any method but cash takes the bill in whole rupees as received, when the bill is given.
    void setPaymentMethod(PaymentMethod method, std::optional<double> billTotal = std::nullopt);
    void setAmountReceived(double amount);
    void selectCustomer(std::optional<PosCustomer> customer);
    void upsertAndSelectCustomer(const PosCustomer &customer);
    void toggleDelivery(bool isDelivery);
    void clearError();
    QCoro::Task<void> loadCustomers();
    // Loads the customers again when the last load failed and none runs.
    void reloadFailedCustomers();
    // True when the order was placed. A second call while one runs is ignored (false).
    QCoro::Task<bool> confirmCheckout(QList<CartItem> items, double billTotal);

private:
    // The unplaced request's key when the request repeats it exactly, else a new one.
    QString keyFor(PosCheckoutRequest request) const;

    std::shared_ptr<PosRepository> m_repository;
    std::optional<PosCheckoutRequest> m_unplaced; // the last request, when it placed no order
};
