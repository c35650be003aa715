#pragma once

#include "features/customers/domain/entities/customer.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

// The balance status a customer card shows: owing more than 5,000 is overdue.
enum class CustomerCardStatus { overdue, due, advance, cleared };
CustomerCardStatus customerCardStatus(double outstandingAmount);

// One customer card of the customers screen, keyed by the customer's id. Roles: customerId,
// name, phone, initials, avatarColor (one of eight, by the id), status ("overdue", "due",
// "advance", "cleared"), amountText (the balance's size), balanceNote ("Due ₹7.5k", "Adv ₹150",
// empty when cleared) and metaText (orders, last order and spend, or "No orders yet"), texts in
// the language shown.
struct CustomerCardRow
{
    Customer customer;

    static CustomerCardRow of(const Customer &customer) { return {customer}; }
    QString key() const { return customer.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerCardRow &) const = default;

    // The avatar colour of an id: the same for the same id in every run.
    static QColor avatarColor(const QString &id);
    // "3 orders • Last 5 Mar • Spent ₹12.0k"; "No orders yet" without any of them.
    static QString metaText(const Customer &customer);
};
