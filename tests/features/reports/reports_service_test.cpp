// The reports and the selling list over the real REST client against the in-process stand-in,
// whose figures come from the orders booked in the test.
#include "core/network/failures.h"
#include "core/network/network_test_support.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/shop_time.h"
#include "features/reports/data/datasources/reports_remote_data_source.h"
#include "features/reports/data/datasources/selling_list_remote_data_source.h"
#include "features/reports/data/repositories/reports_repository_impl.h"
#include "features/reports/data/repositories/selling_list_repository_impl.h"
#include "orders/order_ledger.h"
#include "reports/shop_report.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// One product of a sale. The price is for a single unit, so quantity times price is the line's
// revenue.
struct Line
{
    const char *productId;
    double quantity;
    double price;
};

// Turns an Either into an optional so a test can assert on it directly. The failure's message goes
// to error, which is written only on failure and keeps its old text on success. The pointer must
// stay valid until the task ends; callers ensure that by waiting for it at once.
template <typename T>
QCoro::Task<std::optional<T>> orNone(QCoro::Task<Either<Failure, T>> call, QString *error)
{
    const Either<Failure, T> answer = co_await std::move(call);
    if (answer.isRight())
        co_return answer.rightValue();
    *error = answer.leftValue().message;
    co_return std::nullopt;
}

// Each test gets its own server, signed-in session and repositories, so sales booked in one test
// never count in another.
class ReportsServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        // The shop is supplied by a function and not as a value, so a test can change the member
        // after set-up and the next call sees the change.
        sellingList = std::make_shared<SellingListRepositoryImpl>(
            std::make_shared<SellingListRemoteDataSource>(env->api(), [this] { return shop; }));
        reports = std::make_shared<ReportsRepositoryImpl>(
            std::make_shared<ReportsRemoteDataSource>(env->api()));
    }

    // Waits for the session to be cleared while the environment still exists; the fixture's
    // members are destroyed only after this.
    void TearDown() override { QCoro::waitFor(env->session()->clearSession()); }

    // Books a sale for shop 1 straight into the server's store, without a REST call, in the name
    // of the given user. The reports later group the sales by that user.
    void sell(const QString &userId, std::initializer_list<Line> lines)
    {
        QJsonArray products;
        for (const Line &line : lines)
            products.append(QJsonObject{
                {"id", line.productId}, {"amount", line.price}, {"quantity", line.quantity}});
        // The counter gives each sale a key of its own, sale-1, sale-2 and so on.
        const DevResponse booked =
            OrderLedger::place(env->server().store(), QStringLiteral("1"), userId,
                               QStringLiteral("sale-%1").arg(++sales),
                               QJsonObject{{"product", products},
                                           {"paymentType", "cash"},
                                           {"recievedAmount", 1e5},
                                           {"orderType", "DINE_IN"}});
        // ASSERT needs a function that returns void and leaves only this helper, so a rejected
        // sale adds nothing to the sum below.
        ASSERT_EQ(booked.status, 201) << QJsonDocument(booked.body).toJson().toStdString();
        // The total comes from the booking's own answer and not from price times quantity, so the
        // report is compared with what was actually billed.
        sold += booked.body.value("data").toObject().value("grandTotal").toDouble();
    }

    // Three sales today: rice 2.5 kg, Basmati 4, Poha 3 in all.
    void sellThree()
    {
        // By product this makes rice 2.5 x 62 = 155 in one order, Basmati 4 x 80 = 320 in two and
        // Poha 3 x 30 = 90 in two. User 1 makes two of the sales and user 3 one. The expected
        // orders and counts in the tests rest on these figures.
        sell("1", {{"1", 2.5, 62}, {"2", 1, 80}});
        sell("1", {{"2", 3, 80}, {"3", 1, 30}});
        sell("3", {{"3", 2, 30}});
    }

    // Fetches one page and waits for it. Without a cursor it is the first page; on failure the
    // result is empty and lastError holds the message.
    std::optional<SellingListPage> page(SellingListFilters filters, QString search = {},
                                        std::optional<QString> cursor = {})
    {
        // orNone leaves the text alone on success, so a message from an earlier call would
        // otherwise seem to belong to this one.
        lastError.clear();
        return QCoro::waitFor(
            orNone(sellingList->getSellingList(cursor, filters, search), &lastError));
    }

    // Gives the names on the first page in the order received. A failed call gives an empty list,
    // which then fails the comparison with the expected names.
    QStringList namesOf(const SellingListFilters &filters, const QString &search = {})
    {
        QStringList names;
        if (const auto answered = page(filters, search)) {
            for (const SellingListItem &item : answered->items)
                names.append(item.name);
        }
        return names;
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<SellingListRepositoryImpl> sellingList;
    std::shared_ptr<ReportsRepositoryImpl> reports;
    QString shop = QStringLiteral("1");
    QString lastError;
    int sales = 0;
    // Sum of the billed totals of the sales booked so far, for comparison with the report's
    // revenue.
    double sold = 0;
};

