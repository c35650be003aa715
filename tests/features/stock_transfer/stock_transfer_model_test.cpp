// Reading the service's transfer objects and writing the create request.
#include "core/utils/json_reader.h"
#include "features/stock_transfer/data/models/stock_transfer_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object rather than an error, so a typo in a test's JSON
// shows up as fallback values in the result.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

// Several words lead to one status on reading, but a single word is written for each status
// checked at the end. Those words read back to the status they came from: dispatched is written as
// IN_TRANSIT, which is read as dispatched again.
TEST(StockTransferModel, StatusWordsAreReadWithoutRegardToCaseAndUnknownOnesArePending)
{
    const struct
    {
        const char *word;
        TransferStatus status;
    } cases[] = {
        {"REQUESTED", TransferStatus::pending},     {"PENDING", TransferStatus::pending},
        {"approved", TransferStatus::approved},     {"in_transit", TransferStatus::dispatched},
        {"Dispatched", TransferStatus::dispatched}, {"RECEIVED", TransferStatus::completed},
        {"completed", TransferStatus::completed},   {"CANCELLED", TransferStatus::cancelled},
        {"LOST", TransferStatus::pending},          {"", TransferStatus::pending},
    };
    for (const auto &testCase : cases) {
        const StockTransfer transfer = StockTransferModel::fromJson(
            {{QStringLiteral("status"), QString::fromLatin1(testCase.word)}});
        EXPECT_EQ(transfer.status, testCase.status) << testCase.word;
    }
    // A missing status key gives the same result as an unknown word.
    EXPECT_EQ(StockTransferModel::fromJson({}).status, TransferStatus::pending);
    EXPECT_EQ(TransferStatuses::word(TransferStatus::dispatched), u"IN_TRANSIT");
    EXPECT_EQ(TransferStatuses::word(TransferStatus::completed), u"RECEIVED");
    EXPECT_EQ(TransferStatuses::word(TransferStatus::pending), u"REQUESTED");
}

// The JSON mixes forms on purpose: ids as numbers and as text, a shop as an object and as a flat
// name, and three lines that each lack something different.
TEST(StockTransferModel, ATransferReadsItsShopsPeopleDatesAndLines)
{
    const StockTransfer transfer = StockTransferModel::fromJson(objectOf(R"({
        "id": 7, "transferNo": "TRF-00007", "fromShopId": 1, "toShopId": "2",
        "fromShop": {"id": 1}, "fromShopName": "ignored", "toShopName": "Baner",
        "status": "IN_TRANSIT", "notes": "fragile",
        "requestedBy": 17, "requestedByUser": {"firstName": "Rajesh", "lastName": " "},
        "approvedByUser": {"firstName": " ", "lastName": ""}, "receivedByUser": "Someone",
        "createdAt": "2026-03-05T03:35:00.000Z", "totalItems": 3,
        "items": [
            {"id": 1, "productId": 301, "productName": "Rice", "sku": "R1", "unit": "kg",
             "requestedQty": "2.5", "isCountable": "FALSE"},
            {"product": {"id": 9, "name": "Dal"}, "quantity": 3, "isCountable": 0},
            {"requestedQty": "lots", "quantity": 4}
        ]})"));
    // A numeric id becomes text, just as the shop ids do below.
    EXPECT_EQ(transfer.id, u"7");
    EXPECT_EQ(transfer.displayNumber(), u"TRF-00007");
    EXPECT_EQ(transfer.fromShopId, u"1");
    EXPECT_EQ(transfer.toShopId, u"2");
    EXPECT_EQ(transfer.fromShopName, u"Unknown"); // the object wins over the flat name
    EXPECT_EQ(transfer.toShopName, u"Baner");
    EXPECT_EQ(transfer.status, TransferStatus::dispatched);
    EXPECT_EQ(transfer.note, u"fragile");
    EXPECT_EQ(transfer.requestedBy, 17);
    // The blank last name is left out, without a trailing space after the first one.
    EXPECT_EQ(transfer.requestedByName, u"Rajesh");
    // A user object with nothing but blank names counts as no name, and so does a user given as
    // plain text instead of an object.
    EXPECT_FALSE(transfer.approvedByName);
    EXPECT_FALSE(transfer.receivedByName);
    // Compared in UTC, so the result does not depend on the time zone of the machine running the
    // test.
    EXPECT_EQ(transfer.date.toUTC(), QDateTime(QDate(2026, 3, 5), QTime(3, 35), Qt::UTC));
    EXPECT_EQ(transfer.totalUniqueItems(), 3);
    ASSERT_EQ(transfer.items.size(), 3);
    EXPECT_EQ(transfer.items[0].productId, u"301");
    EXPECT_DOUBLE_EQ(transfer.items[0].quantity, 2.5);
    // The text "FALSE" is understood in capitals, whereas the number 0 in the second line is not
    // taken as a no: that line stays countable and, having no unit, gets pcs.
    EXPECT_FALSE(transfer.items[0].isCountable);
    // This line has no productId or productName, so both come from its nested product.
    EXPECT_EQ(transfer.items[1].productId, u"9");
    EXPECT_EQ(transfer.items[1].productName, u"Dal");
    EXPECT_DOUBLE_EQ(transfer.items[1].quantity, 3);
    EXPECT_TRUE(transfer.items[1].isCountable);
    EXPECT_EQ(transfer.items[1].unit, u"pcs");
    // A requested quantity that does not read is 0; the plain quantity is not consulted.
    EXPECT_DOUBLE_EQ(transfer.items[2].quantity, 0);
    EXPECT_EQ(transfer.items[2].productName, u"Unknown");
    // No total quantity is given, so the lines are added up: 2.5 + 3 + 0 = 5.5.
    EXPECT_DOUBLE_EQ(transfer.totalQuantity(), 5.5);
}

