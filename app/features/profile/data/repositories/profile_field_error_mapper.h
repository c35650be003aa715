#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <optional>

// The field errors of a refused profile save, keyed by Profile field name: a key is cut after
// its last "." (address.cityId gives cityId) and the id keys are named after their fields
// (cityId city, stateId state, countryId country, storeTypeId storeType). A list gives its first
// element ("Invalid value" when empty); an empty message is skipped; a later key wins.
QMap<QString, QString> parseProfileFieldErrors(const QJsonObject &errors);

// The error body of a failed call: the read body when there is one, else the error answer's data
// when it is an object, else none.
std::optional<QJsonObject> extractApiErrorBody(const std::optional<QJsonObject> &body,
                                               const QJsonValue &errorData);
