/*
 * Builds the HTTP requests of the credit book and sends them through the shared ApiService,
 * returning the raw JSON answers for others to read. Each request is tied to the shop id the
 * caller passes in; the class itself remembers no shop, page or account. Ledger calls first turn
 * the account id into a number and build their path from that, and calls on an account's path go
 * through sendApiCallOnPath with a refusal text.
 */
#include "features/credit/data/datasources/credit_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "core/network/shop_scoped_calls.h"
#include "core/utils/json_reader.h"
#include "features/customers/data/datasources/customers_remote_data_source.h"

#include <algorithm>

namespace CreditRemoteDetail {

// Goes along with the calls whose path depends on an account id, as the message for a path that
// cannot be used.
const QString refusedAccount = QStringLiteral("No such credit account");

} // namespace CreditRemoteDetail

CreditRemoteDataSource::CreditRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

// The digit test comes before the parse, so a sign, a space or a decimal point rules the id out
// instead of being read in part: "12a", "-5" and "1.0" give none. "0" passes the digit test but
// fails the test for a number above 0.
std::optional<qint64> CreditRemoteDataSource::accountNumber(const QString &accountId)
{
    const bool digitsOnly =
        !accountId.isEmpty() && std::all_of(accountId.begin(), accountId.end(),
                                            [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitsOnly)
        return std::nullopt;
    const std::optional<qint64> number = Json::parseInteger(accountId);
    return number && *number > 0 ? number : std::nullopt;
}

// Writes the parsed number back out instead of the id's text, so leading zeros do not reach the
// path. An id without a number gives an empty path, which sendApiCallOnPath receives together with
// the refusal text.
QString CreditRemoteDataSource::ledgerPath(const QString &accountId, QStringView suffix)
{
    const std::optional<qint64> number = accountNumber(accountId);
    return number ? CustomersRemoteDataSource::customerPath(QString::number(*number), suffix)
                  : QString();
}

QCoro::Task<ApiResponse<QJsonObject>>
CreditRemoteDataSource::getAccounts(std::optional<QString> cursor, QString search, qint64 shopId)
{
    HttpRequest request;
    request.path = QStringLiteral("/customers");
    ShopScopedCalls::addSearch(request, search);
    // The cursor is a page number as text. No cursor leaves "page" out; one that does not parse
    // asks for page 1 instead of failing.
    if (cursor) {
        request.query.addQueryItem(QStringLiteral("page"),
                                   QString::number(Json::parseInteger(*cursor).value_or(1)));
    }
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(accountPageLimit));
    request.query.addQueryItem(QStringLiteral("shopId"), QString::number(shopId));
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> CreditRemoteDataSource::getCreditSummary(qint64 shopId)
{
    HttpRequest request = ShopScopedCalls::request(
        "GET", QStringLiteral("/customers/credit-account/dashboard"), shopId);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> CreditRemoteDataSource::getAccountDetails(QString id,
                                                                                qint64 shopId)
{
    using namespace CreditRemoteDetail;
    // The id goes to customerPath as it is, without accountNumber(); the repository makes that
    // check before it calls.
    HttpRequest request =
        ShopScopedCalls::request("GET", CustomersRemoteDataSource::customerPath(id), shopId);
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), refusedAccount);
}

QCoro::Task<ApiResponse<QJsonObject>>
CreditRemoteDataSource::getTransactions(QString accountId, int page, qint64 shopId)
{
    using namespace CreditRemoteDetail;
    HttpRequest request = ShopScopedCalls::request(
        "GET", ledgerPath(accountId, u"/credit-account/transactions"), shopId);
    // Paging is added to the request already made for the shop; the page number is passed on
    // unchecked.
    request.query.addQueryItem(QStringLiteral("page"), QString::number(page));
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(ledgerPageLimit));
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), refusedAccount);
}

QCoro::Task<ApiResponse<QJsonObject>> CreditRemoteDataSource::addTransaction(QString accountId,
                                                                             HttpBody body,
                                                                             QString idempotencyKey,
                                                                             qint64 shopId)
{
    using namespace CreditRemoteDetail;
    HttpRequest request = ShopScopedCalls::request(
        "POST", ledgerPath(accountId, u"/credit-account/transaction"), shopId, std::move(body));
    // By the usual meaning of this header, a repeat with the same key can be recognised as the
    // same entry. With an empty key no header is sent, and a repeat has nothing that ties it to
    // the first attempt.
    if (!idempotencyKey.isEmpty())
        request.headers.set(QByteArrayLiteral("Idempotency-Key"), idempotencyKey);
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), refusedAccount);
}
