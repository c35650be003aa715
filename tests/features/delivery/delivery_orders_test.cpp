// Delivery orders against the in-process stand-in service: the staff's pick-up list filled from
// the service's answer, picks taken once and refused with the service's reason, the shop's list
// paged with its chips and type, and failures kept apart from the orders shown.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "features/delivery/data/repositories/delivery_repository_impl.h"
#include "features/delivery/presentation/cubits/delivery_boy_dashboard_cubit.h"
#include "features/delivery/presentation/cubits/delivery_orders_cubit.h"
#include "features/delivery/presentation/widgets/delivery_order_receipt.h"
#include "features/delivery/presentation/widgets/delivery_order_row.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/repositories/pos_repository_impl.h"
#include "features/pos/sale_repository_on_stand_in.h"
#include "orders/order_ledger.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/search_text_cubit.h"
#include "platform/testing/settled_task.h"
#include "platform/testing/test_wait.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Blocks the test until a task without an answer has ended. The tests that await a value use the
// helper from the settled_task header instead.
void settled(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}

// A repository call's answer; a failure fails the test.
template <typename T> T answerOf(QCoro::Task<Either<Failure, T>> task)
{
    // The leading :: matters: inside this namespace the void overload above hides the header's
    // helper of the same name, and only the header's one hands back the answer.
    const Either<Failure, T> answer = ::settled(std::move(task));
    // The streamed text is evaluated only when the check fails, so leftValue() is read only when
    // there is a failure to read.
    EXPECT_TRUE(answer.isRight()) << answer.leftValue().message.toStdString();
    // EXPECT_TRUE does not end the test, so a failed call hands back a default-built T and the
    // checks that follow still run on a valid object.
    return answer.isRight() ? answer.rightValue() : T();
}

// A repository call's failure text; "no failure" when it was answered.
template <typename T> std::string failureOf(QCoro::Task<Either<Failure, T>> task)
{
    // Same qualified call as in answerOf. Here a failure is the expected outcome, so it is turned
    // into text to compare and does not fail the test by itself.
    const Either<Failure, T> answer = ::settled(std::move(task));
    return answer.isLeft() ? answer.leftValue().message.toStdString() : "no failure";
}

// The member the delivery tests sign in as. No record is inserted for this id here, unlike for
// member 40, which addDeliveryMember creates.
const QString deliveryUser = QStringLiteral("4");

class DeliveryOrdersTest : public ::testing::Test
{
protected:
    // The order is fixed: the sale repository is built on the environment, and the delivery
    // repository wraps that same sale repository. The list cubits get it too, so everything in a
    // test talks to one service.
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        // The sale's local file lies in this test's own temporary directory, so nothing one test
        // leaves on disk reaches the next.
        orders =
            saleRepositoryOn(*env, QDir(m_dataDir.path()).filePath(QStringLiteral("sale.json")));
        repository = std::make_shared<DeliveryRepositoryImpl>(orders);
    }

    // Direct access to the service's records, for setting up data and for checking what a refused
    // call left behind.
    DemoStore &store() { return env->server().store(); }

    // An order of a shop as the sale books it.
    QString addOrder(const QString &type, const QString &status, const QString &shopId = "1",
                     const QString &number = {}, const QString &createdAt = {})
    {
        // One more than the orders already stored. With three stored, n is 4, which gives
        // INV-0004, Customer 4, a total of 400 and a time of 09:04. Numbers and times stay
        // distinct and rising only as long as no order is removed in between.
        const qsizetype n = store().list(OrderLedger::collection).size() + 1;
        const auto order = store().insert(
            OrderLedger::collection,
            {{QStringLiteral("shopId"), shopId.toLongLong()},
             {QStringLiteral("invoiceNumber"),
              number.isEmpty() ? QStringLiteral("INV-%1").arg(n, 4, 10, QLatin1Char('0')) : number},
             {QStringLiteral("customerName"), QStringLiteral("Customer %1").arg(n)},
             {QStringLiteral("orderType"), type},
             {QStringLiteral("status"), status},
             {QStringLiteral("grandTotal"), 100.0 * n},
             {QStringLiteral("createdAt"),
              createdAt.isEmpty()
                  ? QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(60 * n).toString(Qt::ISODate)
                  : createdAt}});
        // The store's id as text, the form in which the repository and cubit calls take it.
        return DemoStore::idText(order->value(u"id"));
    }

    // Adds a second member of shop 1 with the delivery role, so that when this member is refused
    // an order the reason lies in the order and not in the role.
    void addDeliveryMember(const QString &id)
    {
        store().insert(QStringLiteral("users"),
                       {{QStringLiteral("id"), id.toInt()},
                        {QStringLiteral("name"), QStringLiteral("Ravi Kumar")},
                        {QStringLiteral("role"), QStringLiteral("DELIVERY_BOY")},
                        {QStringLiteral("shopId"), 1},
                        {QStringLiteral("shopIds"), QJsonArray{1}},
                        {QStringLiteral("status"), QStringLiteral("ACTIVE")}});
    }

    // Declared first and so destroyed last: the repositories built on the environment are gone
    // before it is.
    std::unique_ptr<NetworkTestEnvironment> env;
    // Shared between the delivery repository and the list cubits built in the tests.
    std::shared_ptr<PosRepositoryImpl> orders;
    std::shared_ptr<DeliveryRepositoryImpl> repository;

