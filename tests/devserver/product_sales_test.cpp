// A product's sales figures (totalSold, revenueGenerated, lastSoldDate) move with every sale,
// return and cancel, as the product pages and the catalogue read them.
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace DemoUsers;

namespace {

struct Sold
{
    qint64 units = 0;
    double revenue = 0;
    QString lastAt; // empty: never sold
};

class ProductSalesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fixture.started()); }

    // A cash sale of basmati (product 2, ₹145 a pack) and loose rice (product 1, ₹62 a kg);
    // its id and when it was booked.
    std::pair<QString, QString> sell(int packs, double kilograms)
    {
        const ProbeReply booked = caller.call(
            seller, "POST", "orders",
            QJsonObject{
                {"product",
                 QJsonArray{QJsonObject{{"id", 2}, {"amount", 145}, {"quantity", packs}},
                            QJsonObject{{"id", 1}, {"amount", 62}, {"quantity", kilograms}}}},
                {"paymentType", "cash"},
                {"recievedAmount", 2000},
                {"orderType", "DINE_IN"}});
        EXPECT_EQ(booked.status, 201) << booked.body.toStdString();
        const QString id =
            booked.json().value(u"data").toObject().value(u"id").toVariant().toString();
        return {id, caller.call(owner, "GET", QStringLiteral("orders/") + id)
                        .json()
                        .value(u"data")
                        .toObject()
                        .value(u"createdAt")
                        .toString()};
    }

    void expectSold(int productId, const Sold &expected)
    {
        SCOPED_TRACE(productId);
        const QJsonObject product =
            caller.call(owner, "GET", QStringLiteral("products/%1").arg(productId))
                .json()
                .value(u"data")
                .toObject();
        EXPECT_EQ(product.value(u"totalSold").toInteger(-1), expected.units);
        EXPECT_DOUBLE_EQ(product.value(u"revenueGenerated").toDouble(), expected.revenue);
        EXPECT_EQ(product.value(u"lastSoldDate").toString(), expected.lastAt);
    }

    DevServerFixture fixture;
    StandInCaller caller{fixture.baseUrl()};
};

} // namespace

TEST_F(ProductSalesTest, SalesReturnsAndCancelsMoveWhatAProductHasSold)
{
    const auto [first, firstAt] = sell(3, 1.5);
    const auto [second, secondAt] = sell(2, 1.25);
    expectSold(2, {5, 725, secondAt});
    // Loose goods count whole kilograms: 2.75 kg sold reads 3.
    expectSold(1, {3, 170.5, secondAt});

    ASSERT_EQ(
        caller.call(owner, "POST", QStringLiteral("orders/%1/returns").arg(second), QJsonObject())
            .status,
        200);
    expectSold(2, {3, 435, firstAt});
    expectSold(1, {2, 93, firstAt});

    ASSERT_EQ(caller
                  .call(owner, "PATCH", QStringLiteral("orders/%1/status").arg(first),
                        QJsonObject{{"status", "cancel"}})
                  .status,
              200);
    expectSold(2, {0, 0, {}});
    expectSold(1, {0, 0, {}});
}
