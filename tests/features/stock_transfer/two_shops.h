/*
 * Answers the shop list at once with two fixed shops, so a form can load its choices without a
 * server. The other calls come back as failures rather than made-up data, so a test that starts to
 * depend on one of them sees an error.
 */
#pragma once

#include "features/shops/domain/repositories/shops_repository.h"

#include <QJsonArray>

// The owner's two shops, Kirana (1) and Baner (2), for the new transfer's form; nothing else is
// scripted.
class TwoShops : public ShopsRepository
{
public:
    QCoro::Task<Either<Failure, QList<Shop>>> getShops() override
    {
        co_return Either<Failure, QList<Shop>>::right(
            {{.id = QStringLiteral("1"), .name = QStringLiteral("Kirana")},
             {.id = QStringLiteral("2"), .name = QStringLiteral("Baner")}});
    }
    QCoro::Task<Either<Failure, Shop>> getShopDetails(QString) override
    {
        co_return refused<Shop>();
    }
    QCoro::Task<Either<Failure, Shop>> createShop(Shop) override { co_return refused<Shop>(); }
    QCoro::Task<Either<Failure, bool>> updateShop(Shop) override { co_return refused<bool>(); }
    QCoro::Task<Either<Failure, bool>> deleteShop(QString) override { co_return refused<bool>(); }
    QCoro::Task<Either<Failure, QJsonArray>> getStates(std::optional<int>) override
    {
        co_return refused<QJsonArray>();
    }
    QCoro::Task<Either<Failure, QJsonArray>> getCities(int) override
    {
        co_return refused<QJsonArray>();
    }

private:
    // The type cannot be deduced from an argument, so each caller names the one its own result
    // needs. The shared text makes an unexpected call easy to recognise in a failed test.
    template <typename T> static Either<Failure, T> refused()
    {
        return Either<Failure, T>::left(Failure::server(QStringLiteral("not scripted")));
    }
};