private:
    // Built with the fixture, before SetUp runs, so its path is ready there. The directory is
    // deleted with the fixture.
    QTemporaryDir m_dataDir;
};

// Builds an order with just the fields the dashboard sorts and sums by. The day falls in December
// 2026 and decides the order of the lists: a higher day is a newer order.
DeliveryOrder order(QString id, DeliveryOrderStatus status, std::optional<QString> picker,
                    std::optional<QString> deliverer, int day, double total = 100)
{
    return DeliveryOrder{.id = std::move(id),
                         .total = total,
                         .status = status,
                         .deliveryBoyId = std::move(picker),
                         .deliveredByUserId = std::move(deliverer),
                         .createdAt = QDateTime(QDate(2026, 12, day), QTime(10, 0))};
}

} // namespace

// Runs on a plain list, without service or repository. The twelve orders cover the combinations of
// status, picker and deliverer that decide where an order is counted, and each is named after its
// case so that a failure reads by itself.
TEST(DeliveryBoyDashboardStats, SortsTheShopsOrdersIntoPickUpsTheMembersOwnAndTheirDeliveries)
{
    using S = DeliveryOrderStatus;
    // The member whose dashboard is worked out; the other id stands for a colleague in the same
    // shop.
    const QString me = QStringLiteral("4");
    const QString other = QStringLiteral("9");
    // The third argument is who picked the order up, the fourth who delivered it. The two differ
    // in the last two entries, which shows which of them a completed order is credited to.
    const QList<DeliveryOrder> shop = {
        order("waiting", S::pending, {}, {}, 1),
        order("taken-by-other", S::pending, other, {}, 2),
        order("mine-pending", S::pending, me, {}, 3),
        order("mine-returned", S::returned, me, {}, 4),
        order("mine-cancelled", S::cancelled, me, {}, 5),
        order("returned-unpicked", S::returned, {}, {}, 6),
        order("done-1", S::delivered, me, me, 7, 10),
        order("done-2", S::delivered, me, me, 8, 20),
        order("done-3", S::delivered, me, me, 9, 30),
        order("done-4", S::delivered, me, me, 10, 40),
        order("done-by-me-for-other", S::delivered, other, me, 11, 50),
        order("done-by-other", S::delivered, me, other, 12),
    };
    const DeliveryBoyDashboardStats stats = DeliveryBoyDashboardStats::of(shop, me);

    const auto ids = [](const QList<DeliveryOrder> &list) {
        QStringList shown;
        for (const DeliveryOrder &o : list)
            shown.append(o.id);
        return shown;
    };
    // A pick-up must be both pending and without a picker: "taken-by-other" fails the second
    // condition and "returned-unpicked" the first.
    EXPECT_EQ(ids(stats.pendingPickupOrders), QStringList{"waiting"});
    // A returned order stays with its picker, a cancelled one does not. Newest comes first, so day
    // 4 stands before day 3.
    EXPECT_EQ(ids(stats.activeOrders), (QStringList{"mine-returned", "mine-pending"}));
    // The deliverer counts, not the picker: done-1 to done-4 plus the one delivered for a
    // colleague make 5, while "done-by-other" is left out although this member picked it up.
    EXPECT_EQ(stats.completedCount, 5);
    // 10 + 20 + 30 + 40 + 50. Counting "done-by-other" as well would add its default total of 100.
    EXPECT_DOUBLE_EQ(stats.completedValue, 150);
    // Only the three newest of the five are kept, days 11, 10 and 9, while the count and the value
    // above cover all five.
    EXPECT_EQ(ids(stats.recentCompletedOrders),
              (QStringList{"done-by-me-for-other", "done-4", "done-3"}));
    EXPECT_EQ(stats.pendingPickupCount, 1);
    EXPECT_EQ(stats.activeCount, 2);
}

