/*
 * Builds JSON values with OrderedJson and compares the bytes they write, above all the order of
 * object members. insert() and append() can be chained, so nested bodies are written as one
 * expression. Other tests cover text escaping, numbers JSON cannot hold, and conversion from and
 * to Qt's JSON types.
 */
#include "platform/json/ordered_json.h"

#include <QJsonDocument>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(OrderedJsonTest, WritesMembersInTheOrderTheyWereAdded)
{
    OrderedJson body = OrderedJson::object();
    // The numbers, null and bool must come out unquoted, while "7" was given as text and keeps its
    // quotes.
    body.insert(QStringLiteral("shopId"), QStringLiteral("7"))
        .insert(QStringLiteral("items"),
                OrderedJson::array().append(OrderedJson::object()
                                                .insert(QStringLiteral("qty"), 2.75)
                                                .insert(QStringLiteral("id"), 12)))
        .insert(QStringLiteral("total"), 0)
        .insert(QStringLiteral("customer"), nullptr)
        .insert(QStringLiteral("credit"), false);

    EXPECT_EQ(
        body.toJson(),
        QByteArray(
            R"({"shopId":"7","items":[{"qty":2.75,"id":12}],"total":0,"customer":null,"credit":false})"));
}

TEST(OrderedJsonTest, ReplacingAMemberKeepsItsPlace)
{
    OrderedJson body = OrderedJson::object();
    // The second "b" changes the value in the first position, so the result is b, a and not a, b.
    body.insert(QStringLiteral("b"), 1)
        .insert(QStringLiteral("a"), 2)
        .insert(QStringLiteral("b"), 3);
    EXPECT_EQ(body.toJson(), QByteArray(R"({"b":3,"a":2})"));
}

TEST(OrderedJsonTest, EscapesTextAsJsonRequires)
{
    const OrderedJson text(QStringLiteral("quote \" slash \\ line\n दूध"));
    // A text alone writes a bare JSON string. QJsonDocument holds an array or an object at the
    // top, hence the brackets.
    const QJsonDocument parsed = QJsonDocument::fromJson("[" + text.toJson() + "]");
    ASSERT_TRUE(parsed.isArray());
    EXPECT_EQ(parsed.array().at(0).toString(), QStringLiteral("quote \" slash \\ line\n दूध"));
}

TEST(OrderedJsonTest, NonFiniteNumbersAreWrittenAsNullAndFoundAtAnyDepth)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(OrderedJson(infinity).toJson(), QByteArray("null"));
    EXPECT_EQ(OrderedJson(std::numeric_limits<double>::quiet_NaN()).toJson(), QByteArray("null"));

    OrderedJson line = OrderedJson::object();
    // 1e308 is near the top of the double range but still finite, so size alone must not trip
    // isFinite().
    line.insert(QStringLiteral("amount"), 1e308).insert(QStringLiteral("quantity"), 2.5);
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("product"), OrderedJson::array().append(line))
        .insert(QStringLiteral("shopId"), qint64(7))
        .insert(QStringLiteral("note"), nullptr);
    EXPECT_TRUE(body.isFinite());
    // The infinite number ends up inside an object inside an array inside the body, so isFinite()
    // has to look through every level.
    line.insert(QStringLiteral("quantity"), -infinity);
    body.insert(QStringLiteral("product"), OrderedJson::array().append(line));
    EXPECT_FALSE(body.isFinite());
    EXPECT_FALSE(OrderedJson::array().append(OrderedJson(std::nan(""))).isFinite());
}

TEST(OrderedJsonTest, RoundTripsThroughQtJsonTypes)
{
    const QJsonObject source{{QStringLiteral("name"), QStringLiteral("Rice")},
                             {QStringLiteral("price"), 52.5},
                             {QStringLiteral("stock"), 40},
                             {QStringLiteral("tags"), QJsonArray{QStringLiteral("loose"), true}}};
    const OrderedJson json(source);
    // Compared as Qt values, so this checks content and not member order.
    EXPECT_EQ(json.toJsonValue(), QJsonValue(source));
    // find() gives a pointer to the member, or null when there is none, as the next check shows; a
    // whole number is written without a fraction.
    EXPECT_EQ(json.find(QStringLiteral("stock"))->toJson(), QByteArray("40"));
    EXPECT_EQ(json.find(QStringLiteral("missing")), nullptr);
}
