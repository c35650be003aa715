#pragma once

#include "features/credit/domain/repositories/credit_repository.h"
#include "platform/http/http_request.h"

#include <memory>

class AuthLocalProvider;
class CreditRemoteDataSource;

// CreditRepository over the remote data source, for the session's active shop read at each
// call.
class CreditRepositoryImpl : public CreditRepository
{
public:
    CreditRepositoryImpl(std::shared_ptr<CreditRemoteDataSource> remote,
                         std::shared_ptr<AuthLocalProvider> session);

    QCoro::Task<Either<Failure, PaginatedCreditAccounts>> getAccounts(std::optional<QString> cursor,
                                                                      QString search) override;
    QCoro::Task<Either<Failure, CreditSummary>> getCreditSummary() override;
    QCoro::Task<Either<Failure, CreditAccount>> getAccountDetails(QString accountId) override;
    QCoro::Task<Either<Failure, PaginatedCreditTransactions>>
    getTransactions(QString accountId, int page = 1) override;
    QCoro::Task<Either<Failure, bool>> addTransaction(QString accountId,
                                                      NewCreditEntry entry) override;

    // The body of a new entry: "type" ("CREDIT" for a charge, "DEBIT" for a payment), "amount"
    // and "description" (the trimmed note, else the type's default).
    static HttpBody entryBody(const NewCreditEntry &entry);

private:
    std::shared_ptr<CreditRemoteDataSource> m_remote;
    std::shared_ptr<AuthLocalProvider> m_session;
};