TEST(DeliveryBoyDashboardSearch, MatchesNumberNameOrPhoneIgnoringCaseAndBlanksAround)
{
    // This order has no phone, so the search must also cope with an order where that field was
    // never filled.
    DeliveryOrder a{.id = "a", .orderNumber = "INV-1-000012", .customerName = "Neha Kulkarni"};
    DeliveryOrder b{.id = "b",
                    .orderNumber = "INV-1-000013",
                    .customerName = "Sunita Pawar",
                    .customerPhone = QStringLiteral("9876500002")};
    const QList<DeliveryOrder> both{a, b};
    // The filter is called on the class with a plain list, so no cubit or loaded dashboard is
    // needed.
    const auto idsFor = [&](const QString &search) {
        QStringList ids;
        for (const DeliveryOrder &o : DeliveryBoyDashboardCubit::matchingPickups(both, search))
            ids.append(o.id);
        return ids;
    };
    // Blanks around the text are cut and letter case is ignored; the blanks inside the quotes
    // would otherwise match nothing.
    EXPECT_EQ(idsFor(QStringLiteral("  inv-1-000012 ")), QStringList{"a"});
    EXPECT_EQ(idsFor(QStringLiteral("PAWAR")), QStringList{"b"});
    // These digits sit in the middle of 9876500002, so a match may begin anywhere in the phone and
    // need not be a prefix.
    EXPECT_EQ(idsFor(QStringLiteral("50000")), QStringList{"b"});
    // A search of blanks only counts as no search: both orders come back, in the order given.
    EXPECT_EQ(idsFor(QStringLiteral("   ")), (QStringList{"a", "b"}));
    EXPECT_EQ(idsFor(QStringLiteral("nobody")), QStringList());
}

