#pragma once

#include <QList>
#include <QString>
#include <optional>

// The states of India and some of their cities, as "/geo/states" and "/geo/cities" list them.
// Ids are numbers from 1: a state's is its place in the state list, a city's in the city list.
namespace IndiaPlaces {

struct City
{
    int id;
    int stateId;
    QString name;
};

int stateCount();
// The state's name; empty for an id outside 1..stateCount().
QString stateName(qint64 id);
std::optional<City> city(qint64 id);
QList<City> citiesOf(qint64 stateId);
// The id of the state or of the state's city of that name (case ignored); none when unknown.
std::optional<int> stateIdNamed(const QString &name);
std::optional<int> cityIdNamed(qint64 stateId, const QString &name);

} // namespace IndiaPlaces
