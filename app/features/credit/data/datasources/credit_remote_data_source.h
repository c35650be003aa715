#pragma once

#include "core/network/api_response.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class ApiService;

// The credit book's calls of the REST service, each for the shop it is given. A failed call is
// a failed ApiResponse carrying the error and the error answer's body; nothing answers in the
// service's place. A ledger path names the account by its number: an account id that is not a
// whole number is refused without a request.
class CreditRemoteDataSource
{
public:
    explicit CreditRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET /customers with "search" (trimmed, unless blank), "page" (none for the first page),
    // "limit" 10 and "shopId".
    QCoro::Task<ApiResponse<QJsonObject>> getAccounts(std::optional<QString> cursor, QString search,
                                                      qint64 shopId);
    // GET /customers/credit-account/dashboard.
    QCoro::Task<ApiResponse<QJsonObject>> getCreditSummary(qint64 shopId);
    // GET /customers/<id>.
    QCoro::Task<ApiResponse<QJsonObject>> getAccountDetails(QString id, qint64 shopId);
    // GET /customers/<number>/credit-account/transactions, one page of ledgerPageLimit.
    QCoro::Task<ApiResponse<QJsonObject>> getTransactions(QString accountId, int page,
                                                          qint64 shopId);
    // POST /customers/<number>/credit-account/transaction {"type", "amount", "description"}; the
    // idempotency key, when not empty, goes in the Idempotency-Key header.
    QCoro::Task<ApiResponse<QJsonObject>> addTransaction(QString accountId, HttpBody body,
                                                         QString idempotencyKey, qint64 shopId);

    // The account's number for a ledger path: the id when it is a whole number above 0 written
    // in decimal digits alone; none otherwise (never a number made of parts of the id).
    static std::optional<qint64> accountNumber(const QString &accountId);

    static constexpr int accountPageLimit = 10;
    static constexpr int ledgerPageLimit = 50;

private:
    static QString ledgerPath(const QString &accountId, QStringView suffix);

    std::shared_ptr<ApiService> m_api;
};
