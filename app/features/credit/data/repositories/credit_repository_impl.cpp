/*
 * Carries out the credit book's operations: each finds the active shop, checks the account id
 * where there is one, sends the call through the remote data source and turns the answer into a
 * value or a Failure. The checks come before the call, so without a shop or a usable id nothing is
 * sent. Reading the JSON is left to CreditModels. Adding an entry is the one operation that
 * writes, and it also announces a change of the customer book so that balances shown elsewhere can
 * be read again.
 */
#include "features/credit/data/repositories/credit_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/shop_scoped_calls.h"
#include "core/utils/json_reader.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/models/credit_models.h"
#include "features/customers/domain/customer_book_changes.h"

namespace CreditRepositoryDetail {

const QString saveFailed = QStringLiteral("Failed to save transaction");

// Uses the same text as the fallback of getAccountDetails, so an id that is refused here and an
// account that could not be fetched read alike to the user.
template <typename T> Either<Failure, T> noSuchAccount()
{
    return Either<Failure, T>::left(
        Failure::server(AppLocalizations::tr(QStringLiteral("credit_account_not_found"))));
}

} // namespace CreditRepositoryDetail

CreditRepositoryImpl::CreditRepositoryImpl(std::shared_ptr<CreditRemoteDataSource> remote,
                                           std::shared_ptr<AuthLocalProvider> session)
    : m_remote(std::move(remote))
    , m_session(std::move(session))
{
}

// A charge is sent as CREDIT and any other type as DEBIT. A charge of 250 with a note of blanks
// becomes type CREDIT, amount 250 and description "Goods supplied on credit".
HttpBody CreditRepositoryImpl::entryBody(const NewCreditEntry &entry)
{
    const bool charge = entry.type == CreditTransactionType::charge;
    // Trimmed before the test for emptiness, so a note of blanks gets the standard description
    // like a missing one.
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
    using namespace ShopScopedCalls;
    // The coroutine holds its own reference, so the data source outlives the wait even if this
    // repository is destroyed meanwhile. After the co_await no member is used; keep it so in the
    // other operations too.
    const auto remote = m_remote;
    // The shop is read once, before the request, so a change of shop during the wait does not
    // alter which shop this call asks for.
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedCreditAccounts>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getAccounts(std::move(cursor), std::move(search), *shopId);
    // The text is this operation's own failure message; the reader passed last turns the body into
    // a page.
    co_return readAnswer<PaginatedCreditAccounts>(response,
                                                  QStringLiteral("Failed to load credit accounts"),
                                                  CreditModels::accountPageFromJson);
}

QCoro::Task<Either<Failure, CreditSummary>> CreditRepositoryImpl::getCreditSummary()
{
    using namespace CreditRepositoryDetail;
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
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
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<CreditAccount>();
    // Needed here because the data source puts this id into the path without checking it. It must
    // also come before the std::move below, which may leave the id empty.
    if (!CreditRemoteDataSource::accountNumber(accountId))
        co_return noSuchAccount<CreditAccount>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getAccountDetails(std::move(accountId), *shopId);
    co_return readAnswer<CreditAccount>(
        response, AppLocalizations::tr(QStringLiteral("credit_account_not_found")),
        [](const QJsonObject &body) {
            // Accepts the customer either wrapped in "data" or as the body itself.
            return CreditModels::accountFromJson(Json::strictObject(body, u"data").value_or(body));
        });
}

QCoro::Task<Either<Failure, PaginatedCreditTransactions>>
CreditRepositoryImpl::getTransactions(QString accountId, int page)
{
    using namespace CreditRepositoryDetail;
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedCreditTransactions>();
    // The data source would refuse such an id too, but with its own fixed text; checking here
    // gives the user the localized one.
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
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    if (!CreditRemoteDataSource::accountNumber(accountId))
        co_return noSuchAccount<bool>();
    // The key is taken from the entry and not made here, so a caller that sends the same entry
    // again repeats its key. The body is built from the entry before the wait begins.
    auto call = remote->addTransaction(std::move(accountId), entryBody(entry), entry.idempotencyKey,
                                       *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The answer's body is not read: success is simply true. On failure the mayBeDone flag tells
    // whether the entry could still have been booked.
    auto saved = keyedWriteAnswer<bool>(response, saveFailed, WriteVerdict::notRefused,
                                        [](const QJsonObject &) { return true; });
    // An entry that may have been booked moves the balance as one that was: screens read it.
    if (saved.isRight() || saved.leftValue().mayBeDone)
        CustomerBookChanges::instance().announce();
    // A failure that may have been booked is still returned as a failure; the announcement only
    // lets screens refresh, and it goes out before the caller gets this result.
    co_return saved;
}
