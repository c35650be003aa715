#pragma once

#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/network/short_post_timeout.h"
#include "features/purchases/data/datasources/purchases_remote_data_source.h"
#include "features/purchases/data/repositories/purchases_repository_impl.h"
#include "platform/testing/settled_task.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// The repository against the in-process stand-in, signed in as the owner of shops 1 and 2 with
// shop 1 active.
class PurchasesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        repository = std::make_shared<PurchasesRepositoryImpl>(
            std::make_shared<PurchasesRemoteDataSource>(env->api()), env->session());
    }

    DemoStore &store() { return env->server().store(); }
    DevServer &server() { return env->server().server(); }

    double stockOf(const QString &productId)
    {
        return store()
            .get(QStringLiteral("products"), productId)
            ->value(u"currentStock")
            .toDouble();
    }
    qsizetype ordersOfShop(const QString &shopId)
    {
        qsizetype count = 0;
        for (const QJsonValue &order : store().list(QStringLiteral("purchaseOrders")))
            count += DemoStore::idText(order.toObject().value(u"shopId")) == shopId;
        return count;
    }
    // The newest order of shop 1, read through the repository.
    PurchaseOrder newestOrder()
    {
        const auto page =
            settled(repository->getPurchaseOrders(std::nullopt, PurchaseOrderStatus::all));
        EXPECT_TRUE(page.isRight());
        return page.isRight() && !page.rightValue().data.isEmpty() ? page.rightValue().data.first()
                                                                   : PurchaseOrder();
    }
    // The paths of an order's details and of its receipts.
    static QString detailsPath(const PurchaseOrder &order)
    {
        return QStringLiteral("/purchase-orders/") + order.id;
    }
    static QString receivePath(const PurchaseOrder &order)
    {
        return detailsPath(order) + QStringLiteral("/receive");
    }
    // An order of 10 "Basmati Rice 1 kg" (counted) at 95 and 2.5 kg of loose rice at 52 from
    // supplier 1, with its own sync id.
    AddPurchaseOrderParams riceOrder(const QString &syncId) const
    {
        return {.supplierId = 1,
                .expectedAt = QDateTime(QDate(2025, 3, 10), QTime(0, 0)),
                .notes = QStringLiteral("Morning delivery"),
                .syncId = syncId,
                .items = {{.productId = 2, .quantity = 10, .unitCost = 95},
                          {.productId = 1, .quantity = 2.5, .unitCost = 52}}};
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<PurchasesRepositoryImpl> repository;
};