TEST_F(DeliveryOrdersTest, TheStaffSeeTheShopsDeliveryOrdersFromTheServiceAndPickEachOnce)
{
    // The demo's own delivery orders, there from the staff's first read.
    env->signIn(deliveryUser, QStringLiteral("1"), {QStringLiteral("1")});
    // The demo data already holds delivery orders, so the counts below are checked as differences
    // from this first reading and not as fixed numbers.
    const DeliveryBoyDashboardStats before =
        answerOf(repository->getDashboardStats(deliveryUser, 1));
    // Times a little ahead of now put the orders made here in front of the demo's in a list sorted
    // newest first. The later checks on first() rely on that.
    const auto minutesOn = [](int minutes) {
        return QDateTime::currentDateTimeUtc().addSecs(60 * minutes).toString(Qt::ISODate);
    };
    // One and two minutes ahead, so the second order is the newer of the two.
    const QString first = addOrder("DELIVERY", "PENDING", "1", {}, minutesOn(1));
    const QString second = addOrder("DELIVERY", "PENDING", "1", {}, minutesOn(2));
    // Neither this order nor the next may show up: one is not a delivery, the other belongs to
    // shop 2. The rise of exactly 2 below proves it.
    addOrder("DINE_IN", "COMPLETED");
    addOrder("DELIVERY", "PENDING", "2");

    DeliveryBoyDashboardStats stats = answerOf(repository->getDashboardStats(deliveryUser, 1));
    // An ASSERT because the next line reads the first element, which an empty list does not have.
    ASSERT_EQ(stats.pendingPickupCount, before.pendingPickupCount + 2);
    EXPECT_EQ(stats.pendingPickupOrders.first().id, second) << "newest first";

    // The answer already carries the new picker, so a caller need not read the order again to
    // learn who holds it.
    const DeliveryOrder picked = answerOf(repository->pickOrder(deliveryUser, first));
    EXPECT_EQ(picked.deliveryBoyId, deliveryUser);
    // Sent again (a retry after a lost answer), the member's own pick is answered again.
    EXPECT_EQ(answerOf(repository->pickOrder(deliveryUser, first)).deliveryBoyId, deliveryUser);
    // The pick moves one order from the waiting list to the member's own: of the two added, one
    // still waits and one is now active.
    stats = answerOf(repository->getDashboardStats(deliveryUser, 1));
    EXPECT_EQ(stats.pendingPickupCount, before.pendingPickupCount + 1);
    ASSERT_EQ(stats.activeCount, before.activeCount + 1);
    EXPECT_EQ(stats.activeOrders.first().id, first);

    // Another member cannot take it, and nobody takes another shop's order.
    addDeliveryMember(QStringLiteral("40"));
    // Signing in changes who the service sees. The same repository object then acts for member 40.
    env->signIn(QStringLiteral("40"), QStringLiteral("1"), {QStringLiteral("1")});
    // The order is still pending but already has a picker, which is enough to refuse anyone else.
    EXPECT_EQ(failureOf(repository->pickOrder(QStringLiteral("40"), first)),
              "Order is not available for pickup");
    // For another shop's order the answer is "not found" and not "not available", so the member
    // does not learn that it exists.
    const QString otherShops = addOrder("DELIVERY", "PENDING", "2");
    EXPECT_EQ(failureOf(repository->pickOrder(QStringLiteral("40"), otherShops)),
              "Order not found");
    // A pick in someone else's name is refused: the picker is the signed-in member.
    EXPECT_EQ(failureOf(repository->pickOrder(deliveryUser, second)),
              "Orders are picked up for oneself only");
    // The refusal must leave no trace. addOrder never writes this field, so its mere presence
    // would mean the refused pick was stored.
    EXPECT_FALSE(store().get(OrderLedger::collection, second)->contains(u"deliveryBoyId"));

    // Delivered by the member who holds it: counted as theirs.
    env->signIn(deliveryUser, QStringLiteral("1"), {QStringLiteral("1")});
    // The returned order is not needed here, but answerOf still fails the test if the delivery is
    // refused.
    answerOf(repository->deliverOrder(first, deliveryUser));
    stats = answerOf(repository->getDashboardStats(deliveryUser, 1));
    // The order has left the active list, which is back at its starting count, and has moved to
    // the completed ones.
    EXPECT_EQ(stats.activeCount, before.activeCount);
    EXPECT_EQ(stats.completedCount, before.completedCount + 1);
    // The holder's repeated pick is answered only while the order is under way. Once it is
    // delivered, even the member who held it is refused.
    EXPECT_EQ(failureOf(repository->pickOrder(deliveryUser, first)),
              "Order is not available for pickup");
}

