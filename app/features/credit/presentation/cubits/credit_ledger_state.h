#pragma once

#include "features/credit/domain/entities/credit_account.h"
#include "features/credit/domain/entities/credit_transaction.h"
#include "platform/state/paging_status.h"

#include <QList>
#include <QString>
#include <optional>

// One customer's credit account and its ledger, newest entry first, paged.
struct CreditLedgerState
{
    QString query; // the account's id
    QList<CreditTransaction> rows;
    QString rowsQuery;
    PagingStatus paging;
    std::optional<CreditAccount> account;
    std::optional<QString> accountError; // why the account did not load, while none is shown
    std::optional<double> balance;       // as the ledger states it; none: unknown
    std::optional<qint64> totalTransactions;

    bool operator==(const CreditLedgerState &) const = default;
};
