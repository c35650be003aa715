#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QVariantList>
#include <optional>

// Reading the state and city entries of the shop form (JSON objects with "id" and "name").
namespace GeoEntries {

// The entry's id: "id" when it is a whole number, else the integer its text form parses to;
// none when neither gives one.
std::optional<int> idOf(const QJsonValue &entry);
// The text form of "name".
QString labelOf(const QJsonValue &entry);
// Picker items, maps of "value" (the id) and "label", in list order; entries without an id are
// left out.
QVariantList options(const QJsonArray &entries);
// The id of the first entry whose lower-cased "name" contains the lower-cased name or is
// contained in it; none when no entry matches or the match has no id. Throws
// std::runtime_error when an entry's "name" is not text.
std::optional<int> matchByName(const QJsonArray &entries, const QString &name);

} // namespace GeoEntries
