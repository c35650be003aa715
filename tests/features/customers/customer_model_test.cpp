// Reading the customer rows, pages and figures of the service's answers, and what a customer
// derives from its fields.
#include "core/utils/json_reader.h"
#include "features/customers/data/models/customer_model.h"
#include "features/customers/domain/entities/customer_filters.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that isn't a valid JSON object gives an empty object and no error, so a typo in a sample
// would be read as {}.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(CustomerModel, ReadsEachMemberInTheFormsTheServiceSends)
{
    struct Case
    {
        const char *json;
        const char *id;
        double outstanding;
        double opening;
        qint64 orders;
    };
    // An id may be a number or text and is kept as text. Amounts may be either too: "-1250.50"
    // reads as -1250.5 and " 12.5 " is trimmed, while "lots", true or a missing balance reads as 0
    // instead of failing.
    const Case cases[] = {
        {R"({})", "", 0, 0, 0},
        {R"({"id":42,"creditAccount":{"balance":"-1250.50"},"openingBalance":"-500"})", "42",
         -1250.5, -500, 0},
        {R"({"id":"7","creditAccount":{"balance":300},"totalOrders":3})", "7", 300, 0, 3},
        // Only the credit account's balance counts; a row's own amount does not.
        {R"({"outstandingAmount":120,"creditAccount":null})", "", 0, 0, 0},
        {R"({"creditAccount":{"balance":"lots"},"openingBalance":" 12.5 ","totalOrders":null})", "",
         0, 12.5, 0},
        {R"({"creditAccount":{},"openingBalance":true})", "", 0, 0, 0},
    };
    for (const Case &c : cases) {
        const Customer customer = CustomerModel::fromJson(objectOf(c.json));
        EXPECT_EQ(customer.id, QString::fromUtf8(c.id)) << c.json;
        EXPECT_DOUBLE_EQ(customer.outstandingAmount, c.outstanding) << c.json;
        // The row's openingBalance ends up in totalBalance, and the credit account's balance in
        // outstandingAmount.
        EXPECT_DOUBLE_EQ(customer.totalBalance, c.opening) << c.json;
        EXPECT_EQ(customer.totalOrders, c.orders) << c.json;
    }
}

TEST(CustomerModel, DatesAndTheSpendTrendAreOptional)
{
    const Customer full = CustomerModel::fromJson(objectOf(
        R"({"name":"Neha","phone":9876543214,"createdAt":"2024-04-01T09:30:00.000Z",
            "lastOrderDate":"yesterday","lastOrderId":17,"monthlySpendTrend":[0,120.5,3],
            "email":null,"state":"21"})"));
    // A phone sent as a number must keep all its digits. This one is too large for a 32-bit int.
    EXPECT_EQ(full.phone, QStringLiteral("9876543214"));
    ASSERT_TRUE(full.memberSince.has_value());
    // With no memberSince in the row, createdAt fills it. The trailing Z makes it 09:30 UTC,
    // whatever the zone of the machine running the test.
    EXPECT_EQ(*full.memberSince, QDateTime(QDate(2024, 4, 1), QTime(9, 30), Qt::UTC));
    // A date text that can't be parsed leaves the date unset. A number in the same place throws,
    // as the next test checks.
    EXPECT_FALSE(full.lastOrderDate.has_value());
    EXPECT_EQ(full.lastOrderId, QStringLiteral("17"));
    EXPECT_EQ(full.monthlySpendTrend, (QList<double>{0, 120.5, 3}));
    EXPECT_FALSE(full.email.has_value());
    EXPECT_EQ(full.state, QStringLiteral("21"));

    const Customer bare = CustomerModel::fromJson(
        objectOf(R"({"memberSince":"2024-05-02T10:00:00Z","createdAt":"2023-01-01T00:00:00Z"})"));
    // With both dates in the row, memberSince wins over createdAt.
    EXPECT_EQ(bare.memberSince->date(), QDate(2024, 5, 2));
    EXPECT_FALSE(bare.monthlySpendTrend.has_value());
}

TEST(CustomerModel, AMemberOfAnotherKindFailsTheRead)
{
    // These members are stricter than the balances: totalPaid takes no number written as text, and
    // a count must be whole, so 2.5 fails. A balance may be text inside creditAccount, but
    // creditAccount itself may not be. One wrong element fails the whole trend list.
    for (const char *json : {
             R"({"email":12})",
             R"({"totalOrders":2.5})",
             R"({"totalPaid":"100"})",
             R"({"creditAccount":"-100"})",
             R"({"monthlySpendTrend":[1,"2"]})",
             R"({"lastOrderDate":20240101})",
         }) {
        EXPECT_THROW(CustomerModel::fromJson(objectOf(json)), JsonTypeError) << json;
    }
}

