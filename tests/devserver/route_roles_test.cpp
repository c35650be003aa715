// Who may call which route of the stand-in: the role table the dispatcher consults covers every
// route, each role is answered by it route by route, and each refusal names the action it refuses
// and who may take it.
#include "auth/route_roles.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Ties a demo user to the role that user has. The name only labels failures, the user id is what
// calls are made with, and the role is a bit to test against a rule's roles.
struct DemoRole
{
    const char *name;
    QString userId;
    RouteRoles::Role role;
};

const DemoRole demoRoles[] = {
    {"shop admin", QStringLiteral("1"), RouteRoles::shopAdmin},
    {"shop manager", QStringLiteral("2"), RouteRoles::shopManager},
    {"seller", QStringLiteral("3"), RouteRoles::seller},
    {"delivery staff", QStringLiteral("4"), RouteRoles::deliveryStaff},
    {"customer", QStringLiteral("5"), RouteRoles::customer},
};

// A route's pattern with every argument an id no record has: a call that gets past the table
// changes nothing.
QString pathOf(const QString &pattern)
{
    // The leading slash is dropped to make the path relative to the base URL. A pattern for a
    // shop's details, with its argument in angle brackets, becomes shops/999999/details.
    QString path = pattern.mid(1);
    path.replace(QRegularExpression(QStringLiteral("<[^>]+>")), QStringLiteral("999999"));
    return path;
}

// Joins method and pattern into one text, so that routes and rules can be compared as sets and two
// methods on the same pattern stay apart.
QString key(HttpMethod method, const QString &pattern)
{
    return QString::fromLatin1(httpMethodName(method)) + u' ' + pattern;
}

} // namespace

// Collects the routes the server registered and the rules in the table, then compares the two both
// ways: a route without a rule and a rule without a route each fail.
TEST(RouteRoles, EveryRouteHasOneEntryAndEveryEntryARoute)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    QSet<QString> registered;
    for (const RouteTable::Entry &route : fixture.server().routes())
        registered.insert(key(route.method, route.pattern));
    QSet<QString> listed;
    for (const RouteRoles::Rule &rule : RouteRoles::rules()) {
        const QString entry = key(rule.method, QString::fromLatin1(rule.pattern));
        // Checked before the insert, because a set would swallow a second entry without a trace.
        EXPECT_FALSE(listed.contains(entry)) << "listed twice: " << entry.toStdString();
        listed.insert(entry);
        // An open route still needs its entry, but refuses no role, so it has no roles or action
        // to check.
        if (rule.open)
            continue;
        EXPECT_NE(rule.roles, 0u) << entry.toStdString();
        // A refusal names who may take the action and the action, never a route.
        ASSERT_NE(rule.action, nullptr) << entry.toStdString();
        const QString text = RouteRoles::refusalText(rule);
        // Two spaces in a row are what remains when no role name was put between "Only" and "can".
        EXPECT_FALSE(text.startsWith(u"Only  can")) << entry.toStdString();
        EXPECT_FALSE(text.contains(u'/')) << text.toStdString();
    }
    for (const QString &route : registered)
        EXPECT_TRUE(listed.contains(route)) << "no role entry: " << route.toStdString();
    for (const QString &entry : listed)
        EXPECT_TRUE(registered.contains(entry)) << "no such route: " << entry.toStdString();
}

// Calls each route that is not open once with a bad token and once as each of the five roles. The
// ids in the paths match no record, so a call let through ends in some other answer, which is
// enough here.
TEST(RouteRoles, EachRoleIsLetThroughOrRefusedAsTheTableSays)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    for (const RouteRoles::Rule &rule : RouteRoles::rules()) {
        if (rule.open)
            continue;
        const QString pattern = QString::fromLatin1(rule.pattern);
        SCOPED_TRACE(key(rule.method, pattern).toStdString());
        const QByteArray method = httpMethodName(rule.method);
        // Methods other than GET get an empty JSON object, so that they carry a body that parses.
        const QByteArray body = rule.method == HttpMethod::Get ? QByteArray() : "{}";
        // A token that is not valid gives 401, not 403: who is calling is settled before what
        // their role may do.
        EXPECT_EQ(caller.callWithToken("not-a-token", method, pathOf(pattern), body).status, 401);
        for (const DemoRole &role : demoRoles) {
            SCOPED_TRACE(role.name);
            const ProbeReply reply = caller.call(role.userId, method, pathOf(pattern), body);
            const QString message = reply.json().value(u"message").toString();
            // The status alone is not enough, since a route may answer 403 for reasons of its own.
            // Only the rule's exact text marks a refusal by the table.
            const bool refusedByTable =
                reply.status == 403 && message == RouteRoles::refusalText(rule);
            // Checks both directions at once. For a rule admitting shop admin and shop manager,
            // the seller's bit gives 0 and the table's refusal is expected; the manager's bit
            // gives non-zero, and any answer but that refusal passes.
            EXPECT_EQ(refusedByTable, (rule.roles & role.role) == 0)
                << reply.status << " " << message.toStdString();
            if (reply.status == 403) {
                // A 403 from the route itself must give a message too.
                EXPECT_FALSE(message.isEmpty());
            }
        }
    }
}

