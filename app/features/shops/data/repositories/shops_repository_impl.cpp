#include "features/shops/data/repositories/shops_repository_impl.h"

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
    const QJsonValue data = body.toObject().value(u"data");
    return data.isArray() ? data.toArray() : QJsonArray();
}

// The service's "message" of a refused call, else the fallback. Throws JsonTypeError when the
// body is not an object or its message is not text.
QString errorMessageOf(const std::optional<QJsonValue> &body, const QString &fallback)
{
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
    try {
        if (!response.success())
            return Result::left(Failure::server(errorMessageOf(response.body(), fallback)));
        if (!response.body())
            return Result::left(Failure::network(fallback));
        const std::optional<QJsonArray> rows = Json::strictArray(*response.body(), u"data");
        if (!rows)
            return Result::right({});
        for (const QJsonValue &row : *rows) {
            if (!row.isObject())
                throw JsonTypeError(QStringLiteral("an entry of \"data\" is not an object"));
        }
        return Result::right(*rows);
    } catch (const JsonTypeError &error) {
        return Result::left(Failure::network(error.message()));
    }
}

} // namespace ShopsRepositoryDetail

ShopsRepositoryImpl::ShopsRepositoryImpl(std::shared_ptr<ShopsRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

ShopsRepositoryImpl::ShopsRepositoryImpl(std::shared_ptr<ApiService> api)
    : ShopsRepositoryImpl(std::make_shared<ShopsRemoteDataSource>(std::move(api)))
{
}

ShopsRepositoryImpl::~ShopsRepositoryImpl() = default;

QCoro::Task<Either<Failure, QList<Shop>>> ShopsRepositoryImpl::getShops()
{
    using Result = Either<Failure, QList<Shop>>;
    namespace d = ShopsRepositoryDetail;
    const auto remote = m_remote;
    try {
        const ApiResponse<QJsonValue> response = co_await remote->getShops();
        if (!response.success() || !response.body()) {
            const QString fallback = QStringLiteral("Failed to load shops");
            co_return Result::left(Failure::server(d::errorMessageOf(response.body(), fallback)));
        }
        QList<Shop> shops;
        for (const QJsonValue &row : d::shopRowsOf(*response.body())) {
            if (!row.isObject())
                throw JsonTypeError(QStringLiteral("a shop entry is not an object"));
            shops.append(ShopModel::fromJson(row.toObject()));
        }
        co_return Result::right(std::move(shops));
    } catch (const JsonTypeError &error) {
        qCWarning(lcShopsRepository).noquote()
            << "[ShopsRepository] unreadable shop list:" << error.message();
        co_return Result::left(Failure::network(error.message()));
    } catch (const std::exception &error) {
        co_return Result::left(Failure::network(QString::fromUtf8(error.what())));
    }
}

QCoro::Task<Either<Failure, QJsonArray>> ShopsRepositoryImpl::getStates(std::optional<int>)
{
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getStates();
    co_return ShopsRepositoryDetail::geoRowsOf(response, QStringLiteral("Failed to load states"));
}

QCoro::Task<Either<Failure, QJsonArray>> ShopsRepositoryImpl::getCities(int stateId)
{
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getCities(stateId);
    co_return ShopsRepositoryDetail::geoRowsOf(response, QStringLiteral("Failed to load cities"));
}