TEST_F(DeliveryOrdersTest, AnOrderGoesToItsOwnDeliveryAddressNotTheCustomersHome)
{
    // Signed in as delivery staff, since the addresses are read from the pick-up list of the
    // dashboard.
    env->signIn(deliveryUser, QStringLiteral("1"), {QStringLiteral("1")});
    const auto customer =
        store().insert(QStringLiteral("customers"),
                       {{QStringLiteral("shopId"), 1},
                        {QStringLiteral("name"), QStringLiteral("Asha Verma")},
                        {QStringLiteral("phone"), QStringLiteral("9812345670")},
                        {QStringLiteral("address"), QStringLiteral("Flat 12, Green Residency")}});
    // Both orders share this time, a minute ahead of now, and the same invoice number. They differ
    // only in the extra fields, so the lookup below goes by id.
    const QString now = QDateTime::currentDateTimeUtc().addSecs(60).toString(Qt::ISODate);
    const auto insertOrder = [&](const QJsonObject &extra) {
        QJsonObject order{{QStringLiteral("shopId"), 1},
                          {QStringLiteral("invoiceNumber"), QStringLiteral("INV-ADDR")},
                          {QStringLiteral("customerId"), customer->value(u"id")},
                          {QStringLiteral("orderType"), QStringLiteral("DELIVERY")},
                          {QStringLiteral("status"), QStringLiteral("PENDING")},
                          {QStringLiteral("grandTotal"), 250.0},
                          {QStringLiteral("createdAt"), now}};
        // Inserting a key that is already there replaces its value, so extra can override the
        // defaults as well as add to them.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            order.insert(it.key(), it.value());
        return DemoStore::idText(store().insert(OrderLedger::collection, order)->value(u"id"));
    };
    // The delivery address differs from the customer's, so the check below shows which of the two
    // was taken.
    const QString portal =
        insertOrder({{QStringLiteral("deliveryAddress"), QStringLiteral("Office 501, Tech Park")},
                     {QStringLiteral("channel"), QStringLiteral("PORTAL")}});
    const QString counter = insertOrder({});

    const DeliveryBoyDashboardStats stats =
        answerOf(repository->getDashboardStats(deliveryUser, 1));
    const auto addressOf = [&](const QString &id) {
        for (const DeliveryOrder &shown : stats.pendingPickupOrders) {
            if (shown.id == id)
                return shown.customerAddress.value_or(QStringLiteral("(none)"));
        }
        return QStringLiteral("(not listed)");
    };
    EXPECT_EQ(addressOf(portal), QStringLiteral("Office 501, Tech Park"));
    // An order booked at the counter has no address of its own: the customer's home it is.
    EXPECT_EQ(addressOf(counter), QStringLiteral("Flat 12, Green Residency"));
}

TEST_F(DeliveryOrdersTest, OnlyDeliveryStaffPickOrders)
{
    // The order is open and in the member's own shop, and the member picks in their own name, so
    // the role is the one reason left to refuse.
    const QString id = addOrder("DELIVERY", "PENDING");
    env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
    EXPECT_EQ(failureOf(repository->pickOrder(QStringLiteral("1"), id)),
              "Only delivery staff can pick up an order");
}