TEST(CustomerPageModel, PagingComesFromMetaAndDefaultsToOnePage)
{
    struct Case
    {
        const char *json;
        qsizetype rows;
        bool hasMore;
        std::optional<QString> nextCursor;
        qint64 total;
    };
    // Without meta the answer counts as the only page and the total is its row count, 2 here. With
    // meta, page 2 of 3 has more, and the next cursor is the following page number as text, "3";
    // page 3 of 3 has no cursor. The total is then meta's 20, even with no rows, and null or
    // absent data reads as an empty list.
    const Case cases[] = {
        {R"({"data":[{"id":1},{"id":2}]})", 2, false, std::nullopt, 2},
        {R"({"data":null,"meta":{"page":2,"totalPages":3,"total":20}})", 0, true,
         QStringLiteral("3"), 20},
        {R"({"meta":{"page":3,"totalPages":3,"total":20}})", 0, false, std::nullopt, 20},
    };
    for (const Case &c : cases) {
        const PaginatedCustomers page = CustomerPageModel::fromJson(objectOf(c.json));
        EXPECT_EQ(page.data.size(), c.rows) << c.json;
        EXPECT_EQ(page.hasMore, c.hasMore) << c.json;
        EXPECT_EQ(page.nextCursor, c.nextCursor) << c.json;
        EXPECT_EQ(page.total, c.total) << c.json;
    }
    // Paging members are strict: a page number written as text throws, unlike an id or a balance.
    for (const char *json :
         {R"({"data":{"id":1}})", R"({"data":[1]})", R"({"meta":{"page":"2"}})", R"({"meta":[]})"})
        EXPECT_THROW(CustomerPageModel::fromJson(objectOf(json)), JsonTypeError) << json;
}

TEST(CustomerSummaryModel, MissingFiguresAreZeroAndWrongKindsFail)
{
    // An empty answer must equal a default summary, so a shop without figures shows zeros and no
    // error.
    EXPECT_EQ(CustomerSummaryModel::fromJson(objectOf(R"({})")), CustomerSummary());
    EXPECT_EQ(
        CustomerSummaryModel::fromJson(objectOf(
            R"({"totalCustomers":8,"customersWithBalance":3,"totalOutstandingBalance":1650.5})")),
        (CustomerSummary{8, 3, 1650.5}));
    EXPECT_THROW(CustomerSummaryModel::fromJson(objectOf(R"({"totalCustomers":"8"})")),
                 JsonTypeError);
}

TEST(Customer, DerivedValuesFollowTheSignOfTheBalance)
{
    struct Case
    {
        const char *name;
        const char *initials;
    };
    // Initials come from the first and last words: "anjali  kumari gupta" gives AG, skipping the
    // middle word, and the double space adds no empty word. A blank name gives a question mark. In
    // Devanagari the bare letter is taken without its vowel sign.
    for (const Case &c : {Case{"", "?"}, Case{"   ", "?"}, Case{"guest", "G"},
                          Case{"anjali  kumari gupta", "AG"}, Case{"राजेश शर्मा", "रश"}}) {
        EXPECT_EQ(Customer{.name = QString::fromUtf8(c.name)}.initials(),
                  QString::fromUtf8(c.initials))
            << c.name;
    }
    // Only a negative balance is due, and it is given as a positive figure: -1250.5 gives 1250.5,
    // while an advance of 300 gives 0.
    EXPECT_DOUBLE_EQ(Customer{.outstandingAmount = -1250.5}.dueAmount(), 1250.5);
    EXPECT_DOUBLE_EQ(Customer{.outstandingAmount = 300}.dueAmount(), 0);
    // Judged on the size of totalBalance, not its sign: -50000 counts, and 49999.99 falls just
    // short.
    EXPECT_TRUE(Customer{.totalBalance = -50000}.isHighValue());
    EXPECT_FALSE(Customer{.totalBalance = 49999.99}.isHighValue());
    // With no spend there is nothing to divide by, and the customer counts as fully paid.
    EXPECT_DOUBLE_EQ(Customer{}.paymentProgress(), 1);
    // 1500 / 1000 would be 1.5; progress is capped at 1.
    EXPECT_DOUBLE_EQ((Customer{.totalLifetimeSpend = 1000, .totalPaid = 1500}.paymentProgress()),
                     1);
    EXPECT_DOUBLE_EQ((Customer{.totalLifetimeSpend = 1000, .totalPaid = 250}.paymentProgress()),
                     0.25);
}

TEST(CustomerFilters, EachFilterAndSortHasItsRequestValue)
{
    EXPECT_EQ(CustomerFilters().filterValue(), QString());
    EXPECT_EQ(CustomerFilters().sortValue(), QStringLiteral("name_asc"));
    // copyWith changes only what it is given. The sort stays on name here, and a nullopt filter
    // below keeps the filter as it was.
    const CustomerFilters due = CustomerFilters().copyWith(CustomerBalanceFilter::withDue);
    EXPECT_EQ(due.filterValue(), QStringLiteral("due"));
    EXPECT_EQ(due.sortBy, CustomerSortBy::name);
    // recentOrder has no request value at all, while ordersDesc goes out as name_asc, the same as
    // the default sort.
    EXPECT_EQ(due.copyWith(std::nullopt, CustomerSortBy::recentOrder).sortValue(), std::nullopt);
    EXPECT_EQ(due.copyWith(std::nullopt, CustomerSortBy::ordersDesc).sortValue(),
              QStringLiteral("name_asc"));
    EXPECT_EQ(due.copyWith(CustomerBalanceFilter::withBalance).filterValue(),
              QStringLiteral("balance"));
}
