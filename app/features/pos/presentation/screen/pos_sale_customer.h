#pragma once

#include "features/pos/presentation/screen/pos_sale_rows.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct Customer;
class PosCheckoutCubit;
class PosSaleCheckout;
class SaleToastFeed;

// The sale's customer and the picker it is chosen in: the customers with their dues, the
// picker's search, and the customer added from the picker (or changed elsewhere). The customer
// changes only while no order of the sale is on its way or possibly booked.
class PosSaleCustomer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sale screen makes its customer")
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY customerChanged)
    Q_PROPERTY(QString customerName READ customerName NOTIFY customerChanged)
    // The sale's customer's id; empty for a walk-in sale.
    Q_PROPERTY(QString customerId READ customerId NOTIFY customerChanged)
    Q_PROPERTY(QString customerInitials READ customerInitials NOTIFY customerChanged)
    // The customers' load: Loading while it runs, Failure when the last one failed (the picker
    // says so, with Retry, instead of "none found").
    Q_PROPERTY(ActionStatus::Value customersStatus READ customersStatus NOTIFY customerChanged)
    Q_PROPERTY(KeyedListModel *customers READ customers CONSTANT) // PosCustomerRow
    Q_PROPERTY(
        QString customerQuery READ customerQuery WRITE setCustomerQuery NOTIFY customerQueryChanged)

public:
    // A failed load of the customers is told on `failures`; `sale` says when the customer is
    // locked.
    PosSaleCustomer(std::shared_ptr<PosCheckoutCubit> checkout, const PosSaleCheckout *sale,
                    SaleToastFeed *failures, QObject *parent = nullptr);

    Q_INVOKABLE void selectCustomer(const QString &customerId);
    Q_INVOKABLE void clearCustomer();
    // The picker's Retry: loads the customers again when their last load failed.
    Q_INVOKABLE void retryCustomers();
    void loadCustomers();

    bool hasCustomer() const;
    QString customerName() const;
    QString customerId() const;
    QString customerInitials() const;
    ActionStatus::Value customersStatus() const;
    KeyedListModel *customers() const { return m_rows; }
    QString customerQuery() const { return m_query; }
    void setCustomerQuery(const QString &query);

signals:
    void customerChanged();
    void customerQueryChanged();

private:
    void showCustomers();
    // A customer added from this sale's picker becomes the sale's customer.
    void selectAddedCustomer(const Customer &added);

    std::shared_ptr<PosCheckoutCubit> m_checkout;
    const PosSaleCheckout *m_sale;
    SaleToastFeed *m_failures;
    ListModel<PosCustomerRow> *m_rows = nullptr;
    QString m_query;
    // The customers' status as last told.
    ActionStatus::Value m_loadTold = ActionStatus::Initial;
};