TEST_F(DeliveryOrdersTest, TheShopsListPagesByTwentyWithItsChipsTypeAndSearch)
{
    // i runs from 0 to 22: the 12 even values become pending orders and the 11 odd ones delivered.
    // The counts below come from this.
    for (int i = 0; i < 23; ++i)
        addOrder("DELIVERY", i % 2 == 0 ? "PENDING" : "DELIVERED");
    addOrder("TAKEAWAY", "PENDING", "1", QStringLiteral("TA-0001"));
    env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
    // The listing holds a pointer to this cubit, so it is declared first and outlives the listing.
    SearchTextCubit search;
    DeliveryOrdersCubit listing(&search, orders, env->session());

    settled(listing.loadInitialData());
    // The first page is full at twenty rows, while the summary already counts all 23 delivery
    // orders. The takeaway order is in neither.
    EXPECT_EQ(listing.state().rows.size(), 20);
    ASSERT_TRUE(listing.state().summary);
    EXPECT_EQ(listing.state().summary->totalOrder, 23);
    EXPECT_EQ(listing.state().summary->pending, 12);
    // Three orders are left over. Without this check a page that never loaded would show up only
    // as a wrong row count.
    ASSERT_TRUE(listing.canFetchMore());
    settled(listing.loadNextPage());
    // The next page is added to the rows already shown: 20 + 3.
    EXPECT_EQ(listing.state().rows.size(), 23);
    EXPECT_FALSE(listing.canFetchMore());

    // The query is replaced as a whole. Only the filter is named here, and the order type falls
    // back to its default, which the request checked below sends as DELIVERY.
    settled(listing.setQuery({.filter = DeliveryOrderFilter::delivered}));
    EXPECT_EQ(listing.state().rows.size(), 11);
    // The last request to the path is the one this query caused; the two pages before it are
    // earlier in the list.
    const DevRequest asked = env->requestsTo(QStringLiteral("/orders")).constLast();
    EXPECT_EQ(asked.queryValue(QStringLiteral("status")), QStringLiteral("DELIVERED"));
    EXPECT_EQ(asked.queryValue(QStringLiteral("type")), QStringLiteral("DELIVERY"));

    // The type goes back to all statuses and reads its own counts.
    listing.setOrderType(QStringLiteral("TAKEAWAY"));
    // Setting the type hands back no task to wait for, so the state is polled. Rows and summary
    // are awaited together, because either may still belong to the previous type when the other
    // has arrived.
    EXPECT_TRUE(TestWait::until([&] {
        return listing.state().rows.size() == 1 && listing.state().summary &&
               listing.state().summary->totalOrder == 1;
    }));
    // The delivered filter set above must not carry over to the new type, or the pending takeaway
    // order would not show.
    EXPECT_EQ(listing.state().query.filter, DeliveryOrderFilter::all);
    // "All" is asked for by leaving the status out of the request, not by sending a value for it.
    EXPECT_FALSE(env->requestsTo(QStringLiteral("/orders"))
                     .constLast()
                     .query.hasQueryItem(QStringLiteral("status")));

    // A blank search is sent as none; a number finds its order.
    settled(listing.setQuery(
        {.orderType = QStringLiteral("TAKEAWAY"), .search = QStringLiteral("  ")}));
    EXPECT_FALSE(env->requestsTo(QStringLiteral("/orders"))
                     .constLast()
                     .query.hasQueryItem(QStringLiteral("search")));
    settled(listing.setQuery(
        {.orderType = QStringLiteral("TAKEAWAY"), .search = QStringLiteral("ta-0001")}));
    // Typed in small letters, found as TA-0001: the case of the number does not matter.
    EXPECT_EQ(listing.state().rows.size(), 1);
    // The listing is closed before the search cubit it was given, so it never works with a closed
    // one.
    listing.close();
    search.close();
}

TEST_F(DeliveryOrdersTest, WithoutAnActiveShopNothingIsAskedAndTheListSaysSo)
{
    // The member is signed in, but with no shop to read orders for.
    env->signIn(QStringLiteral("1"), QString());
    SearchTextCubit search;
    DeliveryOrdersCubit listing(&search, orders, env->session());
    settled(listing.loadInitialData());
    // The message comes from the app itself, as the two checks on the requests show that the
    // service was never asked.
    EXPECT_EQ(listing.body(), ListBody::Error);
    EXPECT_EQ(listing.errorMessage(),
              QStringLiteral("No shop selected. Please choose a shop and try again."));
    // The rows and the counts are read from separate paths, so both have to stay untouched.
    EXPECT_TRUE(env->requestsTo(QStringLiteral("/orders")).isEmpty());
    EXPECT_TRUE(env->requestsTo(QStringLiteral("/orders/stats")).isEmpty());
    listing.close();
    search.close();
}

TEST_F(DeliveryOrdersTest, AFailedMarkDeliveredIsToldAndTheOrderKeepsItsStatus)
{
    const QString id = addOrder("DELIVERY", "PENDING");
    env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
    SearchTextCubit search;
    DeliveryOrdersCubit listing(&search, orders, env->session());
    settled(listing.loadInitialData());
    // Ends the test here if the row is missing, since the last check reads the first one.
    ASSERT_EQ(listing.state().rows.size(), 1);

    // Removed behind the listing's back: the row is still shown, but the service no longer knows
    // the order and refuses the delivery.
    store().remove(OrderLedger::collection, id);
    // The task ends with false instead of throwing; the reason is then read from the cubit.
    EXPECT_FALSE(settled(listing.markDeliveredNow(id)));
    EXPECT_EQ(listing.deliverStatus(), ActionStatus::Failure);
    EXPECT_EQ(listing.deliverErrorMessage(), QStringLiteral("Order not found"));
    // The row must not be left showing a delivery that the service refused.
    EXPECT_EQ(listing.state().rows.first().status, DeliveryOrderStatus::pending);
    listing.close();
    search.close();
}

