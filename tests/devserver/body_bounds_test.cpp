// The stand-in reads every number and text of a body by one set of rules: numbers are JSON
// numbers (not text read as 0), finite and within the client's bounds, whole for piece goods;
// texts are bounded; a bill's discount stays within the bill; a balance never rounds to null.
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "orders/order_ledger.h"
#include "portal/portal_customer.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <optional>

using namespace DemoUsers;

namespace {

// Runs a server for each test and sends it requests as a chosen user. The tests share one pattern:
// read the store, send a table of cases, then read the store again to see what the requests did.
class BodyBoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to use
        // the caller before it has been created.
        ASSERT_TRUE(fixture.started());
        calls.emplace(fixture.baseUrl());
        // The demo customer's past orders stay out of the books this test compares.
        ASSERT_TRUE(fixture.store().insert(
            PortalCustomer::homes, {{"id", "5"}, {"latitude", 18.5155}, {"longitude", 73.8507}}));
    }

    ProbeReply call(const QString &userId, const QByteArray &method, const QString &path,
                    const QByteArray &body)
    {
        return calls->call(userId, method, path, body);
    }

    // What the refused requests might have changed.
    QJsonObject books()
    {
        // Takes a snapshot with one entry per collection, keyed by name. A collection missing from
        // this list can change unnoticed, so a case for a route that writes elsewhere needs its
        // collection added here.
        QJsonObject collections;
        for (const QString &name :
             {OrderLedger::collection, CustomerBook::collection, CreditLedger::collection,
              QStringLiteral("products"), QStringLiteral("categories"), QStringLiteral("shops"),
              QStringLiteral("users"), QStringLiteral("suppliers"),
              QStringLiteral("purchaseOrders"), QStringLiteral("stockTransfers"),
              QStringLiteral("shop_settings")})
            collections.insert(name, fixture.store().list(name));
        return collections;
    }

    DevServerFixture fixture;
    // Empty until SetUp has seen the server start. call() dereferences it without a check, so it
    // can be used only after that.
    std::optional<StandInCaller> calls;
};

