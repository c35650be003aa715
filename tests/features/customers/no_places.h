#pragma once

#include "core/services/geo/geo_directory.h"

#include <QJsonArray>

// A directory of states and cities that has none: for forms whose places do not matter.
class NoPlaces : public GeoDirectory
{
public:
    QCoro::Task<Either<Failure, QJsonArray>> getStates(std::optional<int>) override
    {
        co_return Either<Failure, QJsonArray>::right({});
    }
    QCoro::Task<Either<Failure, QJsonArray>> getCities(int) override
    {
        co_return Either<Failure, QJsonArray>::right({});
    }
};
