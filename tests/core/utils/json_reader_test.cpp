/*
 * Covers two families of JSON readers. The lenient ones convert between kinds, such as numeric
 * text to a number, and give no value or an empty container when they can't; the strict ones
 * accept a single kind and throw a JsonTypeError naming the member. Both treat null like an absent
 * member. Small helpers parse a fragment or a row and turn a thrown error into its message, so
 * that most tests can be plain tables of input and expected result.
 */
#include "core/utils/json_reader.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace json_reader_test {
// The member "v" of {"v": <json>}; an absent member when json is null.
QJsonValue memberV(const char *json)
{
    // Looking up a key in an empty object gives an undefined value, which Qt keeps apart from a
    // JSON null.
    if (!json)
        return QJsonObject().value(u"v");
    // Wrapping the fragment in an object lets a bare value such as 12 or null be parsed as part of
    // a whole document.
    const QByteArray document = QByteArrayLiteral("{\"v\":") + json + '}';
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(document, &error).object();
    // A mistyped fragment would otherwise give an empty object and pass for an absent member, so
    // the parse error is reported together with the text.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << document.constData();
    return object.value(u"v");
}

QJsonObject objectOf(const char *json)
{
    // Makes no parse check, unlike memberV(): malformed text gives an empty object, in which every
    // member reads as absent.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The message of the JsonTypeError that reading throws; empty when it throws none.
QString errorOf(const std::function<void()> &read)
{
    // Only JsonTypeError is turned into text; an exception of another type passes through to the
    // test framework.
    try {
        read();
    } catch (const JsonTypeError &error) {
        return error.message();
    }
    return {};
}
} // namespace json_reader_test

using json_reader_test::errorOf;
using json_reader_test::memberV;
using json_reader_test::objectOf;

TEST(JsonReader, TextFormOfEveryKind)
{
    // Numbers take their shortest form, so 12.0 reads as "12", and containers become compact JSON.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so that row fails if whole numbers
    // pass through one. Text is kept as it is, spaces included.
    const struct
    {
        const char *json;
        std::optional<QString> expected;
    } cases[] = {
        {nullptr, std::nullopt},
        {"null", std::nullopt},
        {"\"Asha\"", QStringLiteral("Asha")},
        {"\"\"", QString()},
        {"\" 12 \"", QStringLiteral(" 12 ")},
        {"42", QStringLiteral("42")},
        {"-7", QStringLiteral("-7")},
        {"12.0", QStringLiteral("12")},
        {"12.5", QStringLiteral("12.5")},
        {"0.1", QStringLiteral("0.1")},
        {"9007199254740993", QStringLiteral("9007199254740993")},
        {"true", QStringLiteral("true")},
        {"false", QStringLiteral("false")},
        {"[1, \"a\"]", QStringLiteral("[1,\"a\"]")},
        {"{\"k\": 1}", QStringLiteral("{\"k\":1}")},
    };
    for (const auto &c : cases) {
        // A null pointer must not be streamed as text, so the absent case gets a name of its own.
        const auto where = c.json ? c.json : "absent";
        EXPECT_EQ(Json::optionalText(memberV(c.json)), c.expected) << where;
        // The fallback may stand in only where optionalText() gives none; an empty string counts
        // as a value and stays empty.
        EXPECT_EQ(Json::text(memberV(c.json), QStringLiteral("-")),
                  c.expected.value_or(QStringLiteral("-")))
            << where;
    }
}

