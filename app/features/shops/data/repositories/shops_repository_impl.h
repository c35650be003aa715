#pragma once

#include "features/shops/domain/repositories/shops_repository.h"

#include <QString>
#include <QUrlQuery>
#include <memory>

class ApiService;

// ShopsRepository over the REST client.
class ShopsRepositoryImpl : public ShopsRepository
{
public:
    explicit ShopsRepositoryImpl(std::shared_ptr<ApiService> api);

    QCoro::Task<Either<Failure, QJsonArray>> getStates(std::optional<int> countryId = {}) override;
    QCoro::Task<Either<Failure, QJsonArray>> getCities(int stateId) override;

    static constexpr int indiaCountryId = 101;
    static constexpr int stateLimit = 100;
    static constexpr int cityLimit = 500;

private:
    QCoro::Task<Either<Failure, QJsonArray>> getGeoList(QString path, QUrlQuery query);

    std::shared_ptr<ApiService> m_api;
};
