#pragma once

#include "core/utils/json_reader.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The paging of a list answer, read from its "meta" (absent members: page 1 of 1, no total).
struct PageMeta
{
    qint64 page = 1;
    qint64 totalPages = 1;
    std::optional<qint64> total; // the rows on all pages, when the answer says

    bool hasMore() const { return page < totalPages; }
    // The next page's number as text; none on the last page.
    std::optional<QString> nextCursor() const;
    // The rows on all pages: "total", or, when the answer leaves it out, the rows of this page
    // (never fewer than the list shows with it, and exact for an answer of one page).
    qint64 totalOr(qint64 rowsOnPage) const { return total.value_or(rowsOnPage); }
    // Throws JsonTypeError when a paging number is not an integer.
    static PageMeta fromJson(const QJsonObject &meta);
    // The "meta" of a list answer's body; throws JsonTypeError when it is there but no object.
    static PageMeta ofAnswer(const QJsonObject &body);
};

// One page of a list answer: its rows in the service's order and its paging.
template <typename Row> struct Paginated
{
    QList<Row> data;
    bool hasMore = false;
    std::optional<QString> nextCursor; // the next page's number as text
    qint64 total = 0;                  // rows matching the query on all pages (PageMeta::totalOr)

    bool operator==(const Paginated &) const = default;
};

// Reads a list answer `{"data": [...], "meta": {page, totalPages, total}}`, each row with
// `readRow(const QJsonObject &)`. Throws JsonTypeError on a malformed answer.
template <typename Row, typename ReadRow>
Paginated<Row> readPaginated(const QJsonObject &body, ReadRow readRow)
{
    Paginated<Row> page;
    for (const QJsonObject &row : Json::strictObjectList(body, u"data"))
        page.data.append(readRow(row));
    const PageMeta meta = PageMeta::ofAnswer(body);
    page.hasMore = meta.hasMore();
    page.nextCursor = meta.nextCursor();
    page.total = meta.totalOr(page.data.size());
    return page;
}
