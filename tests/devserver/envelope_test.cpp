/*
 * Checks the response builders directly, without a server or network. Rows numbered from 1 go
 * through the paging function together with a request that holds just a query string, and the ids
 * that come back show which slice was taken. The other tests look at the status and the exact keys
 * of error and success bodies, since a key that is absent differs from one that is empty.
 */
#include "envelope.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {
// Ids run from 1 to count, so an id is also the row's position: with limit 20, page 3 has to start
// at id 41.
QJsonArray envelopeTestRows(int count)
{
    QJsonArray rows;
    for (int id = 1; id <= count; ++id)
        rows.append(QJsonObject{{QStringLiteral("id"), id}});
    return rows;
}

DevRequest envelopeTestRequest(const QString &query)
{
    DevRequest request;
    request.query = QUrlQuery(query);
    return request;
}

// toInt() gives 0 for a missing or non-numeric id, which cannot match an expected id because those
// start at 1.
QList<int> envelopeTestIds(const QJsonArray &rows)
{
    QList<int> ids;
    for (const QJsonValue &row : rows)
        ids.append(row.toObject().value(QStringLiteral("id")).toInt());
    return ids;
}
} // namespace

TEST(EnvelopeTest, PagesRowsByPageAndLimit)
{
    const struct
    {
        int rows;
        const char *query;
        // Stays 0 where the page is empty; the id loop then has no turns and does not read it.
        int firstId; // of the page's rows
        int count;
        int page;
        int totalPages;
    } cases[] = {
        {45, "page=1&limit=20", 1, 20, 1, 3},
        {45, "page=3&limit=20", 41, 5, 3, 3},
        {45, "page=4&limit=20", 0, 0, 4, 3}, // past the end: no rows, totals kept
        {5, "", 1, 5, 1, 1},                 // defaults: page 1, limit 20
        {5, "page=0&limit=-2", 1, 5, 1, 1},
        {5, "page=abc&limit=2x", 1, 5, 1, 1},
        {5, "page=2&limit=2", 3, 2, 2, 3},
        {5, "page=%202%20&limit=2", 3, 2, 2, 3},
        {0, "page=1&limit=10", 0, 0, 1, 0},
        {1200, "page=2&limit=100000", 501, 500, 2, 3}, // limit capped at 500
    };
    // Worked example: 45 rows at 20 a page make 3 pages, the last holding 45 - 40 = 5 rows. With
    // 1200 rows and the limit cut to 500, page 2 holds ids 501 to 1000 and there are again 3
    // pages. Zero, negative and non-numeric values fall back to the defaults, while blanks around
    // a number (%20) are accepted.
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.query);
        const DevResponse response =
            Envelope::page(envelopeTestRows(testCase.rows),
                           envelopeTestRequest(QString::fromLatin1(testCase.query)));
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body.value(QStringLiteral("success")), QJsonValue(true));
        const QJsonObject meta = response.body.value(QStringLiteral("meta")).toObject();
        EXPECT_EQ(meta.value(QStringLiteral("total")).toInt(), testCase.rows);
        EXPECT_EQ(meta.value(QStringLiteral("page")).toInt(), testCase.page);
        EXPECT_EQ(meta.value(QStringLiteral("totalPages")).toInt(), testCase.totalPages);
        const QList<int> ids =
            envelopeTestIds(response.body.value(QStringLiteral("data")).toArray());
        // Fatal, so a wrong row count ends the test before ids are compared one by one.
        ASSERT_EQ(ids.size(), testCase.count);
        for (int index = 0; index < ids.size(); ++index)
            EXPECT_EQ(ids.at(index), testCase.firstId + index);
    }
}

TEST(EnvelopeTest, ErrorCarriesFieldErrorsOnlyWhenGiven)
{
    const DevResponse plain = Envelope::error(404, QStringLiteral("Product not found"));
    EXPECT_EQ(plain.status, 404);
    // Comparing the whole object also proves that no "errors" key is present.
    EXPECT_EQ(plain.body,
              (QJsonObject{{QStringLiteral("success"), false},
                           {QStringLiteral("message"), QStringLiteral("Product not found")}}));

    const QJsonObject errors{{QStringLiteral("phone"), QJsonArray{QStringLiteral("is required")}}};
    const DevResponse validation = Envelope::validationFailed(errors);
    EXPECT_EQ(validation.status, 422);
    EXPECT_EQ(validation.body.value(QStringLiteral("message")).toString(),
              QStringLiteral("Validation failed"));
    EXPECT_EQ(validation.body.value(QStringLiteral("errors")).toObject(), errors);
}

TEST(EnvelopeTest, SuccessHasDataAndOptionalMessage)
{
    const DevResponse created =
        Envelope::created(QJsonObject{{QStringLiteral("id"), 7}}, QStringLiteral("Customer added"));
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(created.body.value(QStringLiteral("message")).toString(),
              QStringLiteral("Customer added"));
    EXPECT_EQ(
        created.body.value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInt(),
        7);

    // The key has to be missing altogether when no message is given, not present with an empty
    // text.
    EXPECT_FALSE(Envelope::ok(QJsonArray{}).body.contains(QStringLiteral("message")));
}
