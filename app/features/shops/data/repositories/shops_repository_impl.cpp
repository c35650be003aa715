/*
 * Runs the shop calls through the remote data source and turns their answers into either a failure
 * or a value. Helpers keep a refused call apart from an answer that cannot be read, so the caller
 * gets a fitting failure for each. Successful writes are also announced to ShopListChanges, and
 * only after the answer has arrived, so listeners do not hear of refused ones. The coroutines work
 * on a local copy of the data source pointer and touch no member after a wait, so they can finish
 * even if the repository is gone.
 */
#include "features/shops/data/repositories/shops_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/response_failures.h"
#include "core/sync/shop_list_changes.h"
#include "core/utils/json_reader.h"
#include "features/shops/data/datasources/shops_remote_data_source.h"
#include "features/shops/data/models/shop_model.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcShopsRepository, "shops.repository")

namespace ShopsRepositoryDetail {

// The rows of a shop list answer: "data" when it is a list, the body itself when it is one.
QJsonArray shopRowsOf(const QJsonValue &body)
{
    if (body.isArray())
        return body.toArray();
    // A body that is neither a list nor an object holding one gives no rows instead of an error,
    // so {"data": null} reads as an empty shop list.
    const QJsonValue data = body.toObject().value(u"data");
    return data.isArray() ? data.toArray() : QJsonArray();
}

// The service's "message" of a refused call, else the fallback. Throws JsonTypeError when the
// body is not an object or its message is not text.
QString errorMessageOf(const std::optional<QJsonValue> &body, const QString &fallback)
{
    // A missing body is normal for a failed call and gives the fallback; a body of the wrong shape
    // throws, and callers must catch that.
    if (!body || Json::isMissing(*body))
        return fallback;
    if (!body->isObject())
        throw JsonTypeError(QStringLiteral("the error answer is not an object"));
    return Json::strictText(body->toObject(), u"message").value_or(fallback);
}

// The geo rows of an answer's "data": a failed call is a server failure with the service's
// message, else `fallback`; an answer without "data" has no rows. An answer that is not a JSON
// object, or a "data" that is not a list of objects, is a network failure (an unreadable answer).
Either<Failure, QJsonArray> geoRowsOf(const ApiResponse<QJsonObject> &response,
                                      const QString &fallback)
{
    using Result = Either<Failure, QJsonArray>;
    // The failed-call branch belongs inside the try as well, since errorMessageOf can throw on a
    // malformed error body.
    try {
        if (!response.success())
            return Result::left(Failure::server(errorMessageOf(response.body(), fallback)));
        // The call succeeded but left no object to read, so the fallback is the only text there
        // is.
        if (!response.body())
            return Result::left(Failure::network(fallback));
        const std::optional<QJsonArray> rows = Json::strictArray(*response.body(), u"data");
        if (!rows)
            return Result::right({});
        // Every row is checked before the list is returned, so one bad entry fails the whole
        // answer and callers may treat each row as an object.
        for (const QJsonValue &row : *rows) {
            if (!row.isObject())
                throw JsonTypeError(QStringLiteral("an entry of \"data\" is not an object"));
        }
        return Result::right(*rows);
    } catch (const JsonTypeError &error) {
        return Result::left(Failure::network(error.message()));
    }
}

// The shop of an answer: its "data" when that is an object, else the body itself.
Shop shopOf(const QJsonObject &body)
{
    // Accepts both {"data": {...}} and a bare shop. A "data" of another kind is ignored and the
    // body itself is read.
    const QJsonValue data = body.value(u"data");
    return ShopModel::fromJson(data.isObject() ? data.toObject() : body);
}

// The shop a read or a create answered; a refused call is its failure, an unreadable answer a
// network failure.
Either<Failure, Shop> answeredShop(const ApiResponse<QJsonObject> &response,
                                   const QString &fallback, bool isWrite)
{
    using Result = Either<Failure, Shop>;
    // isWrite only selects which helper words the refusal; the reading of a successful answer is
    // the same for both.
    if (!response.success())
        return Result::left(isWrite ? ResponseFailures::write(response, fallback)
                                    : ResponseFailures::read(response, fallback));
    if (!response.body())
        return Result::left(Failure::network(fallback));
    try {
        return Result::right(shopOf(*response.body()));
    } catch (const JsonTypeError &error) {
        qCWarning(lcShopsRepository).noquote()
            << "[ShopsRepository] unreadable shop:" << error.message();
        return Result::left(Failure::network(error.message()));
    }
}

// Looks at the error alone. A write that succeeded counts as done whatever its answer body holds,
// because the callers need nothing from it.
Either<Failure, bool> writeDone(const std::optional<HttpError> &error, const QString &fallback)
{
    using Result = Either<Failure, bool>;
    if (error)
        return Result::left(ResponseFailures::write(error, fallback));
    return Result::right(true);
}

} // namespace ShopsRepositoryDetail