TEST(JsonReader, NumbersFromJsonNumbersAndNumericText)
{
    // The three readers part ways on 12.5: integer() gives none, truncatedInteger() gives 12 and
    // real() gives 12.5. Truncation goes towards zero, so -2.5 gives -2. 1e20 is beyond qint64,
    // which leaves only the real value.
    const struct
    {
        const char *json;
        std::optional<qint64> integer;
        std::optional<qint64> truncated;
        std::optional<double> real;
    } cases[] = {
        {nullptr, std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
        {"12", 12, 12, 12.0},
        // The parser keeps no difference between 12 and 12.0.
        {"12.0", 12, 12, 12.0},
        {"1e2", 100, 100, 100.0},
        {"12.5", std::nullopt, 12, 12.5},
        {"-2.5", std::nullopt, -2, -2.5},
        {"0.5", std::nullopt, 0, 0.5},
        {"0", 0, 0, 0.0},
        {"9223372036854775807", 9223372036854775807LL, 9223372036854775807LL,
         9223372036854775807.0},
        {"1e20", std::nullopt, std::nullopt, 1e20},
        {"\"12\"", 12, 12, 12.0},
        {"\" 12 \"", 12, 12, 12.0},
        {"\"+7\"", 7, 7, 7.0},
        {"\"007\"", 7, 7, 7.0},
        {"\"-3\"", -3, -3, -3.0},
        // Text keeps its form: "12.0" is not an integer.
        {"\"12.0\"", std::nullopt, std::nullopt, 12.0},
        {"\"120.50\"", std::nullopt, std::nullopt, 120.5},
        {"\"1e3\"", std::nullopt, std::nullopt, 1000.0},
        {"\".5\"", std::nullopt, std::nullopt, 0.5},
        {"\"12a\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"1,000\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"nan\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"inf\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"1e999\"", std::nullopt, std::nullopt, std::nullopt},
        {"\"9223372036854775808\"", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"\"१२\"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"[12]", std::nullopt, std::nullopt, std::nullopt},
        {"{\"v\": 12}", std::nullopt, std::nullopt, std::nullopt},
    };
    // For text, both integer readers want plain digits with an optional sign, so "120.50" and
    // "1e3" are read by real() alone. The text 9223372036854775808 is 2^63, one past the largest
    // qint64, and "1e999" is too large even for a double.
    for (const auto &c : cases) {
        const auto where = c.json ? c.json : "absent";
        const QJsonValue value = memberV(c.json);
        EXPECT_EQ(Json::integer(value), c.integer) << where;
        EXPECT_EQ(Json::truncatedInteger(value), c.truncated) << where;
        EXPECT_EQ(Json::real(value), c.real) << where;
    }
}

TEST(JsonReader, FlagsFromBooleansNumbersAndWords)
{
    // A number other than zero is true, even 2.5. Words are trimmed and compared without regard to
    // case, but only true, false, 1 and 0 are known: "yes" gives none.
    const struct
    {
        const char *json;
        std::optional<bool> expected;
    } cases[] = {
        {nullptr, std::nullopt},
        {"null", std::nullopt},
        {"true", true},
        {"false", false},
        {"1", true},
        {"0", false},
        {"2.5", true},
        {"\"true\"", true},
        {"\" TRUE \"", true},
        {"\"False\"", false},
        {"\"1\"", true},
        {"\"0\"", false},
        {"\"yes\"", std::nullopt},
        {"\"\"", std::nullopt},
        {"[]", std::nullopt},
        {"{}", std::nullopt},
    };
    // No value is kept apart from false, so a caller can tell an unreadable flag from one that is
    // switched off.
    for (const auto &c : cases)
        EXPECT_EQ(Json::flag(memberV(c.json)), c.expected) << (c.json ? c.json : "absent");
}

TEST(JsonReader, ContainersOfTheWrongKindReadEmpty)
{
    EXPECT_EQ(Json::object(memberV("{\"a\": 1}")).value(u"a").toInt(), 1);
    EXPECT_EQ(Json::array(memberV("[1, 2]")).size(), 2);
    // A value of the wrong kind gives an empty container and no error, so a caller can loop over
    // the result without a check; the strict readers throw instead.
    for (const char *json : {"null", "1", "\"x\"", "[1]", "true"})
        EXPECT_TRUE(Json::object(memberV(json)).isEmpty()) << json;
    for (const char *json : {"null", "1", "\"x\"", "{\"a\": 1}", "true"})
        EXPECT_TRUE(Json::array(memberV(json)).isEmpty()) << json;
    EXPECT_TRUE(Json::object(memberV(nullptr)).isEmpty());
}

TEST(JsonReader, FallbackKeysSkipAbsentAndNullButNotZeroOrEmpty)
{
    // The search stops at the first key whose value is neither absent nor null. "id" is null, so
    // "shopId" is taken and its 0 counts, while the empty "name" wins over "shopName".
    const QJsonObject row = objectOf(R"({"id": null, "shopId": 0, "name": "", "shopName": "B"})");
    EXPECT_EQ(Json::text(Json::firstPresent(row, {u"id", u"shopId"})), QStringLiteral("0"));
    EXPECT_EQ(Json::text(Json::firstPresent(row, {u"name", u"shopName"})), QString());
    EXPECT_EQ(Json::text(Json::firstPresent(row, {u"title", u"shopName"})), QStringLiteral("B"));
    // When no key qualifies the result is undefined, even though "id" is there with a null.
    EXPECT_TRUE(Json::firstPresent(row, {u"id", u"title"}).isUndefined());
}

TEST(JsonReader, StrictReadersTakeOnlyTheirKindAndNameTheMember)
{
    // One row holds a member of each kind, so the table below can point the same member at several
    // readers: "int" passes as an integer or a number but not as text or a flag.
    const QJsonObject row = objectOf(R"({
        "text": "Asha", "int": 12, "whole": 12.0, "real": 12.5, "numericText": "12",
        "flag": true, "object": {"a": 1}, "list": [1, 2], "objects": [{}, {"a": 1}],
        "mixed": [{}, 2], "null": null
    })");
    const struct
    {
        const char *key;
        // The void result lets readers with different return types share one column; the value
        // read is dropped, as only the error matters here.
        std::function<void(const QJsonObject &, QStringView)> read;
        const char *error; // empty: reads without error
    } cases[] = {
        {"text", Json::strictText, ""},
        {"int", Json::strictText, "member \"int\" is not text"},
        {"int", Json::strictInteger, ""},
        {"whole", Json::strictInteger, ""},
        {"real", Json::strictInteger, "member \"real\" is not an integer"},
        {"numericText", Json::strictInteger, "member \"numericText\" is not an integer"},
        {"real", Json::strictNumber, ""},
        {"int", Json::strictNumber, ""},
        {"numericText", Json::strictNumber, "member \"numericText\" is not a number"},
        {"flag", Json::strictFlag, ""},
        {"int", Json::strictFlag, "member \"int\" is not a boolean"},
        {"object", Json::strictObject, ""},
        {"list", Json::strictObject, "member \"list\" is not an object"},
        {"list", Json::strictArray, ""},
        {"object", Json::strictArray, "member \"object\" is not a list"},
        {"objects", Json::strictObjectList, ""},
        {"mixed", Json::strictObjectList, "member \"mixed\" is not a list of objects"},
        {"object", Json::strictObjectList, "member \"object\" is not a list"},
    };
    for (const auto &c : cases) {
        // Held in a named string because the readers take a QStringView, which owns nothing and
        // needs the text to live through the call.
        const QString key = QString::fromLatin1(c.key);
        // A strict integer may be written 12.0 but not 12.5 or "12". A single element that is no
        // object fails the whole of "mixed", whereas "object" is already refused for not being a
        // list.
        EXPECT_EQ(errorOf([&] { c.read(row, key); }), QString::fromUtf8(c.error)) << c.key;
    }
}

TEST(JsonReader, StrictReadersGiveValuesAndNoneForMissingMembers)
{
    const QJsonObject row =
        objectOf(R"({"text": "Asha", "int": 12, "real": 12.5, "flag": false, "null": null,
                     "objects": [{"a": 1}]})");
    EXPECT_EQ(Json::strictText(row, u"text"), QStringLiteral("Asha"));
    EXPECT_EQ(Json::strictInteger(row, u"int"), 12);
    EXPECT_EQ(Json::strictNumber(row, u"real"), 12.5);
    EXPECT_EQ(Json::strictFlag(row, u"flag"), false);
    // The size is asserted first, because first() must not be called on an empty list.
    ASSERT_EQ(Json::strictObjectList(row, u"objects").size(), 1);
    EXPECT_EQ(Json::strictObjectList(row, u"objects").first().value(u"a").toInt(), 1);
    // A null and a missing key are not errors to the strict readers: they give no value.
    // strictObjectList() gives an empty list instead, so its callers can't tell a missing list
    // from an empty one.
    for (const QStringView key : {u"null", u"absent"}) {
        EXPECT_EQ(Json::strictText(row, key), std::nullopt);
        EXPECT_EQ(Json::strictInteger(row, key), std::nullopt);
        EXPECT_EQ(Json::strictNumber(row, key), std::nullopt);
        EXPECT_EQ(Json::strictFlag(row, key), std::nullopt);
        EXPECT_EQ(Json::strictObject(row, key), std::nullopt);
        EXPECT_EQ(Json::strictArray(row, key), std::nullopt);
        EXPECT_TRUE(Json::strictObjectList(row, key).isEmpty());
    }
}

TEST(JsonReader, RequiredMembersNameTheMissingOne)
{
    const QJsonObject row = objectOf(R"({"id": 7, "name": null})");
    // required() unwraps a value that is present. It takes the key separately because an empty
    // optional no longer knows which member it came from.
    EXPECT_EQ(Json::required(Json::strictInteger(row, u"id"), u"id"), 7);
    // The member exists but is null, and that is reported as missing.
    EXPECT_EQ(errorOf([&] { Json::required(Json::strictText(row, u"name"), u"name"); }),
              QStringLiteral("member \"name\" is missing"));
    try {
        Json::required(Json::strictText(row, u"name"), u"name");
        // Without this the test would pass when nothing is thrown.
        FAIL() << "no error";
    } catch (const std::exception &error) {
        // Catching by the base class shows that the error derives from std::exception and that
        // what() carries the same text as message().
        EXPECT_STREQ(error.what(), "member \"name\" is missing");
    }
}
