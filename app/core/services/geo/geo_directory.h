#pragma once

#include "core/network/failures.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <optional>

// The service's lists of places that forms offer: the states of India and a state's cities.
class GeoDirectory
{
public:
    virtual ~GeoDirectory() = default;

    // The states of India: JSON objects with at least "id" and "name". A failed request is a
    // server failure with the service's message; an answer without a list gives an empty list;
    // an answer that cannot be read, a network failure. countryId is accepted and ignored (the
    // service is asked for India).
    virtual QCoro::Task<Either<Failure, QJsonArray>>
    getStates(std::optional<int> countryId = {}) = 0;
    // The cities of a state, read like getStates.
    virtual QCoro::Task<Either<Failure, QJsonArray>> getCities(int stateId) = 0;
};
