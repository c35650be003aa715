#pragma once

#include <QObject>

// Tells the open purchasing screens that the shop's orders or suppliers changed (an order
// created, received or cancelled, a supplier added, edited or deleted), so the change shows
// wherever it was made.
class PurchasingChanges : public QObject
{
    Q_OBJECT

public:
    static PurchasingChanges &instance();

    void announceOrders() { emit ordersChanged(); }
    void announceSuppliers() { emit suppliersChanged(); }

signals:
    void ordersChanged();
    void suppliersChanged();

private:
    using QObject::QObject;
};
