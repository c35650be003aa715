#pragma once

#include "features/credit/domain/entities/credit_transaction.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One entry of a customer's ledger, keyed by the entry's id. Roles: entryId, title, dateText
// ("5 Mar 2024" on the shop's clock, empty without a date), amountText ("+₹500" for a charge,
// "-₹500" for a payment), isPayment and balanceText ("Balance: -₹450", the balance after the
// entry).
struct CreditEntryRow
{
    CreditTransaction entry;

    QString key() const { return entry.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CreditEntryRow &) const = default;
};