ShopsRepositoryImpl::ShopsRepositoryImpl(std::shared_ptr<ShopsRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

// Wraps the service in a data source of its own, then uses the constructor above.
ShopsRepositoryImpl::ShopsRepositoryImpl(std::shared_ptr<ApiService> api)
    : ShopsRepositoryImpl(std::make_shared<ShopsRemoteDataSource>(std::move(api)))
{
}

ShopsRepositoryImpl::~ShopsRepositoryImpl() = default;

QCoro::Task<Either<Failure, QList<Shop>>> ShopsRepositoryImpl::getShops()
{
    using Result = Either<Failure, QList<Shop>>;
    namespace d = ShopsRepositoryDetail;
    // The local copy keeps the data source alive while the coroutine waits, even if the repository
    // is destroyed meanwhile.
    const auto remote = m_remote;
    try {
        const ApiResponse<QJsonValue> response = co_await remote->getShops();
        // A success without a body also ends here; errorMessageOf then finds nothing to read and
        // returns the fallback.
        if (!response.success() || !response.body()) {
            const QString fallback = AppLocalizations::tr(QStringLiteral("error_loading_shops"));
            co_return Result::left(Failure::server(d::errorMessageOf(response.body(), fallback)));
        }
        QList<Shop> shops;
        // One unreadable row fails the whole list: the exception drops the shops gathered so far,
        // so a caller does not get a partial list.
        for (const QJsonValue &row : d::shopRowsOf(*response.body())) {
            if (!row.isObject())
                throw JsonTypeError(QStringLiteral("a shop entry is not an object"));
            shops.append(ShopModel::fromJson(row.toObject()));
        }
        co_return Result::right(std::move(shops));
    } catch (const JsonTypeError &error) {
        qCWarning(lcShopsRepository).noquote()
            << "[ShopsRepository] unreadable shop list:" << error.message();
        // An unreadable answer is reported as a network failure, the same kind that geoRowsOf and
        // answeredShop use for it.
        co_return Result::left(Failure::network(error.message()));
    } catch (const std::exception &error) {
        co_return Result::left(Failure::network(QString::fromUtf8(error.what())));
    }
}

// The rows are passed on as raw JSON after geoRowsOf has checked their shape. There is no handler
// around the wait, which relies on the data source returning transport errors inside the response.
QCoro::Task<Either<Failure, QJsonArray>> ShopsRepositoryImpl::getStates(std::optional<int>)
{
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getStates();
    co_return ShopsRepositoryDetail::geoRowsOf(response, QStringLiteral("Failed to load states"));
}

QCoro::Task<Either<Failure, QJsonArray>> ShopsRepositoryImpl::getCities(int stateId)
{
    const auto remote = m_remote;
    auto call = remote->getCities(stateId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    co_return ShopsRepositoryDetail::geoRowsOf(response, QStringLiteral("Failed to load cities"));
}

// A shop that cannot be read is also a failure here, so a right value holds a fully parsed shop.
QCoro::Task<Either<Failure, Shop>> ShopsRepositoryImpl::getShopDetails(QString id)
{
    const auto remote = m_remote;
    auto call = remote->getShopDetails(std::move(id));
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    co_return ShopsRepositoryDetail::answeredShop(response, QStringLiteral("Shop not found"),
                                                  false);
}

QCoro::Task<Either<Failure, Shop>> ShopsRepositoryImpl::createShop(Shop shop)
{
    const auto remote = m_remote;
    auto call = remote->createShop(ShopModel::toCreateJson(shop));
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    Either<Failure, Shop> created = ShopsRepositoryDetail::answeredShop(
        response, QStringLiteral("Failed to create shop"), true);
    // The announcement needs the id given by the service. An answer without one is still returned
    // as a created shop, but is not announced. Name and active flag also come from the answer, not
    // from the shop that was sent.
    if (created.isRight() && !created.rightValue().id.isEmpty())
        ShopListChanges::instance().announceSaved(
            created.rightValue().id, created.rightValue().name, created.rightValue().isActive);
    co_return created;
}

QCoro::Task<Either<Failure, bool>> ShopsRepositoryImpl::updateShop(Shop shop)
{
    const auto remote = m_remote;
    auto call = remote->updateShop(shop.id, ShopModel::toJson(shop));
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    Either<Failure, bool> done =
        ShopsRepositoryDetail::writeDone(response.error(), QStringLiteral("Failed to update shop"));
    // The answer is reduced to a bool, so the announced values are those the caller sent. The
    // by-value parameter is still valid after the wait.
    if (done.isRight())
        ShopListChanges::instance().announceSaved(shop.id, shop.name, shop.isActive);
    co_return done;
}

QCoro::Task<Either<Failure, bool>> ShopsRepositoryImpl::deleteShop(QString id)
{
    const auto remote = m_remote;
    // The id is copied here, not moved, because the announcement below needs it once the delete
    // has succeeded.
    auto call = remote->deleteShop(id);
    const ApiResponse<QJsonValue> response = co_await std::move(call);
    Either<Failure, bool> done =
        ShopsRepositoryDetail::writeDone(response.error(), QStringLiteral("Failed to delete shop"));
    if (done.isRight())
        ShopListChanges::instance().announceDeleted(id);
    co_return done;
}
