#pragma once

#include "features/customer_portal/domain/repositories/customer_portal_repository.h"
#include "features/customer_portal/presentation/widgets/customer_portal_rows.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_body.h"
#include "platform/state/list_model.h"
#include "platform/state/request_generation.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

struct CustomerShopDetailState
{
    // The shop's products and the customer's address.
    ActionStatus::Value loadStatus = ActionStatus::Initial;
    QString loadErrorMessage;
    std::optional<CustomerShop> shop;
    QList<CustomerShopProduct> products;
    // Product id and quantity, in the order they were first added; never 0 or less.
    QList<std::pair<QString, double>> cartQuantities;
    CustomerCheckoutPayment paymentType = CustomerCheckoutPayment::cod;
    // The last order sent: its progress and why it was not placed.
    ActionStatus::Value orderStatus = ActionStatus::Initial;
    QString orderErrorMessage;
    std::optional<CustomerOrder> placedOrder;
    QString deliveryAddress; // the customer's, from their profile

    double quantityOf(const QString &productId) const;
    // The cart's lines at the shop's prices, in the cart's order.
    QList<CustomerCheckoutItem> cartItems() const;
    // Each quantity rounded up to whole units, added up.
    int cartItemCount() const;
    double cartSubtotal() const;
    // The GST of each line at its product's rate.
    double cartGst() const;
    double cartTotal() const { return cartSubtotal() + cartGst(); }

    bool operator==(const CustomerShopDetailState &) const = default;
};

// A shop's page in the portal: its products with a cart, the payment choice and the order. An
// order is placed once at a time (a second tap while one is sent is ignored) and sent with an
// idempotency key that a retry of the same cart keeps, so a retry after a lost answer books
// nothing twice; after an answer that gave no verdict, a changed cart keeps it too. It goes to the address of the customer's profile. A refusal shows the
// service's reason; the cart stays for another try.
class CustomerShopDetailCubit : public StateHolderBase(Cubit<CustomerShopDetailState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged) // of the products' list
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString shopName READ shopName NOTIFY stateChanged)
    Q_PROPERTY(QString shopAddress READ shopAddress NOTIFY stateChanged)
    Q_PROPERTY(bool isShopOpen READ isShopOpen NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *products READ products CONSTANT) // CustomerShopProductRow
    Q_PROPERTY(bool hasCartItems READ hasCartItems NOTIFY stateChanged)
    Q_PROPERTY(int cartItemCount READ cartItemCount NOTIFY stateChanged)
    Q_PROPERTY(QString cartTotalText READ cartTotalText NOTIFY stateChanged)
    Q_PROPERTY(bool payOnline READ payOnline NOTIFY stateChanged)
    Q_PROPERTY(QString deliveryAddress READ deliveryAddress NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value orderStatus READ orderStatus NOTIFY stateChanged)
    Q_PROPERTY(bool canPlaceOrder READ canPlaceOrder NOTIFY stateChanged)
    Q_PROPERTY(QString orderErrorMessage READ orderErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString placedOrderNumber READ placedOrderNumber NOTIFY stateChanged)
    // The placed order as the order detail page shows it.
    Q_PROPERTY(CustomerOrderDetailView placedOrder READ placedOrder NOTIFY stateChanged)

public:
    explicit CustomerShopDetailCubit(QObject *parent = nullptr);
    CustomerShopDetailCubit(std::shared_ptr<CustomerPortalRepository> repository,
                            QString customerId, QObject *parent = nullptr);
    ~CustomerShopDetailCubit() override;

    // Opens the shop (a CustomerShop from CustomerShopsCubit::shop): an empty cart, cash on
    // delivery, its products and the customer's address loaded.
    Q_INVOKABLE void open(const QVariant &shop);
    QCoro::Task<void> loadShop(CustomerShop shop);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void incrementProduct(const QString &productId);
    Q_INVOKABLE void decrementProduct(const QString &productId);
    // A quantity of 0 or less takes the product out of the cart; there is no upper bound.
    void updateQuantity(const QString &productId, double quantity);
    Q_INVOKABLE void setPayOnline(bool online);
    Q_INVOKABLE void placeOrder();
    QCoro::Task<void> placeOrderNow();
    // The placed order's announcement was closed.
    Q_INVOKABLE void dismissPlacedOrder();

    ListBody::Value body() const;
    QString loadErrorMessage() const { return state().loadErrorMessage; }
    QString shopName() const { return state().shop ? state().shop->name : QString(); }
    QString shopAddress() const { return state().shop ? state().shop->address : QString(); }
    bool isShopOpen() const { return state().shop && state().shop->isOpen; }
    ListModel<CustomerShopProductRow> *products() const { return m_rows; }
    bool hasCartItems() const { return state().cartItemCount() > 0; }
    int cartItemCount() const { return state().cartItemCount(); }
    QString cartTotalText() const;
    bool payOnline() const { return state().paymentType == CustomerCheckoutPayment::online; }
    QString deliveryAddress() const { return state().deliveryAddress; }
    ActionStatus::Value orderStatus() const { return state().orderStatus; }
    bool canPlaceOrder() const;
    QString orderErrorMessage() const { return state().orderErrorMessage; }
    QString placedOrderNumber() const;
    CustomerOrderDetailView placedOrder() const;

signals:
    // Once for each order placed here, and whenever the service says that an earlier attempt
    // under the kept key was placed: the customer's orders are read again.
    void orderPlaced();

private:
    // The state after a failed load of the shop's products or the delivery address.
    CustomerShopDetailState failedLoad() const;
    // Whether an order may be booked under the kept key after `sent` failed so.
    bool refreshedMayBeBooked(const CustomerCheckoutRequest &sent, const Failure &failure) const;

    std::shared_ptr<CustomerPortalRepository> m_repository;
    QString m_customerId;
    RequestGeneration m_generation;
    ListModel<CustomerShopProductRow> *m_rows = nullptr;
    // The last order sent and not booked for sure: the same cart sent again keeps its key.
    std::optional<CustomerCheckoutRequest> m_unconfirmed;
    // An order sent got no verdict and may be booked: until one is placed here, any cart goes
    // under its key, so the service refuses a changed cart rather than booking a second order.
    bool m_unconfirmedMayBeBooked = false;
};
