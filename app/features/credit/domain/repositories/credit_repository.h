#pragma once

#include "core/network/failures.h"
#include "features/credit/domain/entities/credit_account.h"
#include "features/credit/domain/entities/credit_transaction.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The active shop's credit book. Without an active shop nothing is sent and every call fails
// with the "no shop selected" text. A refused call fails with the service's message; a call
// that got no verdict (no answer, a service fault, an unreadable answer) with the error model's
// offline or service text. Nothing answers in the service's place.
class CreditRepository
{
public:
    virtual ~CreditRepository() = default;

    // One page of 10 accounts: the cursor is the page number as text, none for the first page.
    virtual QCoro::Task<Either<Failure, PaginatedCreditAccounts>>
    getAccounts(std::optional<QString> cursor, QString search) = 0;
    virtual QCoro::Task<Either<Failure, CreditSummary>> getCreditSummary() = 0;
    virtual QCoro::Task<Either<Failure, CreditAccount>> getAccountDetails(QString accountId) = 0;
    // One page of 50 entries of the account's ledger, newest first (page 1 is the first).
    virtual QCoro::Task<Either<Failure, PaginatedCreditTransactions>>
    getTransactions(QString accountId, int page = 1) = 0;
    // Records the entry once, whatever the retries with its idempotency key. A blank note sends
    // the type's default description. An answer that says it failed is a failure.
    virtual QCoro::Task<Either<Failure, bool>> addTransaction(QString accountId,
                                                              NewCreditEntry entry) = 0;
};
