#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The page that follows, read from a list answer's "meta" (absent members: page 1 of 1).
struct PageMeta
{
    qint64 page = 1;
    qint64 totalPages = 1;

    bool hasMore() const { return page < totalPages; }
    // The next page's number as text; none on the last page.
    std::optional<QString> nextCursor() const;
    // Throws JsonTypeError when a paging number is not an integer.
    static PageMeta fromJson(const QJsonObject &meta);
};
