#pragma once

#include "features/pos/domain/entities/checkout_settlement.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <memory>
#include <optional>

class PosRepository;

// One checkout: payment, customer, delivery flag and the order being placed.
struct PosCheckoutState
{
    QList<PosCustomer> customers;
    std::optional<PosCustomer> selectedCustomer;
    PaymentMethod paymentMethod = PaymentMethod::Cash;
    double amountReceived = 0; // rupees, rounded to paise
    bool isDelivery = false;
    // The customers' load: Failure when the last one failed (the customers may be missing).
    ActionStatus::Value customersStatus = ActionStatus::Initial;
    QString customersErrorMessage;
    // Placing the order: Loading while it is on its way, then how it ended.
    ActionStatus::Value placeStatus = ActionStatus::Initial;
    QString placeErrorMessage;
    // Of the last order refused for stock: each short product's id with the service's text.
    QMap<QString, QString> stockShortages;
    std::optional<QString> validationError; // a text key
    std::optional<PosCheckoutResult> lastResult;
    QString idempotencyKey; // of the last order sent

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
    // Shows the payment, customer and delivery flag of an order that was sent.
    void showSent(const PosCheckoutRequest &sent);
    QCoro::Task<void> loadCustomers();
    // Loads the customers again when the last load failed and none runs.
    void reloadFailedCustomers();
    // The order of these lines as the checkout stands, with a key of its own; none (with the
    // validation text set) when a delivery has no customer or there are no lines.
    std::optional<PosCheckoutRequest> orderFor(QList<CartItem> items, double billTotal);
    // Sends the order as it is; none when one is being sent already (this one is ignored).
    QCoro::Task<std::optional<OrderVerdict>> place(PosCheckoutRequest request);
    // orderFor and place; true when the order was booked.
    QCoro::Task<bool> confirmCheckout(QList<CartItem> items, double billTotal);
    // The last booked order's result, kept also when the state holder was closed meanwhile.
    std::optional<PosCheckoutResult> lastBooked() const { return m_lastBooked; }

private:
    std::shared_ptr<PosRepository> m_repository;
    std::optional<PosCheckoutResult> m_lastBooked;
    RequestGeneration m_customersGeneration;
};
