/*
 * Reads one store type row strictly, throwing on a required member that is absent;
 * AuthRemoteProvider uses it to check rows and AuthRepositoryImpl to convert them.
 */
#include "features/auth/data/models/store_type_model.h"

#include "core/utils/json_reader.h"

namespace StoreTypeJson {
StoreTypeModel fromJson(const QJsonObject &json)
{
    // A row without isActive counts as active, and one without sortOrder gets 0.
    return StoreTypeModel{
        .id = Json::required(Json::strictInteger(json, u"id"), u"id"),
        .name = Json::required(Json::strictText(json, u"name"), u"name"),
        .slug = Json::required(Json::strictText(json, u"slug"), u"slug"),
        .icon = Json::strictText(json, u"icon"),
        .description = Json::strictText(json, u"description"),
        .isActive = Json::strictFlag(json, u"isActive").value_or(true),
        .sortOrder = Json::strictInteger(json, u"sortOrder").value_or(0),
    };
}
} // namespace StoreTypeJson
