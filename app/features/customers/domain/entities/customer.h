#pragma once

#include "core/network/page_meta.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One customer of the shop's customer book. Money in rupees. The balance of the customer's
// credit account is signed: below 0 the customer owes the shop (a due), above 0 the customer has
// paid in advance, 0 is cleared.
struct Customer
{
    QString id; // the server's id; empty when the server sent none
    QString name;
    QString phone;
    std::optional<QString> email;
    std::optional<QString> address;
    double totalBalance = 0;      // the opening balance the customer was added with, signed
    double outstandingAmount = 0; // the credit account's signed balance
    double totalLifetimeSpend = 0;
    double totalPaid = 0;
    qint64 totalOrders = 0;
    std::optional<QString> lastOrderId;
    std::optional<QDateTime> lastOrderDate;
    std::optional<QDateTime> memberSince;
    std::optional<QString> avatarUrl;
    std::optional<QString> notes;
    std::optional<QString> state; // a state's id in decimal text, or its name
    std::optional<QString> city;  // a city's id in decimal text, or its name
    std::optional<QString> pincode;
    std::optional<QList<double>> monthlySpendTrend; // spend per month, in the server's order

    // The first letters of the first and the last word of the name, upper case; "?" without one.
    QString initials() const;
    // What the customer owes as a positive amount; 0 when cleared or in advance.
    double dueAmount() const;
    // An opening balance of 50,000 or more either way.
    bool isHighValue() const;
    // The share of the lifetime spend that is paid, 0 to 1; 1 without any spend.
    double paymentProgress() const;

    bool operator==(const Customer &) const = default;
};

// The shop's customer figures, as the service counts them.
struct CustomerSummary
{
    qint64 totalCustomers = 0;
    qint64 customersWithBalance = 0;
    double totalOutstandingBalance = 0;

    bool operator==(const CustomerSummary &) const = default;
};

// One page of the customer list.
using PaginatedCustomers = Paginated<Customer>;