// One request and the answer expected of it. The tables fill the members by position, so a new
// member belongs at the end, and those left out at the end of a row stay empty. What an empty
// refusedField means depends on the test: the first one then checks the status alone, while the
// tests on product fields and on wording look the field up in every case.
struct Case
{
    const char *what;
    QString userId;
    QByteArray method;
    QString path;
    QByteArray body;
    QString refusedField; // the member the refusal names, when the answer has field errors
    QString saying;       // a part of that member's message, when it matters
};

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Far above the 200 characters that the test of accepted values sends as a category name.
QByteArray longName()
{
    return QByteArray(200'001, 'a');
}

// A checkout of `lines` lines of one rupee-priced loose product.
QByteArray portalCheckout(int lines, double quantity, int productId = 1, double price = 62)
{
    // Repeats the same product on each line. With the defaults, product 1 is sold loose and may
    // have a fractional quantity; callers pass product 2 with its own price to ask for half of
    // something sold by the piece.
    QJsonArray items;
    for (int i = 0; i < lines; ++i)
        items.append(
            QJsonObject{{"productId", productId}, {"quantity", quantity}, {"unitPrice", price}});
    return compact({{"shopId", 1},
                    {"paymentType", "cod"},
                    {"items", items},
                    {"deliveryAddress", "12 Narayan Peth, Pune"}});
}

// Builds a counter sale of a single line for customer 2. Entries in `extra` are inserted last and
// replace a default of the same name, so a case can change the payment type as well as add an
// amount. The spelling recievedAmount is the key the route answers to, since its refusals name the
// field that way, so it has to stay as it is.
QByteArray saleOf(const QJsonObject &line, const QJsonObject &extra = {})
{
    QJsonObject body{{"product", QJsonArray{line}},
                     {"customerId", 2},
                     {"paymentType", "cash"},
                     {"orderType", "DINE_IN"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        body.insert(it.key(), it.value());
    return compact(body);
}

} // namespace

TEST_F(BodyBoundsTest, FiguresAndTextsOutsideTheClientsBoundsAreRefusedByEveryRoute)
{
    // Built once and pasted into the raw JSON below. It holds nothing but the letter a, so it
    // needs no escaping.
    const QByteArray name = longName();
    // Apart from the value under test, a row should be a request the route would accept, or the
    // 422 could come from something else. The discount row, for instance, sells one item at 28 and
    // takes off 500, with nothing paid. The rice row sends only a new unit: the 85.5 already in
    // stock is no whole number of pieces, so the refusal names currentStock, a field the request
    // never mentions.
    const QList<Case> cases{
        // Numbers sent as text are refused, not read as 0.
        {"a price sent as text", owner, "POST", "orders?shopId=1",
         saleOf({{"id", 2}, {"amount", "138.1"}, {"quantity", 1}}), "product[0].amount"},
        {"a payment sent as text", owner, "POST", "orders?shopId=1",
         saleOf({{"id", 2}, {"amount", 138.1}, {"quantity", 1}}, {{"recievedAmount", "200"}}),
         "recievedAmount"},
        {"a discount larger than the bill", owner, "POST", "orders?shopId=1",
         saleOf({{"id", 17}, {"amount", 28}, {"quantity", 1}},
                {{"recievedAmount", 0}, {"discountAmount", 500}}),
         "discountAmount"},
        {"half a piece at the counter", owner, "POST", "orders?shopId=1",
         saleOf({{"id", 2}, {"amount", 138.1}, {"quantity", 0.5}}, {{"recievedAmount", 100}}),
         "product[0].quantity"},
        {"a price beyond one crore", owner, "POST", "orders?shopId=1",
         saleOf({{"id", 3}, {"amount", 1e300}, {"quantity", 1}}, {{"recievedAmount", 1e300}}),
         "product[0].amount"},
        // Whole units for piece goods in transfers and the portal.
        {"half a piece transferred", owner, "POST", "stock-transfers",
         R"({"fromShopId": 1, "toShopId": 2, "items": [{"productId": 2, "requestedQty": 0.5}]})",
         ""},
        {"half a piece of stock on a product", owner, "PATCH", "products/2?shopId=1",
         R"({"currentStock": 40.5})", "currentStock", "whole"},
        {"a new product of pieces with 2.5 in stock", owner, "POST", "products?shopId=1",
         R"({"name": "Kothrud Poha", "unit": "PIECE", "initialStock": 2.5})", "initialStock",
         "whole"},
        {"85.5 kg of rice turned into pieces", owner, "PATCH", "products/1?shopId=1",
         R"({"unit": "PIECE"})", "currentStock", "whole"},
        {"half a piece from the portal", portalCustomer, "POST", "customer-portal/checkout",
         portalCheckout(1, 0.5, 2, 138.1), "items"},
        {"a checkout of 501 lines", portalCustomer, "POST", "customer-portal/checkout",
         portalCheckout(501, 0.1), "items"},
        // Ledger amounts that rounding would carry to null.
        {"a ledger amount of 1.7e308", owner, "POST",
         "customers/3/credit-account/transaction?shopId=1",
         R"({"type": "DEBIT", "amount": 1.7e308})", "amount"},
        {"an opening balance of -1.7e308", owner, "POST", "customers?shopId=1",
         R"({"name": "Meera Nair", "phone": "9876500011", "openingBalance": -1.7e308})",
         "openingBalance"},
        {"a purchase of 1e300 kg", owner, "POST", "purchase-orders?shopId=1",
         R"({"syncId": "po-1", "supplierId": 1, "items": [{"productId": 1, "quantity": 1e300,
             "unitCost": 50}]})",
         "items"},
        {"a GST rate of 1e19", owner, "PATCH", "products/1?shopId=1", R"({"gstRate": 1e19})",
         "gstRate"},
        {"a GST rate of 101 %", owner, "PATCH", "products/1?shopId=1", R"({"gstRate": 101})",
         "gstRate"},
        {"a latitude of 1e308", owner, "PATCH", "shops/1", R"({"latitude": 1e308})", "latitude"},
        {"receipt copies of 1e308", owner, "POST", "shops/1/settings", R"({"printCopies": 1e308})",
         "printCopies"},
        {"receipt copies as text", owner, "POST", "shops/1/settings", R"({"printCopies": "2"})",
         "printCopies"},
        {"a receipt switch as text", owner, "POST", "shops/1/settings", R"({"showGst": "yes"})",
         "showGst"},
        // A city or state id beyond a 64-bit integer is refused before it is converted.
        {"a supplier's city id of 1e308", owner, "POST", "suppliers?shopId=1",
         R"({"name": "Shree Traders", "cityId": 1e308})", "cityId", "between"},
        {"a supplier's state id of 1e308", owner, "POST", "suppliers?shopId=1",
         R"({"name": "Shree Traders", "stateId": 1e308})", "stateId", "between"},
        // Names of 200,001 characters, on each route that stores one.
        {"a customer's name", owner, "POST", "customers?shopId=1",
         R"({"phone": "9876500012", "name": ")" + name + R"("})", "name"},
        {"a supplier's name", owner, "POST", "suppliers?shopId=1", R"({"name": ")" + name + R"("})",
         "name"},
        {"a category's name", owner, "POST", "categories?shopId=1",
         R"({"name": ")" + name + R"("})", "name"},
        {"a product's name", owner, "PATCH", "products/1?shopId=1",
         R"({"name": ")" + name + R"("})", "name"},
        {"a shop's name", owner, "POST", "shops",
         R"({"address": "Baner Road", "name": ")" + name + R"("})", "name"},
        {"a seller's name", owner, "POST", "sellers/1",
         R"({"lastName": "Patil", "phone": "9876500013", "email": "new.seller@example.com",
             "password": "secret12", "firstName": ")" +
             name + R"("})",
         "firstName"},
    };
    // Read once before the first request, so the comparison at the end covers all the cases
    // together. It tells which collection changed but not which case did it.
    const QJsonObject storeBefore = books();
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.what);
        const ProbeReply reply = call(refused.userId, refused.method, refused.path, refused.body);
        EXPECT_EQ(reply.status, 422) << reply.body.left(300).toStdString();
        const QJsonObject errors = reply.json().value(u"errors").toObject();
        // The transfer of half a piece names no field, so for that row the status is the whole
        // check.
        if (!refused.refusedField.isEmpty()) {
            EXPECT_TRUE(errors.contains(refused.refusedField))
                << reply.body.left(300).toStdString();
        }
        // Tells apart two refusals of the same field. The product rows must say that the number
        // has to be whole, and the city and state ids that it has to lie between limits.
        if (!refused.saying.isEmpty()) {
            EXPECT_TRUE(errors.value(refused.refusedField).toString().contains(refused.saying))
                << reply.body.left(300).toStdString();
        }
    }
    const QJsonObject storeAfter = books();
    // Compares one collection at a time so that a failure can name it. Going through the keys of
    // the first snapshot is enough, because both are built from the same fixed list.
    for (auto it = storeBefore.begin(); it != storeBefore.end(); ++it)
        EXPECT_EQ(storeAfter.value(it.key()), it.value())
            << "a refused request changed the " << it.key().toStdString();
}

