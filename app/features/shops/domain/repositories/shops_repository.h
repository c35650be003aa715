#pragma once

#include "core/network/failures.h"
#include "features/shops/domain/entities/shop.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QList>
#include <optional>

// The shops of the signed-in owner and the reference lists of the shop form.
class ShopsRepository
{
public:
    virtual ~ShopsRepository() = default;

    // Every shop the service lists, in its order. A refused call is a server failure with the
    // service's message; an answer that cannot be read, a network failure.
    virtual QCoro::Task<Either<Failure, QList<Shop>>> getShops() = 0;

    // The states of India: JSON objects with at least "id" and "name". A failed request is a
    // server failure with the service's message; an answer without a list gives an empty list;
    // an answer that cannot be read, a network failure. countryId is accepted and ignored (the
    // service is asked for India).
    virtual QCoro::Task<Either<Failure, QJsonArray>>
    getStates(std::optional<int> countryId = {}) = 0;
    // The cities of a state, read like getStates.
    virtual QCoro::Task<Either<Failure, QJsonArray>> getCities(int stateId) = 0;
};
