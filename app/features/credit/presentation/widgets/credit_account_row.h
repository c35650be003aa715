#pragma once

#include "features/credit/domain/entities/credit_account.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

// A ledger amount in rupees: whole rupees, or with paise when it has them.
QString creditAmountText(double amount);
// "due" below 0, "advance" above, "cleared" at 0.
QString creditBalanceRole(double balance);

// One credit account card, keyed by the account's id. Roles: accountId, name, phone, initials,
// accentColor (the account's colour, blue when it is not "#" and six hexadecimal digits),
// balanceText (the balance's size) and balanceRole ("due", "advance", "cleared").
struct CreditAccountRow
{
    CreditAccount account;

    static CreditAccountRow of(const CreditAccount &account) { return {account}; }
    QString key() const { return account.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CreditAccountRow &) const = default;

    // "#22C55E" or "22C55E" as that colour; anything else blue (0xFF3B82F6).
    static QColor accentColor(const QString &iconColor);
};