TEST_F(BodyBoundsTest, FiguresAtTheClientsBoundsAreTaken)
{
    // The stock of product 20 is then written straight to the store, past the checks of the
    // routes, because a PATCH with 11.5 pieces would be refused. It sets up the later row that
    // only renames the product.
    const QByteArray name(200, 'a');
    // A fractional stock kept from before goods in pieces had to be whole.
    ASSERT_TRUE(fixture.store().update(QStringLiteral("products"), "20", {{"currentStock", 11.5}}));
    // These rows sit on a limit or just inside it, as counterparts to the refusals above. A
    // discount of 28 on a bill of 28 is taken, and so is a price of exactly 10000000. A quarter
    // kilogram at 62 comes to 15.5, which the 20 received covers. The paneer row sends a name and
    // no stock, so the fraction already stored must not block it.
    const QList<Case> cases{
        {"two pieces at the counter", owner, "POST", "orders?shopId=1",
         saleOf({{"id", 2}, {"amount", 138.1}, {"quantity", 2}}, {{"recievedAmount", 300}}), ""},
        {"a quarter kilogram at the counter", owner, "POST", "orders?shopId=1",
         saleOf({{"id", 1}, {"amount", 62}, {"quantity", 0.25}}, {{"recievedAmount", 20}}), ""},
        {"a discount of the whole bill", owner, "POST", "orders?shopId=1",
         saleOf({{"id", 17}, {"amount", 28}, {"quantity", 1}},
                {{"recievedAmount", 0}, {"discountAmount", 28}}),
         ""},
        {"two pieces transferred", owner, "POST", "stock-transfers",
         R"({"fromShopId": 1, "toShopId": 2, "items": [{"productId": 2, "requestedQty": 2}]})", ""},
        {"half a kilogram from the portal", portalCustomer, "POST", "customer-portal/checkout",
         portalCheckout(1, 0.5), ""},
        {"a ledger amount of nine digits", owner, "POST",
         "customers/3/credit-account/transaction?shopId=1",
         R"({"type": "DEBIT", "amount": 999999999.99})", ""},
        {"a GST rate of 28 %", owner, "PATCH", "products/1?shopId=1", R"({"gstRate": 28})", ""},
        {"a price of one crore", owner, "PATCH", "products/1?shopId=1",
         R"({"basePrice": 10000000})", ""},
        {"a quarter kilogram of stock on loose rice", owner, "PATCH", "products/1?shopId=1",
         R"({"currentStock": 85.25})", ""},
        {"a new name for paneer still holding half a piece", owner, "PATCH",
         "products/20?shopId=1", R"({"name": "Malai Paneer 200 g"})", ""},
        {"five receipt copies", owner, "POST", "shops/1/settings", R"({"printCopies": 5})", ""},
        {"the shop's place", owner, "PATCH", "shops/1",
         R"({"latitude": -18.52, "longitude": 179.9})", ""},
        {"a name of 200 characters", owner, "POST", "categories?shopId=1",
         R"({"name": ")" + name + R"("})", ""},
    };
    // The rows run in order on one store and their effects add up: product 1 gets a GST rate, then
    // a price, then a new stock. A row added here has to be valid after those before it.
    for (const Case &taken : cases) {
        SCOPED_TRACE(taken.what);
        const ProbeReply reply = call(taken.userId, taken.method, taken.path, taken.body);
        // Both codes count as success, as some of these routes create a record and others change
        // one.
        EXPECT_TRUE(reply.status == 200 || reply.status == 201)
            << reply.status << " " << reply.body.left(300).toStdString();
    }
    // The nine-digit payment is on the customer's balance, never null.
    const QJsonObject customer = *CustomerBook::find(fixture.store(), "1", "3");
    // Checked before the amount because JSON has no way to write an infinite number, and Qt turns
    // one into null, which would then read as 0.
    EXPECT_TRUE(customer.value(u"creditAccount").toObject().value(u"balance").isDouble());
    // Customer 3 starts at -450 and a DEBIT is added to the balance, so the result is
    // 999999549.99. The expectation depends on the demo data and on no other row touching this
    // customer's account.
    EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(customer), -450 + 999999999.99);
}

