/*
 * Prepares the body of a refused profile save for the repository: one function picks the JSON
 * object to read, the other flattens its errors into one message per form field.
 */
#include "features/profile/data/repositories/profile_field_error_mapper.h"

#include "core/utils/json_reader.h"

#include <QJsonArray>

QMap<QString, QString> parseProfileFieldErrors(const QJsonObject &errors)
{
    static const QMap<QString, QString> renamed = {
        {QStringLiteral("cityId"), QStringLiteral("city")},
        {QStringLiteral("stateId"), QStringLiteral("state")},
        {QStringLiteral("countryId"), QStringLiteral("country")},
        {QStringLiteral("storeTypeId"), QStringLiteral("storeType")},
    };
    QMap<QString, QString> fields;
    for (auto it = errors.constBegin(); it != errors.constEnd(); ++it) {
        // "address.cityId" has its last dot at 7, so mid(8) gives "cityId". Without a dot
        // lastIndexOf gives -1 and mid(0) keeps the whole key.
        QString key = it.key().mid(it.key().lastIndexOf(u'.') + 1);
        key = renamed.value(key, key);
        QString message;
        if (it.value().isArray()) {
            const QJsonArray list = it.value().toArray();
            message = list.isEmpty() ? QStringLiteral("Invalid value") : Json::text(list.first());
        } else {
            message = Json::text(it.value());
        }
        // QJsonObject iterates in key order, so "address.cityId" replaces the message of
        // "address.city". An empty message replaces nothing.
        if (!message.isEmpty())
            fields.insert(key, message);
    }
    return fields;
}

std::optional<QJsonObject> extractApiErrorBody(const std::optional<QJsonObject> &body,
                                               const QJsonValue &errorData)
{
    if (body)
        return body;
    if (errorData.isObject())
        return errorData.toObject();
    return std::nullopt;
}