// Sends calls that name demo records, unlike the test above, so one wrongly let through could
// change data. That is why the records are compared afterwards as well as the answers.
TEST(RouteRoles, TheRefusalsTheServiceWasFoundToMissAreMade)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    const QString delivery = QStringLiteral("4");
    const QString seller = QStringLiteral("3");
    struct Case
    {
        QString user;
        QByteArray method;
        QString target;
        QByteArray body;
        const char *refusal;
    };
    const Case cases[] = {
        {delivery, "POST", "purchase-orders/4/receive",
         R"({"items": [{"purchaseOrderItemId": 4002, "receivedQty": 1}]})",
         "Only owners, managers and sellers can receive ordered goods"},
        {delivery, "PATCH", "stock-transfers/1/approve", "{}",
         "Only owners and managers can approve a stock transfer"},
        {delivery, "POST", "customers/3/credit-account/transaction",
         R"({"type": "DEBIT", "amount": 450})",
         "Only owners, managers and sellers can write an udhaar entry"},
        {delivery, "DELETE", "customers/4", {}, "Only owners and managers can remove a customer"},
        {delivery, "PATCH", "shops/1/details", R"({"storeName": "Mine"})",
         "Only owners and managers can change the shop's details"},
        {seller, "DELETE", "suppliers/1", {}, "Only owners and managers can remove a supplier"},
    };
    // Snapshot of the three records that the receipt, the udhaar entry and the details change are
    // aimed at. QJsonObject keeps its keys sorted, so equal content gives equal text.
    const QByteArray before =
        QJsonDocument(
            QJsonObject{
                {"po", *fixture.store().get(QStringLiteral("purchaseOrders"), QStringLiteral("4"))},
                {"customer",
                 *fixture.store().get(QStringLiteral("customers"), QStringLiteral("3"))},
                {"shop", *fixture.store().get(QStringLiteral("shops"), QStringLiteral("1"))}})
            .toJson();
    for (const Case &test : cases) {
        SCOPED_TRACE((test.method + ' ' + test.target.toUtf8()).toStdString());
        const ProbeReply reply = caller.call(test.user, test.method, test.target, test.body);
        EXPECT_EQ(reply.status, 403);
        // The full sentence is compared, written out here rather than taken from refusalText, so a
        // change in the table's wording or roles shows up.
        EXPECT_EQ(reply.json().value(u"message").toString(), QString::fromUtf8(test.refusal));
    }
    // The two DELETE calls are checked by their targets still being there.
    EXPECT_TRUE(fixture.store().get(QStringLiteral("customers"), QStringLiteral("4")));
    EXPECT_TRUE(fixture.store().get(QStringLiteral("suppliers"), QStringLiteral("1")));
    // Built the same way as the snapshot, key for key; the two must be kept in step.
    EXPECT_EQ(
        QJsonDocument(
            QJsonObject{
                {"po", *fixture.store().get(QStringLiteral("purchaseOrders"), QStringLiteral("4"))},
                {"customer",
                 *fixture.store().get(QStringLiteral("customers"), QStringLiteral("3"))},
                {"shop", *fixture.store().get(QStringLiteral("shops"), QStringLiteral("1"))}})
            .toJson(),
        before);
}

TEST(RouteRoles, EveryStaffMemberReadsTheShopsDetailsAndReceiptSettings)
{
    // The profile of every staff member shows the shop's details, and every receipt reads its
    // settings; a customer has neither.
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    for (const char *target : {"shops/1/details", "shops/1/settings"}) {
        for (const DemoRole &role : demoRoles) {
            SCOPED_TRACE(std::string(target) + " " + role.name);
            const ProbeReply reply = caller.call(role.userId, "GET", QString::fromLatin1(target));
            // The customer is the one role expected to be refused; the other four, delivery staff
            // included, must get 200 on both targets.
            EXPECT_EQ(reply.status, role.role == RouteRoles::customer ? 403 : 200)
                << reply.json().value(u"message").toString().toStdString();
        }
    }
}
