/*
 * Derives the next cursor from a list answer's paging; a body without "meta" is read as an empty
 * object, so the same defaults apply.
 */
#include "core/network/page_meta.h"

std::optional<QString> PageMeta::nextCursor() const
{
    // Page 2 of 3 gives "3".
    return hasMore() ? std::optional<QString>(QString::number(page + 1)) : std::nullopt;
}

PageMeta PageMeta::fromJson(const QJsonObject &meta)
{
    return {.page = Json::strictInteger(meta, u"page").value_or(1),
            .totalPages = Json::strictInteger(meta, u"totalPages").value_or(1),
            .total = Json::strictInteger(meta, u"total")};
}

PageMeta PageMeta::ofAnswer(const QJsonObject &body)
{
    return fromJson(Json::strictObject(body, u"meta").value_or(QJsonObject()));
}
