/*
 * Reads ids and labels out of loosely typed JSON place entries, turns lists of them into picker
 * items and finds an entry by name. The functions keep no state, and both the picker items and the
 * name search take their ids from idOf.
 */
#include "features/shops/domain/entities/geo_entries.h"

#include "core/utils/checked_number.h"

#include <QJsonObject>
#include <QVariantMap>
#include <cmath>
#include <stdexcept>

namespace GeoEntries {

std::optional<int> idOf(const QJsonValue &entry)
{
    // An entry that is not an object reads as an empty one, so its id is undefined and the result
    // is none.
    const QJsonValue id = entry.toObject().value(u"id");
    // 12.0 passes as 12; 12.5 fails here and again below, because "12.5" does not parse as an
    // integer.
    if (id.isDouble() && std::trunc(id.toDouble()) == id.toDouble()) {
        if (const std::optional<int> whole = CheckedNumber::truncated<int>(id.toDouble()))
            return whole;
    }
    bool parsed = false;
    const int value = id.toVariant().toString().toInt(&parsed);
    if (parsed)
        return value;
    return std::nullopt;
}

QString labelOf(const QJsonValue &entry)
{
    return entry.toObject().value(u"name").toVariant().toString();
}

QVariantList options(const QJsonArray &entries)
{
    QVariantList items;
    for (const QJsonValue &entry : entries) {
        if (const auto id = idOf(entry))
            items.append(QVariantMap{{QStringLiteral("value"), *id},
                                     {QStringLiteral("label"), labelOf(entry)}});
    }
    return items;
}

std::optional<int> matchByName(const QJsonArray &entries, const QString &name)
{
    const QString wanted = name.toLower();
    for (const QJsonValue &entry : entries) {
        const QJsonValue entryName = entry.toObject().value(u"name");
        if (!entryName.isString())
            throw std::runtime_error("a geo entry's name is not text");
        const QString candidate = entryName.toString().toLower();
        // Containment works both ways, so "New Delhi" finds an entry "Delhi" and the reverse. The
        // first hit in list order ends the search, even if a later entry fits exactly.
        if (candidate.contains(wanted) || wanted.contains(candidate))
            return idOf(entry);
    }
    return std::nullopt;
}

} // namespace GeoEntries