TEST(StockTransferModel, TotalsPreferTheServicesFiguresEvenWhenZero)
{
    const char *lines = R"("items": [{"requestedQty": 5}, {"requestedQty": 2}])";
    // The joined bytes convert to the pointer objectOf() takes and live until the end of the whole
    // expression, so they outlast the parsing.
    const StockTransfer counted =
        StockTransferModel::fromJson(objectOf(QByteArray("{") + lines + "}"));
    // Without stated figures the lines decide: 5 + 2 = 7 over two lines.
    EXPECT_DOUBLE_EQ(counted.totalQuantity(), 7);
    EXPECT_EQ(counted.totalUniqueItems(), 2);
    const StockTransfer stated =
        StockTransferModel::fromJson(objectOf(QByteArray("{\"totalQuantity\": 0, ") + lines + "}"));
    // A stated 0 differs from a missing figure; treating it as missing would give 7 here.
    EXPECT_DOUBLE_EQ(stated.totalQuantity(), 0);
}

TEST(StockTransferModel, MissingValuesFallBackAndWrongStructuresThrow)
{
    // A missing date falls back to the current time. The second of slack keeps the comparison from
    // failing over a small difference in the clock readings.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const StockTransfer empty = StockTransferModel::fromJson({});
    EXPECT_TRUE(empty.id.isEmpty());
    EXPECT_EQ(empty.fromShopName, u"Unknown");
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_GE(empty.date, before);
    // Only the first present date key is parsed.
    const StockTransfer badDate = StockTransferModel::fromJson(
        objectOf(R"({"createdAt": "soon", "date": "2026-01-01T00:00:00Z"})"));
    EXPECT_GE(badDate.date, before);
    // Without an id the transfer number takes its place.
    EXPECT_EQ(StockTransferModel::fromJson(objectOf(R"({"transferNo": "TRF-9"})")).id, u"TRF-9");

    // Missing values are forgiven but a wrong shape is not: an object for the list, a number for a
    // line and a text for a product each throw, instead of giving a transfer with lines quietly
    // lost.
    EXPECT_THROW(StockTransferModel::fromJson(objectOf(R"({"items": {}})")), JsonTypeError);
    EXPECT_THROW(StockTransferModel::fromJson(objectOf(R"({"items": [3]})")), JsonTypeError);
    EXPECT_THROW(StockTransferModel::fromJson(objectOf(R"({"items": [{"product": "rice"}]})")),
                 JsonTypeError);
}

// Ids made of digits are sent as numbers, others as text: "301" becomes 301 while "p-7" stays
// quoted. The transfer's own id is not part of the body.
TEST(StockTransferModel, TheCreateBodySendsTheQuantitiesTheFormShowedUncut)
{
    StockTransfer transfer{.id = QStringLiteral("TRF-1"),
                           .fromShopId = QStringLiteral("12"),
                           .toShopId = QStringLiteral("15")};
    transfer.items = {{.productId = QStringLiteral("301"), .quantity = 2.9},
                      {.productId = QStringLiteral("p-7"), .quantity = 0.5}};
    // Compared byte for byte, so the order of the keys counts, as does the way numbers are
    // written: 2.9 must not turn into 2 or a longer fraction. An empty note is still sent.
    EXPECT_EQ(StockTransferModel::createBody(transfer).toJson(),
              QByteArray(R"({"fromShopId":12,"toShopId":15,"notes":"","items":[)"
                         R"({"productId":301,"requestedQty":2.9},)"
                         R"({"productId":"p-7","requestedQty":0.5}]})"));
    transfer.fromShopId = QStringLiteral("north");
    transfer.note = QStringLiteral("  by van ");
    const OrderedJson body = StockTransferModel::createBody(transfer);
    // Shop ids follow the same rule as product ids, so a word stays text.
    EXPECT_EQ(body.find(QStringLiteral("fromShopId"))->toString(), u"north");
    // The note is sent as typed, with its outer spaces.
    EXPECT_EQ(body.find(QStringLiteral("notes"))->toString(), u"  by van ");
}
