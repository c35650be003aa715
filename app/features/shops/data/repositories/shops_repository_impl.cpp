#include "features/shops/data/repositories/shops_repository_impl.h"

#include "core/network/api_service.h"
#include "platform/http/http_client.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShopsRepository, "shops.repository")

ShopsRepositoryImpl::ShopsRepositoryImpl(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<Either<Failure, QJsonArray>> ShopsRepositoryImpl::getStates(std::optional<int>)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("countryId"), QString::number(indiaCountryId));
    query.addQueryItem(QStringLiteral("limit"), QString::number(stateLimit));
    QString path = QStringLiteral("/geo/states");
    co_return co_await getGeoList(std::move(path), std::move(query));
}

QCoro::Task<Either<Failure, QJsonArray>> ShopsRepositoryImpl::getCities(int stateId)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("stateId"), QString::number(stateId));
    query.addQueryItem(QStringLiteral("limit"), QString::number(cityLimit));
    QString path = QStringLiteral("/geo/cities");
    co_return co_await getGeoList(std::move(path), std::move(query));
}

QCoro::Task<Either<Failure, QJsonArray>> ShopsRepositoryImpl::getGeoList(QString path,
                                                                         QUrlQuery query)
{
    using Result = Either<Failure, QJsonArray>;
    const auto client = m_api->client();
    HttpResponse response;
    try {
        response = co_await client->get(path, query);
    } catch (const HttpError &error) {
        qCDebug(lcShopsRepository).noquote()
            << "[ShopsRepository]" << path << "failed:" << error.message;
        co_return Result::right(QJsonArray());
    }
    const QJsonValue data = response.data.toObject().value(u"data");
    if (data.isUndefined() || data.isNull())
        co_return Result::right(QJsonArray());
    if (!data.isArray())
        co_return Result::left(
            Failure::network(QStringLiteral("%1: \"data\" is not a list").arg(path)));
    for (const QJsonValue &row : data.toArray()) {
        if (!row.isObject())
            co_return Result::left(
                Failure::network(QStringLiteral("%1: an entry is not an object").arg(path)));
    }
    co_return Result::right(data.toArray());
}
