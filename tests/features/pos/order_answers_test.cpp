// Reading the service's answers for checkout: the placed order and the customer rows.
#include "core/utils/json_reader.h"
#include "features/pos/data/models/place_order_response.h"
#include "features/pos/data/models/pos_customer_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse, or whose top level is not an object, comes back as an empty object,
// because QJsonDocument::object() answers so. A typo in a test's JSON therefore shows up as an
// answer without members, not as a parse error.
QJsonObject jsonOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The request the answers fall back on. Its three figures differ from each other and from 0, so an
// expected 250.4, -0.4 or 3 shows which sent value was taken and that it was not a default.
const PosCheckoutRequest sentCash{.paymentMethod = PaymentMethod::Cash,
                                  .discountAmount = 3,
                                  .roundOffAmount = -0.4,
                                  .billTotal = 250.4};

} // namespace

TEST(PlaceOrderResponse, ResultsTakeTheAnswersTotalsOrWhatWasSent)
{
    // An empty invoiceNumber counts as missing, so the id 42 stands in for it as text.
    const auto bare = PlaceOrderResponse::read(
        jsonOf(R"({"success": true, "data": {"id": 42, "invoiceNumber": ""}})"), sentCash);
    ASSERT_TRUE(bare.isRight());
    EXPECT_EQ(bare.rightValue().invoiceNumber, QStringLiteral("42"));
    EXPECT_EQ(bare.rightValue().grandTotal, 0); // absent reads "0", not what was sent
    EXPECT_EQ(bare.rightValue().roundOffAmount, 0);

    // Each figure is present but wrong in its own way. The grand total, round-off and discount
    // have a counterpart in the request and take it; the subtotal has none here and becomes 0. The
    // tax shows that a number written as text is still read: "12.5" gives 12.5.
    const auto unreadable = PlaceOrderResponse::read(
        jsonOf(R"({"success": true, "data": {"invoiceNumber": "INV-9", "grandTotal": "n/a",
                     "subtotal": "x", "taxTotal": "12.5", "roundoffAmount": [],
                     "discountAmount": "abc", "paymentStatus": "partial"}})"),
        sentCash);
    ASSERT_TRUE(unreadable.isRight());
    const PosCheckoutResult &result = unreadable.rightValue();
    EXPECT_EQ(result.invoiceNumber, QStringLiteral("INV-9"));
    EXPECT_DOUBLE_EQ(result.grandTotal, 250.4);
    EXPECT_EQ(result.subtotal, 0);
    EXPECT_DOUBLE_EQ(result.taxTotal, 12.5);
    EXPECT_DOUBLE_EQ(result.roundOffAmount, -0.4);
    EXPECT_DOUBLE_EQ(result.discountAmount, 3);
    // The status is in small letters here and in capitals further down, and this one alone marks
    // the payment as partial: the request was paid in cash.
    EXPECT_TRUE(result.isPartialPayment);

    // A credit sale counts as a partial payment even when the answer says PAID, so the request's
    // method outweighs the status. The delivery flag is taken from the request too, as the answer
    // says nothing about it.
    PosCheckoutRequest credit = sentCash;
    credit.paymentMethod = PaymentMethod::Credit;
    credit.isDelivery = true;
    const auto onCredit = PlaceOrderResponse::read(
        jsonOf(R"({"success": true, "data": {"paymentStatus": "PAID"}})"), credit);
    EXPECT_TRUE(onCredit.rightValue().isPartialPayment);
    EXPECT_TRUE(onCredit.rightValue().isDelivery);
}

