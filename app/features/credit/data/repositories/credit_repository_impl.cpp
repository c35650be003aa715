#include "features/credit/data/repositories/credit_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/response_failures.h"
#include "core/utils/json_reader.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/models/credit_models.h"
#include "features/customers/data/shop_scoped_calls.h"

namespace CreditRepositoryDetail {

const QString saveFailed = QStringLiteral("Failed to save transaction");

template <typename T> Either<Failure, T> noShop()
{
    return Either<Failure, T>::left(ShopScopedCalls::noShopSelected());
}

template <typename T> Either<Failure, T> noSuchAccount()
{
    return Either<Failure, T>::left(
        Failure::server(AppLocalizations::tr(QStringLiteral("credit_account_not_found"))));
}

// The record an answered read carries, read by `reader`; the failure of any other answer.
template <typename T, typename Reader>
Either<Failure, T> readAnswer(const ApiResponse<QJsonObject> &response, const QString &fallback,
                              Reader reader)
{
    if (!response.success() || !response.body())
        return Either<Failure, T>::left(ResponseFailures::read(response, fallback));
    try {
        return Either<Failure, T>::right(reader(*response.body()));
    } catch (const std::exception &error) {
        return Either<Failure, T>::left(ShopScopedCalls::unreadableAnswer(error));
    }
}

} // namespace CreditRepositoryDetail

CreditRepositoryImpl::CreditRepositoryImpl(std::shared_ptr<CreditRemoteDataSource> remote,
                                           std::shared_ptr<AuthLocalProvider> session)
    : m_remote(std::move(remote))
    , m_session(std::move(session))
{
}

HttpBody CreditRepositoryImpl::entryBody(const NewCreditEntry &entry)
{
    const bool charge = entry.type == CreditTransactionType::charge;
    const QString note = entry.note.value_or(QString()).trimmed();
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("type"),
                charge ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT"));
    body.insert(QStringLiteral("amount"), entry.amount);
    body.insert(QStringLiteral("description"), !note.isEmpty() ? note
                                               : charge ? QStringLiteral("Goods supplied on credit")
                                                        : QStringLiteral("Payment received"));
    return body;
}

QCoro::Task<Either<Failure, PaginatedCreditAccounts>>
CreditRepositoryImpl::getAccounts(std::optional<QString> cursor, QString search)
{
    using namespace CreditRepositoryDetail;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedCreditAccounts>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getAccounts(std::move(cursor), std::move(search), *shopId);
    co_return readAnswer<PaginatedCreditAccounts>(response,
                                                  QStringLiteral("Failed to load credit accounts"),
                                                  CreditModels::accountPageFromJson);
}

QCoro::Task<Either<Failure, CreditSummary>> CreditRepositoryImpl::getCreditSummary()
{
    using namespace CreditRepositoryDetail;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<CreditSummary>();
    const ApiResponse<QJsonObject> response = co_await remote->getCreditSummary(*shopId);
    co_return readAnswer<CreditSummary>(response, QStringLiteral("Failed to load credit figures"),
                                        CreditModels::summaryFromJson);
}

QCoro::Task<Either<Failure, CreditAccount>>
CreditRepositoryImpl::getAccountDetails(QString accountId)
{
    using namespace CreditRepositoryDetail;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<CreditAccount>();
    if (!CreditRemoteDataSource::accountNumber(accountId))
        co_return noSuchAccount<CreditAccount>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getAccountDetails(std::move(accountId), *shopId);
    co_return readAnswer<CreditAccount>(
        response, AppLocalizations::tr(QStringLiteral("credit_account_not_found")),
        [](const QJsonObject &body) {
            return CreditModels::accountFromJson(Json::strictObject(body, u"data").value_or(body));
        });
}

QCoro::Task<Either<Failure, PaginatedCreditTransactions>>
CreditRepositoryImpl::getTransactions(QString accountId, int page)
{
    using namespace CreditRepositoryDetail;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedCreditTransactions>();
    if (!CreditRemoteDataSource::accountNumber(accountId))
        co_return noSuchAccount<PaginatedCreditTransactions>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getTransactions(std::move(accountId), page, *shopId);
    co_return readAnswer<PaginatedCreditTransactions>(
        response, QStringLiteral("Failed to load transactions"), CreditModels::ledgerFromJson);
}

QCoro::Task<Either<Failure, bool>> CreditRepositoryImpl::addTransaction(QString accountId,
                                                                        NewCreditEntry entry)
{
    using namespace CreditRepositoryDetail;
    using Result = Either<Failure, bool>;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    if (!CreditRemoteDataSource::accountNumber(accountId))
        co_return noSuchAccount<bool>();
    const ApiResponse<QJsonObject> response = co_await remote->addTransaction(
        std::move(accountId), entryBody(entry), entry.idempotencyKey, *shopId);
    if (!response.success())
        co_return Result::left(ResponseFailures::write(response, saveFailed));
    if (std::optional<Failure> refused =
            ResponseFailures::refusedInBody(response.body().value_or(QJsonObject()), saveFailed))
        co_return Result::left(*refused);
    co_return Result::right(true);
}
