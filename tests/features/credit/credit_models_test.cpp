// Reading credit accounts, ledger entries, ledgers and figures from the service's answers.
#include "core/utils/json_reader.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/models/credit_models.h"
#include "features/credit/data/repositories/credit_repository_impl.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that doesn't parse, or whose top level is not an object, comes out as an empty object
// without an error. A mistyped row in the tables below therefore reads like `{}`.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Comparing the text pins the order of the keys as well as their values. std::get throws if the
// body holds another kind of content.
QByteArray bodyText(const HttpBody &body)
{
    return std::get<OrderedJson>(body).toJson();
}

} // namespace

// A balance inside creditAccount wins even when it can't be read: "abc" gives 0 and not the 99
// beside it. Only when that balance is absent does outstandingAmount count, as with the empty
// creditAccount that gives -5.
TEST(CreditModels, AnAccountTakesItsBalanceFromTheCreditAccountFirst)
{
    struct Case
    {
        const char *json;
        double balance;
        const char *iconColor;
    };
    const Case cases[] = {
        {R"({"creditAccount":{"balance":"-250.50"}})", -250.5, "#3B82F6"},
        {R"({"creditAccount":{"balance":"abc"},"outstandingAmount":99})", 0, "#3B82F6"},
        {R"({"outstandingAmount":120,"iconColor":"#22C55E"})", 120, "#22C55E"},
        {R"({"creditAccount":{},"outstandingAmount":-5})", -5, "#3B82F6"},
        {R"({})", 0, "#3B82F6"},
    };
    for (const Case &c : cases) {
        const CreditAccount account = CreditModels::accountFromJson(objectOf(c.json));
        EXPECT_DOUBLE_EQ(account.outstandingAmount, c.balance) << c.json;
        EXPECT_EQ(account.iconColor, QString::fromUtf8(c.iconColor)) << c.json;
    }
    // Fields of the wrong JSON type throw instead of falling back to a default. The text "120" is
    // refused for outstandingAmount, although creditAccount.balance may be text.
    for (const char *json : {R"({"name":12})", R"({"phone":9876543210})",
                             R"({"outstandingAmount":"120"})", R"({"iconColor":1})"})
        EXPECT_THROW(CreditModels::accountFromJson(objectOf(json)), JsonTypeError) << json;
}

// DEBIT and Payment read as payments; the other rows, an unknown type and a missing one among
// them, read as charges. The title is the description, then the type as sent, then "Transaction".
// The balance may come as balanceAfter or currentDue, the time as createdAt or date.
TEST(CreditModels, ALedgerEntryReadsItsTypeTitleAndBalance)
{
    struct Case
    {
        const char *json;
        const char *title;
        CreditTransactionType type;
        double amount;
        double currentDue;
        // Says whether a time is read at all; its value is not compared.
        bool dated;
    };
    const Case cases[] = {
        {R"({"type":"DEBIT","amount":"500","balanceAfter":"-700"})", "DEBIT",
         CreditTransactionType::payment, 500, -700, false},
        {R"({"type":"Payment","description":"Cash","currentDue":-5})", "Cash",
         CreditTransactionType::payment, 0, -5, false},
        {R"({"type":"CREDIT","createdAt":"2024-03-05T10:00:00.000Z"})", "CREDIT",
         CreditTransactionType::charge, 0, 0, true},
        {R"({"type":"refund","date":"2024-03-05T10:00:00Z"})", "refund",
         CreditTransactionType::charge, 0, 0, true},
        {R"({"createdAt":"not a date","amount":"x"})", "Transaction", CreditTransactionType::charge,
         0, 0, false},
    };
    for (const Case &c : cases) {
        const CreditTransaction entry = CreditModels::transactionFromJson(objectOf(c.json));
        EXPECT_EQ(entry.title, QString::fromUtf8(c.title)) << c.json;
        EXPECT_EQ(entry.type, c.type) << c.json;
        EXPECT_DOUBLE_EQ(entry.amount, c.amount) << c.json;
        EXPECT_DOUBLE_EQ(entry.currentDue, c.currentDue) << c.json;
        // An entry without a readable time has none: never the time it was read.
        EXPECT_EQ(entry.date.has_value(), c.dated) << c.json;
    }
    // A description that is a number throws, while the unreadable amount "x" above just reads as
    // 0.
    EXPECT_THROW(CreditModels::transactionFromJson(objectOf(R"({"description":5})")),
                 JsonTypeError);
}

// A missing, null or unreadable balance is unknown, but a stated 0 is a real balance. Without a
// total the entries received are counted, 2 in the first row. More pages follow while page times
// limit stays below the total: 1 x 50 of 57 leaves more, 1 x 50 of 50 does not, and 2 x 50 of 120
// does.
TEST(CreditModels, ALedgerWithoutABalanceHasAnUnknownBalance)
{
    struct Case
    {
        const char *json;
        std::optional<double> balance;
        qint64 total;
        bool hasMore;
    };
    const Case cases[] = {
        {R"({"data":[{},{}]})", std::nullopt, 2, false},
        {R"({"meta":{"balance":null,"total":57,"page":1,"limit":50}})", std::nullopt, 57, true},
        {R"({"meta":{"balance":"abc"}})", std::nullopt, 0, false},
        {R"({"meta":{"balance":0,"total":50,"page":1,"limit":50}})", 0.0, 50, false},
        {R"({"meta":{"balance":"-1250.5","total":120,"page":2,"limit":50}})", -1250.5, 120, true},
    };
    for (const Case &c : cases) {
        const PaginatedCreditTransactions ledger = CreditModels::ledgerFromJson(objectOf(c.json));
        EXPECT_EQ(ledger.balance, c.balance) << c.json;
        EXPECT_EQ(ledger.total, c.total) << c.json;
        EXPECT_EQ(ledger.hasMore(), c.hasMore) << c.json;
    }
    // Missing data reads as no entries, but data that is an object instead of an array throws.
    EXPECT_THROW(CreditModels::ledgerFromJson(objectOf(R"({"data":{}})")), JsonTypeError);
}

TEST(CreditModels, PagesAndFiguresReadTheirDefaults)
{
    // Without "meta" the page's own rows make up the total and no page follows.
    const PaginatedCreditAccounts page =
        CreditModels::accountPageFromJson(objectOf(R"({"data":[{"id":1},{"id":2}]})"));
    EXPECT_EQ(page.total, 2);
    EXPECT_FALSE(page.hasMore);
    // The cursor is the next page's number as text: page 1 of 2 gives "2".
    EXPECT_EQ(CreditModels::accountPageFromJson(
                  objectOf(R"({"meta":{"page":1,"totalPages":2,"total":11}})"))
                  .nextCursor,
              QStringLiteral("2"));

    const CreditSummary figures{
        .totalOutstandingBalance = 1650, .customersWithBalance = 3, .customersWithDue = 2};
    // The figures are read alike whether they stand at the top level or inside "data"; an empty
    // "data" leaves the defaults.
    EXPECT_EQ(
        CreditModels::summaryFromJson(objectOf(
            R"({"totalOutstandingBalance":1650,"customersWithBalance":3,"customersWithDue":2})")),
        figures);
    EXPECT_EQ(
        CreditModels::summaryFromJson(objectOf(
            R"({"data":{"totalOutstandingBalance":1650,"customersWithBalance":3,"customersWithDue":2}})")),
        figures);
    EXPECT_EQ(CreditModels::summaryFromJson(objectOf(R"({"data":{}})")), CreditSummary());
}

// Leading zeros are accepted, so "007" names account 7. Zero, a sign, a trailing space, an
// exponent and letters are refused, as is the last id, whose twenty nines don't fit in 64 bits.
TEST(CreditRemoteDataSource, OnlyAWholeNumberNamesAnAccountInALedgerPath)
{
    EXPECT_EQ(CreditRemoteDataSource::accountNumber(QStringLiteral("42")), 42);
    EXPECT_EQ(CreditRemoteDataSource::accountNumber(QStringLiteral("007")), 7);
    for (const char *id : {"", "cr-3", "abc", "3 ", "-3", "0", "1e3", "99999999999999999999"})
        EXPECT_EQ(CreditRemoteDataSource::accountNumber(QString::fromUtf8(id)), std::nullopt) << id;
}

TEST(CreditRepositoryImpl, AnEntryIsSentWithItsTypeAmountAndDescription)
{
    // A charge goes out as CREDIT and a payment as DEBIT. The note is trimmed first, so one of
    // blanks only counts as missing and gets the default description for its type.
    EXPECT_EQ(
        bodyText(CreditRepositoryImpl::entryBody(
            {.type = CreditTransactionType::charge, .amount = 500, .note = QStringLiteral("  ")})),
        R"({"type":"CREDIT","amount":500,"description":"Goods supplied on credit"})");
    EXPECT_EQ(bodyText(CreditRepositoryImpl::entryBody({.type = CreditTransactionType::payment,
                                                        .amount = 120.5,
                                                        .note = QStringLiteral(" UPI ")})),
              R"({"type":"DEBIT","amount":120.5,"description":"UPI"})");
    EXPECT_EQ(bodyText(CreditRepositoryImpl::entryBody(
                  {.type = CreditTransactionType::payment, .amount = 1})),
              R"({"type":"DEBIT","amount":1,"description":"Payment received"})");
}
