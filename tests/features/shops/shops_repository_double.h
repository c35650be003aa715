/*
 * Answers the shop calls without a network, so a test can choose the list beforehand and inspect
 * the writes afterwards. No method waits for anything, so an answer cannot be held back. A delete
 * changes the list that later reads see, while a create or an update is only recorded.
 */
#pragma once

#include "features/shops/domain/repositories/shops_repository.h"

#include <QJsonArray>
#include <QList>
#include <QStringList>

// A shops repository that answers from memory: `listed` for the list, empty place lists, and
// writes that succeed and are recorded. Tests override what they script.
class ShopsRepositoryDouble : public ShopsRepository
{
public:
    QList<Shop> listed;
    QList<Shop> created;
    QList<Shop> updated;
    QStringList deleted;

    QCoro::Task<Either<Failure, QList<Shop>>> getShops() override
    {
        co_return Either<Failure, QList<Shop>>::right(listed);
    }
    QCoro::Task<Either<Failure, Shop>> getShopDetails(QString id) override
    {
        for (const Shop &shop : listed) {
            if (shop.id == id)
                co_return Either<Failure, Shop>::right(shop);
        }
        co_return Either<Failure, Shop>::left(Failure::server(QStringLiteral("Shop not found")));
    }
    QCoro::Task<Either<Failure, Shop>> createShop(Shop shop) override
    {
        // Recorded before the id is set, so created holds the shop as the caller passed it. The
        // answer's ids count up from 101: one recorded shop gives 1 + 100.
        created.append(shop);
        shop.id = QString::number(created.size() + 100);
        co_return Either<Failure, Shop>::right(shop);
    }
    QCoro::Task<Either<Failure, bool>> updateShop(Shop shop) override
    {
        updated.append(shop);
        co_return Either<Failure, bool>::right(true);
    }
    QCoro::Task<Either<Failure, bool>> deleteShop(QString id) override
    {
        // An id that matches no listed shop is still recorded and still succeeds.
        deleted.append(id);
        listed.removeIf([&](const Shop &shop) { return shop.id == id; });
        co_return Either<Failure, bool>::right(true);
    }
    QCoro::Task<Either<Failure, QJsonArray>> getStates(std::optional<int>) override
    {
        co_return Either<Failure, QJsonArray>::right({});
    }
    QCoro::Task<Either<Failure, QJsonArray>> getCities(int) override
    {
        co_return Either<Failure, QJsonArray>::right({});
    }
};