TEST_F(BodyBoundsTest, AProductFieldOfTheWrongKindIsRefusedByItsNameAndChangesNothing)
{
    // Gives product 2 two pictures, so a refused list that still cleared or shortened them would
    // show up below.
    const QJsonArray images{"/uploads/front.png", "/uploads/back.png"};
    ASSERT_TRUE(fixture.store().update(QStringLiteral("products"), "2",
                                       {{"images", images}, {"imageUrl", images.first()}}));
    // keepImageUrls is a text that itself contains JSON, and its three rows fail at successive
    // stages: the text does not parse, it parses to an object instead of a list, and it is a list
    // of numbers instead of addresses. The other rows send a flag, an object or a list where a
    // figure or an id belongs, none of which may be read as 0 or 1.
    const QList<Case> cases{
        {"a price that is a flag", owner, "POST", "products?shopId=1",
         R"({"name": "Kothrud Poha", "basePrice": true})", "basePrice"},
        {"a price that is an object", owner, "POST", "products?shopId=1",
         R"({"name": "Kothrud Poha", "basePrice": {}})", "basePrice"},
        {"a price that is a list", owner, "POST", "products?shopId=1",
         R"({"name": "Kothrud Poha", "basePrice": [5]})", "basePrice"},
        {"a GST rate that is a flag", owner, "POST", "products?shopId=1",
         R"({"name": "Kothrud Poha", "gstRate": true})", "gstRate"},
        {"a GST rate that is a list", owner, "PATCH", "products/2?shopId=1", R"({"gstRate": [5]})",
         "gstRate"},
        {"a stock that is an object", owner, "PATCH", "products/2?shopId=1",
         R"({"currentStock": {}})", "currentStock"},
        {"a category that is a flag", owner, "PATCH", "products/2?shopId=1",
         R"({"categoryId": true})", "categoryId"},
        {"kept images that are no JSON", owner, "PATCH", "products/2?shopId=1",
         R"({"keepImageUrls": "[not json"})", "keepImageUrls"},
        {"kept images that are no list", owner, "PATCH", "products/2?shopId=1",
         R"({"keepImageUrls": "{\"front\": 1}"})", "keepImageUrls"},
        {"kept images that are no addresses", owner, "PATCH", "products/2?shopId=1",
         R"({"keepImageUrls": "[1, 2]"})", "keepImageUrls"},
    };
    // Has to come after the pictures are put in place, or that change would count as one made by a
    // refused request.
    const QJsonObject storeBefore = books();
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.what);
        const ProbeReply reply = call(refused.userId, refused.method, refused.path, refused.body);
        EXPECT_EQ(reply.status, 422) << reply.body.left(300).toStdString();
        EXPECT_TRUE(reply.json().value(u"errors").toObject().contains(refused.refusedField))
            << reply.body.left(300).toStdString();
    }
    EXPECT_EQ(books(), storeBefore);
    // The comparison above already covers this, but a failure here points directly at the
    // pictures.
    EXPECT_EQ(fixture.store().get(QStringLiteral("products"), "2")->value(u"images"), images);

    // A list of the addresses that stay, as the product form sends it, still keeps them.
    EXPECT_EQ(call(owner, "PATCH", "products/2?shopId=1",
                   R"({"keepImageUrls": "[\"http://127.0.0.1/uploads/back.png\"]"})")
                  .status,
              200);
    // The request names the picture by its full address, while the store keeps only the path. The
    // two are matched, the stored form stays, and the picture left out of the list is dropped.
    EXPECT_EQ(fixture.store().get(QStringLiteral("products"), "2")->value(u"images"),
              QJsonArray{"/uploads/back.png"});
}