// Totals beyond the service's bounds read as unreadable ones do; an invoice number longer than
// 200 characters as an absent one: a megabyte of it would hold up the sale screen.
TEST(PlaceOrderResponse, TotalsAndTheInvoiceNumberBeyondTheServicesBounds)
{
    // These are valid JSON numbers that a double holds, so only a check of their size can turn
    // them away. The tax of 1e13 is far from a double's limit and shows that the bound is much
    // lower than that. The id is there for the invoice number to fall back on.
    QJsonObject data = jsonOf(R"({"id": 42, "grandTotal": 1e308, "subtotal": "-1e308",
                                  "taxTotal": 1e13, "roundoffAmount": -1e308,
                                  "discountAmount": 1e300})");
    data["invoiceNumber"] = QString(1'000'000, u'9');
    const auto answer =
        PlaceOrderResponse::read(QJsonObject{{"success", true}, {"data", data}}, sentCash);
    ASSERT_TRUE(answer.isRight());
    const PosCheckoutResult &result = answer.rightValue();
    EXPECT_EQ(result.invoiceNumber, QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(result.grandTotal, 250.4);
    EXPECT_EQ(result.subtotal, 0);
    EXPECT_EQ(result.taxTotal, 0);
    EXPECT_DOUBLE_EQ(result.roundOffAmount, -0.4);
    EXPECT_DOUBLE_EQ(result.discountAmount, 3);

    // Exactly 200 characters is still accepted, which pins the limit as inclusive.
    data["invoiceNumber"] = QString(200, u'9');
    EXPECT_EQ(PlaceOrderResponse::read(QJsonObject{{"success", true}, {"data", data}}, sentCash)
                  .rightValue()
                  .invoiceNumber.size(),
              200);
}

TEST(PlaceOrderResponse, RefusalsAndMistypedMembers)
{
    // A refusal keeps the service's own message; an empty one gives way to a fixed text, so the
    // failure never reaches the seller without words.
    const struct
    {
        const char *body;
        const char *message;
    } refusals[] = {
        {R"({"success": false, "message": ""})", "Failed to place order"},
        {R"({"success": false, "message": "Shop closed"})", "Shop closed"},
    };
    for (const auto &c : refusals) {
        const auto read = PlaceOrderResponse::read(jsonOf(c.body), sentCash);
        ASSERT_TRUE(read.isLeft()) << c.body;
        // A refusal is a server failure, unlike the network failure expected below for a body with
        // no success member. Callers can tell a sale that was turned down from one whose outcome
        // is unknown.
        EXPECT_TRUE(read.leftValue().isServerFailure());
        EXPECT_EQ(read.leftValue().message, QString::fromUtf8(c.message)) << c.body;
    }
    // Not the service's answer: it may have been booked.
    const auto foreign =
        PlaceOrderResponse::read(jsonOf(R"({"message": "Bad gateway"})"), sentCash);
    ASSERT_TRUE(foreign.isLeft());
    EXPECT_TRUE(foreign.leftValue().isNetworkFailure());
    // Accepted without the order's data: booked, with what was sent as its figures.
    const auto accepted = PlaceOrderResponse::read(jsonOf(R"({"success": true})"), sentCash);
    ASSERT_TRUE(accepted.isRight());
    // This flag is what sets a booked order with borrowed figures apart from one whose figures
    // came from the service.
    EXPECT_TRUE(accepted.rightValue().answerUnreadable);
    EXPECT_DOUBLE_EQ(accepted.rightValue().grandTotal, 250.4);
    // A member of the wrong type throws instead of returning a left value. The line is fine:
    // absent data is accepted above, but data that is a list throws; a total may be text, but an
    // id of "7" may not.
    for (const char *mistyped : {R"({"success": "yes"})", R"({"success": true, "data": []})",
                                 R"({"success": true, "data": {"id": "7"}})",
                                 R"({"success": true, "data": {"paymentStatus": 1}})"})
        EXPECT_THROW(PlaceOrderResponse::read(jsonOf(mistyped), sentCash), JsonTypeError)
            << mistyped;
}

