// The POST /orders body: members in the documented order, GST in whole rupees, optional customer.
#include "features/pos/data/models/place_order_request.h"

#include <gtest/gtest.h>

namespace {

// The line's id gets a prefix so that it differs from the product's; the body must carry the
// latter.
CartItem line(const QString &id, double price, double quantity, double gstRate)
{
    return CartItem{.id = "ci-" + id,
                    .product = Product{.id = id, .price = price, .gstRate = gstRate},
                    .quantity = quantity};
}

// Given in UTC, so the expected text does not depend on the machine's time zone. The 42
// milliseconds check the padding to 042.
const QDateTime orderTime(QDate(2026, 12, 14), QTime(10, 5, 9, 42), Qt::UTC);

TEST(PlaceOrderRequest, WritesEveryMemberInOrder)
{
    // The GST is 4.95, sent as 5. The bill total goes out as given, with neither discount nor
    // round-off taken from it again.
    const PosCheckoutRequest request{
        .customer = PosCustomer{.id = "c-9", .name = "Asha"},
        .isDelivery = true,
        .items = {line("p-1", 99, 1, 5), line("p-2", 45.5, 0.25, 0)},
        .paymentMethod = PaymentMethod::Upi,
        .amountReceived = 100,
        .discountAmount = 1.5,
        .roundOffAmount = -0.4,
        .billTotal = 115.33,
    };
    // Compared as bytes, so the order and spelling of the members are fixed too. The amount is the
    // price of one unit: 45.5 stays 45.5 for a quantity of 0.25.
    EXPECT_EQ(PlaceOrderRequest::body(request, 12, orderTime).toJson(),
              QByteArray(R"({"product":[{"id":"p-1","amount":99,"quantity":1},)"
                         R"({"id":"p-2","amount":45.5,"quantity":0.25}],"customerId":"c-9",)"
                         R"("orderAmount":115.33,"gstAmount":5,"shopId":12,"takeAway":false,)"
                         R"("paymentType":"upi","recievedAmount":100,"discountAmount":1.5,)"
                         R"("roundoffAmount":-0.4,"orderTime":"2026-12-14T10:05:09.042Z",)"
                         R"("orderType":"DELIVERY"})"));
}

TEST(PlaceOrderRequest, LeavesOutAMissingCustomerAndSellsOverTheCounter)
{
    // A customer with an empty id counts as none, even with a name.
    for (const std::optional<PosCustomer> &customer :
         {std::optional<PosCustomer>(), std::optional(PosCustomer{.id = "", .name = "Walk-in"})}) {
        const QByteArray json =
            PlaceOrderRequest::body({.customer = customer, .items = {line("p", 10, 1, 18)}}, 3,
                                    orderTime)
                .toJson();
        EXPECT_FALSE(json.contains("customerId")) << json.constData();
        EXPECT_TRUE(json.contains(R"("takeAway":true)"));
        EXPECT_TRUE(json.contains(R"("orderType":"DINE_IN")"));
        // The request names no payment method, so cash is the default.
        EXPECT_TRUE(json.contains(R"("paymentType":"cash")"));
    }
}

TEST(PlaceOrderRequest, RoundsGstToWholeRupeesHalvesUp)
{
    EXPECT_DOUBLE_EQ(PlaceOrderRequest::gstInWholeRupees({line("a", 99, 1, 5)}), 5);  // 4.95
    EXPECT_DOUBLE_EQ(PlaceOrderRequest::gstInWholeRupees({line("a", 10, 1, 18)}), 2); // 1.80
    // An exact half goes up; rounding to the even number would give 2.
    EXPECT_DOUBLE_EQ(PlaceOrderRequest::gstInWholeRupees({line("a", 50, 1, 5)}), 3);  // 2.50
    EXPECT_DOUBLE_EQ(PlaceOrderRequest::gstInWholeRupees({line("a", 10, 2, 12)}), 2); // 2.40
}

} // namespace
