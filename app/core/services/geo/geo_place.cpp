/*
 * Reads places from the service's JSON, finds one by name or id, and serves them as rows of the
 * list model. Forms can thus turn a stored text back into a list entry.
 */
#include "core/services/geo/geo_place.h"

#include "core/utils/json_reader.h"

#include <QJsonObject>

QList<GeoPlace> GeoPlace::listFrom(const QJsonArray &entries)
{
    QList<GeoPlace> places;
    places.reserve(entries.size());
    for (const QJsonValue &entry : entries) {
        const QJsonObject row = entry.toObject();
        GeoPlace place{
            .id = Json::text(row.value(u"id")),
            .name = Json::text(row.value(u"name")),
            .pincode = Json::text(
                Json::firstPresent(row, {u"pincode", u"pin_code", u"zip_code", u"zipCode"})),
        };
        if (!place.id.isEmpty())
            places.append(std::move(place));
    }
    return places;
}

// The result points into `places`, so it is valid only while that list lives unchanged.
const GeoPlace *GeoPlace::find(const QList<GeoPlace> &places, const QString &wanted)
{
    const QString lowered = wanted.trimmed().toLower();
    if (lowered.isEmpty())
        return nullptr;
    // Exact matches get a full pass first, so an earlier partial match cannot win over a later
    // exact one.
    for (const GeoPlace &place : places) {
        if (place.id == wanted.trimmed() || place.name.toLower() == lowered)
            return &place;
    }
    for (const GeoPlace &place : places) {
        const QString name = place.name.toLower();
        // An empty name is skipped because every text contains the empty text.
        if (!name.isEmpty() && (name.contains(lowered) || lowered.contains(name)))
            return &place;
    }
    return nullptr;
}

QList<QByteArray> GeoPlace::roleNames()
{
    return {QByteArrayLiteral("value"), QByteArrayLiteral("label")};
}

QVariant GeoPlace::roleValue(int role) const
{
    return role == 0 ? id : name;
}