// These must match the names the server's store holds for products 1, 2 and 3, the ids used in
// sellThree.
const QString riceName = QStringLiteral("Sona Masoori Rice (loose)");
const QString basmatiName = QStringLiteral("Basmati Rice 1 kg");
const QString pohaName = QStringLiteral("Poha Thick 500 g");

// The default filters put the most sold first, 4 then 3 then 2.5, so Basmati is at index 0 and
// rice at index 2.
TEST_F(ReportsServiceTest, TheSellingListCountsExactlyTheSalesMade)
{
    sellThree();
    const auto answered = page(SellingListFilters());
    ASSERT_TRUE(answered) << lastError.toStdString();
    EXPECT_EQ(answered->totalCount, 3);
    EXPECT_FALSE(answered->hasMore);
    ASSERT_EQ(answered->items.size(), 3);
    const SellingListItem &basmatiRow = answered->items[0];
    EXPECT_EQ(basmatiRow.name, basmatiName);
    // One from the first sale and three from the second make 4; at 80 each that is 320, spread
    // over two orders.
    EXPECT_DOUBLE_EQ(basmatiRow.quantitySold, 4);
    EXPECT_DOUBLE_EQ(basmatiRow.revenue, 320);
    EXPECT_EQ(basmatiRow.orderCount, 2);
    EXPECT_EQ(basmatiRow.sku, QStringLiteral("AK1-0002"));
    const SellingListItem &riceRow = answered->items[2];
    EXPECT_EQ(riceRow.name, riceName);
    EXPECT_DOUBLE_EQ(riceRow.quantitySold, 2.5);
    EXPECT_DOUBLE_EQ(riceRow.revenue, 155);
    EXPECT_EQ(riceRow.orderCount, 1);
    EXPECT_TRUE(riceRow.isWeighted());
    // The store starts rice at 85.5 and the sale takes off 2.5, which leaves 83: booking a sale
    // also moves the stock shown here.
    EXPECT_DOUBLE_EQ(riceRow.currentStock, 85.5 - 2.5);
}

