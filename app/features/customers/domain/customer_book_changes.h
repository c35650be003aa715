#pragma once

#include "features/customers/domain/entities/customer.h"

#include <QObject>

// Tells the open customer and credit screens that the shop's customer book changed (a customer
// added, edited or deleted, a ledger entry recorded), so the change shows wherever it was made.
class CustomerBookChanges : public QObject
{
    Q_OBJECT

public:
    static CustomerBookChanges &instance();

    void announce() { emit changed(); }
    // The customer form opened from a sale created this customer: the sale takes it.
    void announceAddedForSale(const Customer &customer) { emit addedForSale(customer); }

signals:
    void changed();
    void addedForSale(const Customer &customer);

private:
    using QObject::QObject;
};
