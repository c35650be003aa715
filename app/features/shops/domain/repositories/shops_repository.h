#pragma once

#include "core/network/failures.h"
#include "core/services/geo/geo_directory.h"
#include "features/shops/domain/entities/shop.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>

// The shops of the signed-in owner, and the lists of places that forms offer.
class ShopsRepository : public GeoDirectory
{
public:
    virtual ~ShopsRepository() = default;

    // Every shop the service lists, in its order. A refused call is a server failure with the
    // service's message; an answer that cannot be read, a network failure.
    virtual QCoro::Task<Either<Failure, QList<Shop>>> getShops() = 0;
    // One shop by id.
    virtual QCoro::Task<Either<Failure, Shop>> getShopDetails(QString id) = 0;
    // Creates the shop (its id is ignored); the shop as the service stored it.
    virtual QCoro::Task<Either<Failure, Shop>> createShop(Shop shop) = 0;
    // Sends every field of the shop, each as held, to the shop of its id.
    virtual QCoro::Task<Either<Failure, bool>> updateShop(Shop shop) = 0;
    virtual QCoro::Task<Either<Failure, bool>> deleteShop(QString id) = 0;
};
