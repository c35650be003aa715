#include "core/network/page_meta.h"

#include "core/utils/json_reader.h"

std::optional<QString> PageMeta::nextCursor() const
{
    return hasMore() ? std::optional<QString>(QString::number(page + 1)) : std::nullopt;
}

PageMeta PageMeta::fromJson(const QJsonObject &meta)
{
    return {.page = Json::strictInteger(meta, u"page").value_or(1),
            .totalPages = Json::strictInteger(meta, u"totalPages").value_or(1)};
}
