#pragma once

#include <QList>
#include <QString>
#include <optional>

// A customer's credit ("udhaar") account. Its balance is signed: below 0 the customer owes the
// shop, above 0 the customer has paid in advance, 0 is cleared.
struct CreditAccount
{
    QString id; // the customer's id; empty when the server sent none
    QString name;
    QString phone;
    QString iconColor = QStringLiteral("#3B82F6"); // "#" and six hexadecimal digits
    double outstandingAmount = 0;

    // The first letters of the first and the last word of the name; "?" without one.
    QString initials() const;

    bool operator==(const CreditAccount &) const = default;
};

// The shop's credit figures.
struct CreditSummary
{
    double totalOutstandingBalance = 0; // what customers owe, rupees
    qint64 customersWithBalance = 0;    // accounts not cleared
    qint64 customersWithDue = 0;        // accounts that owe the shop

    bool operator==(const CreditSummary &) const = default;
};

// One page of the credit accounts.
struct PaginatedCreditAccounts
{
    QList<CreditAccount> data; // in the service's order
    bool hasMore = false;
    std::optional<QString> nextCursor; // the next page's number as text
    qint64 total = 0;

    bool operator==(const PaginatedCreditAccounts &) const = default;
};
