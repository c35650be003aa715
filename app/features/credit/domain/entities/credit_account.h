#pragma once

#include "core/network/page_meta.h"
#include "core/theme/content_colours.h"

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
    QString iconColor = AppColors::hexName(AppColors::blue); // "#" and six hexadecimal digits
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
using PaginatedCreditAccounts = Paginated<CreditAccount>;
