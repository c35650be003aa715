/*
 * Feeds hand-written JSON answers through the pagination reader and compares the rows, paging
 * state and total that come back. Each text is parsed to an object and read with a row function
 * that keeps just the id, so a plain list of strings is enough to compare. One test walks a table
 * of well-formed answers; the other expects a JsonTypeError for answers of the wrong shape.
 */
#include "core/network/page_meta.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

Paginated<QString> readIds(const char *json)
{
    return readPaginated<QString>(objectOf(json), [](const QJsonObject &row) {
        // A row without a text id becomes an empty string rather than an error, so a thrown
        // JsonTypeError in these tests comes from the reader and not from this function.
        return Json::strictText(row, u"id").value_or(QString());
    });
}

} // namespace

// Every list answer is read by one reader; a missing "total" counts the page's own rows, never 0
// beside rows the list shows.
TEST(PagedAnswer, ReadsRowsPagingAndTheTotal)
{
    struct Case
    {
        const char *name;
        const char *json;
        QStringList ids;
        bool hasMore;
        std::optional<QString> nextCursor;
        qint64 total;
    };
    // The next cursor is the following page number as text: page 2 of 5 gives "3", while page 5 of
    // 5 gives none.
    const QList<Case> cases = {
        {"a middle page with its total",
         R"({"data":[{"id":"a"},{"id":"b"}],"meta":{"page":2,"totalPages":5,"total":41}})",
         {"a", "b"},
         true,
         QStringLiteral("3"),
         41},
        {"the last page",
         R"({"data":[{"id":"c"}],"meta":{"page":5,"totalPages":5,"total":41}})",
         {"c"},
         false,
         std::nullopt,
         41},
        {"no meta: one page, its rows all there are",
         R"({"data":[{"id":"a"},{"id":"b"}]})",
         {"a", "b"},
         false,
         std::nullopt,
         2},
        {"no total on a page with more after it",
         R"({"data":[{"id":"a"},{"id":"b"},{"id":"c"}],"meta":{"page":1,"totalPages":4}})",
         {"a", "b", "c"},
         true,
         QStringLiteral("2"),
         3},
        {"a total of none",
         R"({"data":[],"meta":{"page":1,"totalPages":1,"total":0}})",
         {},
         false,
         std::nullopt,
         0},
    };
    for (const Case &c : cases) {
        const Paginated<QString> page = readIds(c.json);
        EXPECT_EQ(page.data, c.ids) << c.name;
        EXPECT_EQ(page.hasMore, c.hasMore) << c.name;
        EXPECT_EQ(page.nextCursor, c.nextCursor) << c.name;
        EXPECT_EQ(page.total, c.total) << c.name;
    }
}

TEST(PagedAnswer, RefusesAMalformedAnswer)
{
    // In order: meta as an array, a page number as text, a fractional total, data as an object,
    // and a row that is not an object.
    for (const char *json : {R"({"data":[{"id":"a"}],"meta":[1]})",
                             R"({"data":[{"id":"a"}],"meta":{"page":"two","totalPages":3}})",
                             R"({"data":[{"id":"a"}],"meta":{"page":1,"total":2.5}})",
                             R"({"data":{"id":"a"}})", R"({"data":["a"]})"})
        EXPECT_THROW(readIds(json), JsonTypeError) << json;
}