TEST_F(BodyBoundsTest, ARefusalNamesTheFaultOfWhatWasSent)
{
    // Each row breaks a single limit, so the message can be tied to it: 10000000 bags at an
    // ordinary cost of 90 must be blamed on the quantity, and 10 bags at 1e300 on the unit cost.
    // The product names in the texts come from the demo data. The walk-in sale is written out in
    // full because saleOf() would add a customer, and its expected text stops before the upper
    // limit.
    const QList<Case> cases{
        {"ten million bags of rice ordered", owner, "POST", "purchase-orders?shopId=1",
         R"({"syncId": "po-1", "supplierId": 1, "items": [{"productId": 2, "quantity": 10000000,
             "unitCost": 90}]})",
         "items", "The quantity of Basmati Rice 1 kg: Must lie between 0 and 999999"},
        {"rice at a cost beyond one crore", owner, "POST", "purchase-orders?shopId=1",
         R"({"syncId": "po-2", "supplierId": 1, "items": [{"productId": 2, "quantity": 10,
             "unitCost": 1e300}]})",
         "items", "The unit cost of Basmati Rice 1 kg: Must lie between 0 and 10000000"},
        {"ten million bags of atta received", owner, "POST", "purchase-orders/4/receive?shopId=1",
         R"({"items": [{"purchaseOrderItemId": 4002, "receivedQty": 10000000}]})", "items",
         "The quantity of Chakki Fresh Atta 5 kg: Must lie between 0 and 999999"},
        {"a payment of 1e300 for a walk-in sale", owner, "POST", "orders?shopId=1",
         compact({{"product",
                   QJsonArray{QJsonObject{{"id", 3}, {"amount", 40}, {"quantity", 1}}}},
                  {"paymentType", "cash"},
                  {"recievedAmount", 1e300},
                  {"orderType", "DINE_IN"}}),
         "recievedAmount", "Must lie between 0 and"},
    };
    const QJsonObject storeBefore = books();
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.what);
        const ProbeReply reply = call(refused.userId, refused.method, refused.path, refused.body);
        EXPECT_EQ(reply.status, 422) << reply.body.left(300).toStdString();
        // If the errors or the field are missing, the chain yields an empty text, so the check
        // fails with the reply printed.
        EXPECT_TRUE(reply.json()
                        .value(u"errors")
                        .toObject()
                        .value(refused.refusedField)
                        .toString()
                        .contains(refused.saying))
            << reply.body.left(300).toStdString();
    }
    // Covers the receipt against purchase order 4 as well: a refused delivery must alter neither
    // the order nor the stock.
    EXPECT_EQ(books(), storeBefore);
}
