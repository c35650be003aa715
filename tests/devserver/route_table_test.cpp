/*
 * Checks how a route table turns a method and a path into one of three outcomes: a handler with
 * its decoded arguments, a path known only under other methods, or nothing. The fixture builds the
 * same six routes afresh for each test. Each handler answers the name it was made with, so a test
 * learns which route won by running the handler it got back. The table is called directly, with no
 * server in between.
 */
#include "route_table.h"

#include <gtest/gtest.h>

namespace {
RouteHandler routeTableTestHandler(const QString &name)
{
    // The lambda keeps its own copy of name, so it can run after the caller's string is gone.
    return [name](const DevRequest &) {
        return DevResponse{200, {{QStringLiteral("route"), name}}};
    };
}

QString routeTableTestAnswer(const RouteTable::Match &match)
{
    if (match.kind != RouteTable::Match::Kind::Found)
        return QStringLiteral("<none>");
    return match.handler(DevRequest{}).body.value(QStringLiteral("route")).toString();
}

class RouteTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered with the argument routes first, so that the winner is not the first added.
        table.add(HttpMethod::Get, QStringLiteral("/products/<id>"), routeTableTestHandler("one"));
        // This path also fits "/products/<id>" with "stats" as the id; taking the first fit would
        // answer "one".
        table.add(HttpMethod::Get, QStringLiteral("/products/stats"),
                  routeTableTestHandler("stats"));
        table.add(HttpMethod::Get, QStringLiteral("/products"), routeTableTestHandler("list"));
        table.add(HttpMethod::Post, QStringLiteral("/products"), routeTableTestHandler("create"));
        table.add(HttpMethod::Get, QStringLiteral("/products/<id>/analytics"),
                  routeTableTestHandler("analytics"));
        table.add(HttpMethod::Patch, QStringLiteral("/auth/pin/require/<shopId>"),
                  routeTableTestHandler("pin"));
    }
    RouteTable table;
};
} // namespace

TEST_F(RouteTableTest, PicksTheMostLiteralPatternAndRejectsEmptySegments)
{
    const struct
    {
        HttpMethod method;
        const char *path;
        const char *expected;
    } cases[] = {
        {HttpMethod::Get, "/products", "list"},
        {HttpMethod::Post, "/products", "create"},
        {HttpMethod::Get, "/products/stats", "stats"},
        {HttpMethod::Get, "/products/17", "one"},
        {HttpMethod::Get, "/products/17/analytics", "analytics"},
        {HttpMethod::Patch, "/auth/pin/require/2", "pin"},
        // An empty id never reaches the collection or an argument route.
        {HttpMethod::Get, "/products/", "<none>"},
        {HttpMethod::Get, "/products//analytics", "<none>"},
        {HttpMethod::Get, "/products/17/", "<none>"},
        {HttpMethod::Get, "/product", "<none>"},
        {HttpMethod::Get, "/", "<none>"},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(
            routeTableTestAnswer(table.match(testCase.method, QString::fromLatin1(testCase.path))),
            QString::fromLatin1(testCase.expected))
            << testCase.path;
    }
}

TEST_F(RouteTableTest, DecodesArgumentsAndKeepsEncodedSlashesInOneSegment)
{
    // Splitting has to come before decoding: decoded first, "a%2Fb" would become two segments and
    // the three-segment pattern would no longer fit.
    const RouteTable::Match match =
        table.match(HttpMethod::Get, QStringLiteral("/products/a%2Fb%20c/analytics"));
    ASSERT_EQ(match.kind, RouteTable::Match::Kind::Found);
    EXPECT_EQ(match.pathArgs.value(QStringLiteral("id")), QStringLiteral("a/b c"));
}

TEST_F(RouteTableTest, KnownPathWithAnotherMethodListsTheAllowedOnes)
{
    const RouteTable::Match match = table.match(HttpMethod::Delete, QStringLiteral("/products"));
    EXPECT_EQ(match.kind, RouteTable::Match::Kind::MethodNotAllowed);
    // The comparison is ordered, Get before Post.
    EXPECT_EQ(match.allowedMethods, (QList<HttpMethod>{HttpMethod::Get, HttpMethod::Post}));

    EXPECT_EQ(table.match(HttpMethod::Delete, QStringLiteral("/nothing")).kind,
              RouteTable::Match::Kind::NotFound);
}

TEST_F(RouteTableTest, RegisteringAPatternAgainReplacesItsHandler)
{
    table.add(HttpMethod::Get, QStringLiteral("/products"), routeTableTestHandler("list v2"));
    EXPECT_EQ(routeTableTestAnswer(table.match(HttpMethod::Get, QStringLiteral("/products"))),
              QStringLiteral("list v2"));
}
