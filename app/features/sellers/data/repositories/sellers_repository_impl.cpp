/*
 * Serves the sellers operations in one pattern: settle the shop, build the body where there is
 * one, await the remote call and turn the response into an Either. Without a shop, a call stops
 * before it reaches the data source. The read goes on through SellerModel, whose JsonTypeError is
 * caught here and becomes a Failure, while the writes look at the response's error alone. The
 * active shop isn't stored; it is asked for anew whenever a call needs it.
 */
#include "features/sellers/data/repositories/sellers_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/response_failures.h"
#include "core/utils/json_reader.h"
#include "features/sellers/data/datasources/sellers_remote_data_source.h"
#include "features/sellers/data/models/seller_model.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSellersRepository, "sellers.repository")

namespace SellersRepositoryDetail {

Failure noShopSelected()
{
    return Failure::server(AppLocalizations::tr(QStringLiteral("error_no_shop")));
}

void logUnreadable(const QString &reason)
{
    qCWarning(lcSellersRepository).noquote() << "[SellersRepository] unreadable answer:" << reason;
}

// A write that went wrong shows as a left, never as right(false), so callers need to test only the
// side. The answer's body plays no part.
Either<Failure, bool> writeDone(const std::optional<HttpError> &error, const QString &fallback)
{
    if (error)
        return Either<Failure, bool>::left(ResponseFailures::write(error, fallback));
    return Either<Failure, bool>::right(true);
}

} // namespace SellersRepositoryDetail

SellersRepositoryImpl::SellersRepositoryImpl(std::shared_ptr<SellersRemoteDataSource> remote,
                                             std::function<QString()> activeShopId)
    : m_remote(std::move(remote))
    , m_activeShopId(std::move(activeShopId))
{
}

SellersRepositoryImpl::~SellersRepositoryImpl() = default;

QString SellersRepositoryImpl::shopFor(const std::optional<QString> &shopId) const
{
    // An empty id counts as none given and falls through to the active shop.
    if (shopId && !shopId->isEmpty())
        return *shopId;
    // Calling an empty std::function would throw bad_function_call, hence the test.
    return m_activeShopId ? m_activeShopId() : QString();
}

QCoro::Task<Either<Failure, PaginatedSellers>>
SellersRepositoryImpl::getSellers(std::optional<QString> cursor, QString search)
{
    using Result = Either<Failure, PaginatedSellers>;
    namespace d = SellersRepositoryDetail;
    const QString shopId = shopFor({});
    if (shopId.isEmpty())
        co_return Result::left(d::noShopSelected());
    // The local copy shares ownership, so the data source outlives the wait even if this
    // repository is destroyed meanwhile; after the co_await no member is touched.
    const auto remote = m_remote;
    auto call = remote->getSellers(std::move(cursor), std::move(search), shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    if (!response.success())
        co_return Result::left(
            ResponseFailures::read(response, QStringLiteral("Failed to load sellers")));
    // A success without a body leaves nothing to dereference below, so it has to end here as a
    // failure.
    if (!response.body())
        co_return Result::left(
            Failure::server(AppLocalizations::tr(QStringLiteral("error_server"))));
    try {
        co_return Result::right(SellerModel::pageFromJson(*response.body()));
    } catch (const JsonTypeError &error) {
        // The exact reason goes only to the log; the caller gets the general server text, in a
        // failure of the network kind, unlike the one for the absent body.
        d::logUnreadable(error.message());
        co_return Result::left(
            Failure::network(AppLocalizations::tr(QStringLiteral("error_server"))));
    }
}

QCoro::Task<Either<Failure, bool>> SellersRepositoryImpl::addSeller(Seller seller, QString password,
                                                                    std::optional<QString> shopId)
{
    namespace d = SellersRepositoryDetail;
    const QString shop = shopFor(shopId);
    if (shop.isEmpty())
        co_return Either<Failure, bool>::left(d::noShopSelected());
    // The shop isn't part of the body, it travels in the path. The active flag isn't sent for a
    // new seller either.
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("firstName"), seller.firstName)
        .insert(QStringLiteral("lastName"), seller.lastName)
        .insert(QStringLiteral("phone"), seller.phone)
        .insert(QStringLiteral("email"), seller.email)
        .insert(QStringLiteral("password"), password);
    const auto remote = m_remote;
    auto call = remote->addSeller(std::move(body), shop);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    co_return d::writeDone(response.error(), QStringLiteral("Failed to add seller"));
}

QCoro::Task<Either<Failure, bool>>
SellersRepositoryImpl::updateSeller(Seller seller, std::optional<QString> password,
                                    std::optional<QString> shopId)
{
    namespace d = SellersRepositoryDetail;
    const QString shop = shopFor(shopId);
    if (shop.isEmpty())
        co_return Either<Failure, bool>::left(d::noShopSelected());
    // The phone is left out, so a changed seller.phone has no effect through this call.
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("firstName"), seller.firstName)
        .insert(QStringLiteral("lastName"), seller.lastName)
        .insert(QStringLiteral("email"), seller.email)
        .insert(QStringLiteral("isActive"), seller.isActive);
    // An empty password is treated like an absent one: the key is omitted rather than sent blank.
    if (password && !password->isEmpty())
        body.insert(QStringLiteral("password"), *password);
    const auto remote = m_remote;
    auto call = remote->updateSeller(seller.id, std::move(body), shop);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    co_return d::writeDone(response.error(), QStringLiteral("Failed to update seller"));
}

QCoro::Task<Either<Failure, bool>> SellersRepositoryImpl::deleteSeller(QString sellerId)
{
    namespace d = SellersRepositoryDetail;
    // No shop can be given here, so the path names the active shop at the moment of the call.
    const QString shop = shopFor({});
    if (shop.isEmpty())
        co_return Either<Failure, bool>::left(d::noShopSelected());
    const auto remote = m_remote;
    auto call = remote->deleteSeller(std::move(sellerId), shop);
    const ApiResponse<QJsonValue> response = co_await std::move(call);
    co_return d::writeDone(response.error(), QStringLiteral("Failed to delete seller"));
}