TEST(DeliveryOrderReceipt, PrintsOneCopyOfTheOrderInTheShopsLayoutWithoutPaymentRows)
{
    // The amounts fit together: 2 × 138.10 = 276.20 and 0.25 × 160 = 40.00 make the subtotal of
    // 316.20, and 13.81 tax brings the total to 330.01.
    const DeliveryOrder order{
        .id = QStringLiteral("7"),
        .orderNumber = QStringLiteral("INV-1-000007"),
        .customerName = QStringLiteral("Neha Kulkarni"),
        .items = {{.name = QStringLiteral("Basmati Rice 1 kg"),
                   .unitPrice = 138.1,
                   .unit = QStringLiteral("PIECE"),
                   .quantity = 2,
                   .lineTotal = 276.2},
                  {.name = QStringLiteral("Toor Dal (loose)"),
                   .unitPrice = 160,
                   .unit = QStringLiteral("KG"),
                   .quantity = 0.25,
                   .lineTotal = 40}},
        .subtotal = 316.2,
        .gst = 13.81,
        .total = 330.01,
    };
    ReceiptSettings settings;
    // Set to something other than one, so that the check on the copies can tell a fixed number
    // from the setting.
    settings.printCopies = 3;

    const ReceiptPrintJob job = deliveryOrderReceipt(order, settings);
    EXPECT_EQ(job.receiptNumber, QStringLiteral("INV-1-000007"));
    ASSERT_EQ(job.items.size(), 2);
    // Quantities are printed as text: a whole number keeps one decimal, 2 becoming "2.0", and a
    // loose weight keeps its own decimals.
    EXPECT_EQ(job.items[0].quantity, QStringLiteral("2.0"));
    EXPECT_EQ(job.items[1].quantity, QStringLiteral("0.25"));
    EXPECT_EQ(job.items[1].unit, QStringLiteral("KG"));
    // Compared exactly and not within a tolerance: amounts added up anew from the lines could miss
    // by a rounding.
    EXPECT_EQ(job.total, 330.01);
    EXPECT_EQ(job.subtotal, 316.2);
    EXPECT_EQ(job.tax, 13.81);
    EXPECT_EQ(job.copies, 1) << "one copy whatever the settings say";
    EXPECT_EQ(job.layout, settings.printLayout());
    EXPECT_EQ(job.customerName, QStringLiteral("Neha Kulkarni"));
    // These stay unset, and not zero, so the receipt has nothing to print a row from.
    EXPECT_FALSE(job.paymentMethod);
    EXPECT_FALSE(job.roundOff);
    EXPECT_FALSE(job.discount);

    // Without shop settings the job carries no layout at all, and it must still be possible to
    // build it.
    EXPECT_FALSE(deliveryOrderReceipt(order, std::nullopt).layout) << "the plain layout";
}

// Only an order still on its way owes: a delivered, cancelled or returned order shows no due on
// its card, whatever due it is read with.
TEST(DeliveryOrderRow, ShowsADueOnlyOnAPendingOrder)
{
    // roleValue takes a role's position in roleNames(), so the position is looked up by name and
    // stays right when roles are added or moved.
    const int due = int(DeliveryOrderRow::roleNames().indexOf("dueText"));
    const struct
    {
        DeliveryOrderStatus status;
        bool shown;
    } cases[] = {{DeliveryOrderStatus::pending, true},
                 {DeliveryOrderStatus::delivered, false},
                 {DeliveryOrderStatus::cancelled, false},
                 {DeliveryOrderStatus::returned, false}};
    for (const auto &c : cases) {
        // Names the status in the failure message, which the bare true or false of the check would
        // not show.
        SCOPED_TRACE(deliveryStatusName(c.status).toStdString());
        // The due is 110 in each case, so the status alone decides whether it is shown. A hidden
        // due is an empty text.
        const DeliveryOrderRow row{DeliveryOrder{.dueAmount = 110, .status = c.status}};
        EXPECT_EQ(!row.roleValue(due).toString().isEmpty(), c.shown);
    }
}