TEST_F(ReportsServiceTest, EachOrderComesBackInItsOwnOrder)
{
    sellThree();
    struct Case
    {
        SellingListSortBy sortBy;
        QStringList names;
    };
    // Quantities are 4, 3 and 2.5 and revenues 320, 90 and 155 for Basmati, Poha and rice, so rice
    // is last by quantity but second by revenue. Basmati and Poha tie at two orders each, and
    // Basmati stays ahead of Poha in both directions: the tie is not reversed with the order.
    const Case cases[] = {
        {SellingListSortBy::qtyDesc, {basmatiName, pohaName, riceName}},
        {SellingListSortBy::qtyAsc, {riceName, pohaName, basmatiName}},
        {SellingListSortBy::revenueDesc, {basmatiName, riceName, pohaName}},
        {SellingListSortBy::revenueAsc, {pohaName, riceName, basmatiName}},
        {SellingListSortBy::ordersDesc, {basmatiName, pohaName, riceName}},
        {SellingListSortBy::ordersAsc, {riceName, basmatiName, pohaName}},
        {SellingListSortBy::nameAsc, {basmatiName, pohaName, riceName}},
        {SellingListSortBy::nameDesc, {riceName, pohaName, basmatiName}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(sortKeyOf(c.sortBy).toStdString() + " " + sortOrderOf(c.sortBy).toStdString());
        SellingListFilters filters;
        filters.sortBy = c.sortBy;
        EXPECT_EQ(namesOf(filters), c.names);
    }
}

TEST_F(ReportsServiceTest, PresetsAndCustomRangesCountTheSalesInsideThem)
{
    sellThree();
    // Today is taken from the shop's clock, so the custom ranges are built on the same calendar as
    // the sales.
    const QDate today = ShopTime::today();
    struct Case
    {
        SellingListFilters filters;
        int products;
    };
    // The sales are all made today, so a range counts three products if it includes today and none
    // if it ends earlier. This week, month and year include today on whatever date the test runs.
    const Case cases[] = {
        {SellingListFilters().withPreset(SellingDatePreset::allTime), 3},
        {SellingListFilters().withPreset(SellingDatePreset::today), 3},
        {SellingListFilters().withPreset(SellingDatePreset::yesterday), 0},
        {SellingListFilters().withPreset(SellingDatePreset::thisWeek), 3},
        {SellingListFilters().withPreset(SellingDatePreset::thisMonth), 3},
        {SellingListFilters().withPreset(SellingDatePreset::lastMonth), 0},
        {SellingListFilters().withPreset(SellingDatePreset::thisYear), 3},
        // A range whose last day is today holds today's sales; one that ends yesterday none.
        {SellingListFilters().withCustomDays(today.addDays(-3), today), 3},
        {SellingListFilters().withCustomDays(today, today), 3},
        {SellingListFilters().withCustomDays(today.addDays(-3), today.addDays(-1)), 0},
    };
    for (const Case &c : cases) {
        // The custom cases share one preset name, so the index tells them apart. The subtraction
        // works because c is a reference into the array and not a copy.
        SCOPED_TRACE(filterValueOf(c.filters.datePreset).toStdString() + " " +
                     std::to_string(&c - cases));
        const auto answered = page(c.filters);
        // A range without sales still has to answer successfully, with an empty page and not a
        // failure.
        ASSERT_TRUE(answered) << lastError.toStdString();
        EXPECT_EQ(answered->items.size(), c.products);
    }
}

// The least selling list also holds products that were never sold, which is why its total exceeds
// 15 after sales of only three and its first row has a quantity of 0.
TEST_F(ReportsServiceTest, TheLeastListSearchAndPagesReachEveryProduct)
{
    sellThree();
    SellingListFilters least;
    least.type = SellingListType::leastSelling;
    least.sortBy = SellingListSortBy::qtyAsc;
    const auto first = page(least);
    ASSERT_TRUE(first) << lastError.toStdString();
    EXPECT_GT(first->totalCount, 15);
    EXPECT_TRUE(first->hasMore);
    // The cursor is the number of the next page, written as text.
    EXPECT_EQ(first->nextCursor, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(first->items.first().quantitySold, 0);

    // A set counts each product once, so a page that repeated rows in place of others would leave
    // it smaller than the total.
    QSet<QString> seen;
    std::optional<QString> cursor;
    // The first round runs with no cursor, which asks for page one. The loop ends at the page that
    // gives no further cursor.
    do {
        const auto next = page(least, {}, cursor);
        ASSERT_TRUE(next);
        for (const SellingListItem &item : next->items)
            seen.insert(item.productId);
        cursor = next->nextCursor;
    } while (cursor);
    EXPECT_EQ(seen.size(), first->totalCount);

    // Spaces around the search and its letter case do not matter. Both matches come in the default
    // order, 4 sold before 2.5. The search below finds a product by its SKU instead.
    EXPECT_EQ(namesOf(SellingListFilters(), QStringLiteral("  RICE ")),
              (QStringList{basmatiName, riceName}));
    EXPECT_EQ(namesOf(SellingListFilters(), QStringLiteral("AK1-0003")), QStringList{pohaName});
}

TEST_F(ReportsServiceTest, WithoutAShopNothingIsAskedFor)
{
    // Both an empty shop and one that is not a number must be refused.
    for (const char *noShop : {"", "shop"}) {
        shop = QString::fromLatin1(noShop);
        // Empties the log of earlier requests, so that an empty log afterwards proves the refusal
        // came before anything was sent.
        env->server().server().clearRequestLog();
        EXPECT_FALSE(page(SellingListFilters()));
        EXPECT_FALSE(lastError.isEmpty());
        EXPECT_TRUE(env->server().server().requestLog().isEmpty()) << noShop;
    }
}

TEST_F(ReportsServiceTest, TheReportCountsExactlyTheSalesMade)
{
    sellThree();
    QString error;
    const QList<AccessibleShop> shops = {{"1", "Annapurna Kirana Store", "ACTIVE"},
                                         {"2", "Annapurna Mart Baner", "ACTIVE"}};
    const auto shown =
        QCoro::waitFor(orNone(reports->getShopReports(shops, QStringLiteral("1")), &error));
    ASSERT_TRUE(shown) << error.toStdString();
    // Formats the billed total with the server's own function, because the report carries its
    // amounts as finished text.
    const QString soldText = ShopReport::rupees(sold);
    EXPECT_EQ(shown->summaryCards.revenue.value, soldText);
    EXPECT_EQ(shown->summaryCards.orders.value, QStringLiteral("3"));
    // All sales were made today, so the yearly figures equal the daily ones.
    EXPECT_EQ(shown->summaryCards.yearlyRevenue.value, soldText);
    EXPECT_EQ(shown->summaryCards.totalOrders.value, QStringLiteral("3"));
    EXPECT_EQ(shown->salesTrend.totalRevenue, soldText);
    EXPECT_EQ(shown->salesTrend.totalOrders, 3);
    // The trend has seven points with today last. Only today has sales, so it is the highest point
    // and its ratio is 1.
    ASSERT_EQ(shown->salesTrend.chartData.size(), 7);
    EXPECT_EQ(shown->salesTrend.chartData.last().orders, 3);
    EXPECT_DOUBLE_EQ(shown->salesTrend.chartData.last().valueRatio, 1);
    EXPECT_FALSE(shown->salesTrend.peak.time.isEmpty());

    EXPECT_EQ(shown->shops.size(), 2);
    ASSERT_EQ(shown->revenueByShop.size(), 2);
    EXPECT_EQ(shown->revenueByShop[0].id, QStringLiteral("1"));
    EXPECT_EQ(shown->revenueByShop[0].revenue, soldText);
    EXPECT_EQ(shown->revenueByShop[0].orders, 3);
    // A shop without sales keeps its row, with zero orders.
    EXPECT_EQ(shown->revenueByShop[1].orders, 0);

    // Two sales by user 1 put Rajesh ahead of Amit, who made the single sale of user 3.
    ASSERT_EQ(shown->salesBySeller.size(), 2);
    EXPECT_EQ(shown->salesBySeller[0].name, QStringLiteral("Rajesh Sharma"));
    EXPECT_EQ(shown->salesBySeller[0].orders, 2);
    EXPECT_EQ(shown->salesBySeller[1].name, QStringLiteral("Amit Patil"));
    EXPECT_EQ(shown->salesBySeller[1].role, QStringLiteral("Seller"));
    EXPECT_EQ(shown->salesBySeller[1].orders, 1);
    // The sales were booked as DINE_IN, so none of them counts as a delivery.
    EXPECT_EQ(shown->deliveryOrders.totalOrders, 0);

    // Without a shop the service reports the caller's own; the session's shops stand as sent.
    const auto own = QCoro::waitFor(orNone(reports->getShopReports(shops, std::nullopt), &error));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->summaryCards.orders.value, QStringLiteral("3"));
    EXPECT_EQ(own->shops.first(), (ReportShopOption{"1", "Annapurna Kirana Store", ""}));
    // The parameter is left out altogether and not sent empty.
    EXPECT_FALSE(env->requestsTo(QStringLiteral("/reports")).last().hasQueryItem("shopId"));
}

TEST_F(ReportsServiceTest, AFailedReportCallAnswersTheErrorModelsText)
{
    QString error;
    // Shop 99 is not among the shops 1 and 2 of the signed-in session, so the running server
    // refuses the request.
    EXPECT_FALSE(QCoro::waitFor(orNone(reports->getShopReports({}, QStringLiteral("99")), &error)));
    EXPECT_FALSE(error.isEmpty());
    // With the server stopped, even a permitted shop fails. The message is then the key
    // error_network and not a translated sentence.
    env->stopServer();
    EXPECT_FALSE(QCoro::waitFor(orNone(reports->getShopReports({}, QStringLiteral("1")), &error)));
    EXPECT_EQ(error, QStringLiteral("error_network"));
}

} // namespace