TEST(PosCustomerModel, DueAndAdvanceFollowTheCreditAccount)
{
    // A credit account's balance is signed: -250 is a due of 250, and "120" is an advance of 120.
    // Once the account is an object it decides alone, so with the balance "lots" the dueAmount of
    // 9 is ignored. Only without an account, or with null, do dueAmount and walletBalance count,
    // and then a due of -5 keeps its sign.
    const struct
    {
        const char *row;
        double due;
        double wallet;
        // An opaque colour such as 0xFF6366F1 is 4284704497, more than a signed 32-bit int holds,
        // so the type has to be unsigned. 0xFF64748B is the colour used when none can be read.
        quint32 colour;
    } cases[] = {
        {R"({"creditAccount": {"balance": -250}})", 250, 0, 0xFF64748B},
        {R"({"creditAccount": {"balance": "120"}})", 0, 120, 0xFF64748B},
        {R"({"creditAccount": {"balance": "lots"}, "dueAmount": 9})", 0, 0, 0xFF64748B},
        {R"({"dueAmount": "75.5", "walletBalance": 3})", 75.5, 3, 0xFF64748B},
        {R"({"creditAccount": null, "dueAmount": -5})", -5, 0, 0xFF64748B},
        {R"({"avatarColorValue": "red"})", 0, 0, 0xFF64748B},
        {R"({"avatarColorValue": "4284704497"})", 0, 0, 0xFF6366F1},
        // A balance beyond what a sale holds reads as none: no "Due ₹inf", no due of crores.
        {R"({"creditAccount": {"balance": -1e308}})", 0, 0, 0xFF64748B},
        {R"({"creditAccount": {"balance": 1e308}})", 0, 0, 0xFF64748B},
        {R"({"creditAccount": {"balance": -2e12}})", 0, 0, 0xFF64748B},
        {R"({"dueAmount": 2e12, "walletBalance": "1e308"})", 0, 0, 0xFF64748B},
    };
    for (const auto &c : cases) {
        const PosCustomer customer = PosCustomerModel::fromJson(jsonOf(c.row));
        EXPECT_DOUBLE_EQ(customer.dueAmount, c.due) << c.row;
        EXPECT_DOUBLE_EQ(customer.walletBalance, c.wallet) << c.row;
        EXPECT_EQ(customer.avatarColorValue, c.colour) << c.row;
    }
    // Customer rows are more lenient than the placed order: a numeric id or phone is turned into
    // text.
    const PosCustomer named =
        PosCustomerModel::fromJson(jsonOf(R"({"id": 7, "name": "Asha", "phone": 98})"));
    EXPECT_EQ(named.id, QStringLiteral("7"));
    EXPECT_EQ(named.phone, QStringLiteral("98"));
    // A missing phone stays without a value, which differs from an empty text.
    EXPECT_FALSE(PosCustomerModel::fromJson(jsonOf(R"({"name": "B"})")).phone.has_value());
}

TEST(PosCustomerModel, ListsComeAsDataOrABareListAndStopAtTheLimit)
{
    // Null data is an empty list, whereas the object in its place further down throws.
    EXPECT_TRUE(PosCustomerModel::listFromBody(jsonOf(R"({"data": null})"), 100).isEmpty());
    EXPECT_EQ(PosCustomerModel::listFromBody(
                  QJsonDocument::fromJson(R"([{"id": 1}, {"id": 2}])").array(), 100)
                  .size(),
              2);
    QJsonArray many;
    // 130 rows against a limit of 100: the surplus is dropped without an error.
    for (int i = 0; i < 130; ++i)
        many.append(QJsonObject{{"id", i}});
    EXPECT_EQ(PosCustomerModel::listFromBody(QJsonObject{{"data", many}}, 100).size(), 100);
    EXPECT_THROW(PosCustomerModel::listFromBody(jsonOf(R"({"data": {}})"), 100), JsonTypeError);
    // One row that is not an object fails the whole list; it is not skipped.
    EXPECT_THROW(PosCustomerModel::listFromBody(jsonOf(R"({"data": [1]})"), 100), JsonTypeError);
}
