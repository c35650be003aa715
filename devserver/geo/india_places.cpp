/*
 * Answers lookups of states and cities, by id and by name, from two constant tables compiled into
 * the program. An id is not stored anywhere: it is the row's position plus one, and each city row
 * points to its state by that same numbering. The name searches walk the ids in order and go
 * through the id lookups, so both directions agree on the numbering. There is no state that
 * changes, and an unknown id or name gives an empty result.
 */
#include "geo/india_places.h"

#include <iterator>

namespace {

// The order is the numbering: Andaman and Nicobar Islands is 1, Goa is 10, West Bengal is 36.
// Inserting or moving a name shifts the ids after it, and the stateId values in the city table
// would then point to other states.
const char *const indiaPlacesStates[] = {"Andaman and Nicobar Islands",
                                         "Andhra Pradesh",
                                         "Arunachal Pradesh",
                                         "Assam",
                                         "Bihar",
                                         "Chandigarh",
                                         "Chhattisgarh",
                                         "Dadra and Nagar Haveli and Daman and Diu",
                                         "Delhi",
                                         "Goa",
                                         "Gujarat",
                                         "Haryana",
                                         "Himachal Pradesh",
                                         "Jammu and Kashmir",
                                         "Jharkhand",
                                         "Karnataka",
                                         "Kerala",
                                         "Ladakh",
                                         "Lakshadweep",
                                         "Madhya Pradesh",
                                         "Maharashtra",
                                         "Manipur",
                                         "Meghalaya",
                                         "Mizoram",
                                         "Nagaland",
                                         "Odisha",
                                         "Puducherry",
                                         "Punjab",
                                         "Rajasthan",
                                         "Sikkim",
                                         "Tamil Nadu",
                                         "Telangana",
                                         "Tripura",
                                         "Uttar Pradesh",
                                         "Uttarakhand",
                                         "West Bengal"};

// One city row; its own id is left out because its place in the table gives it.
struct IndiaPlacesCity
{
    // Counted from 1 like the public state ids, not an index into the array.
    int stateId;
    const char *name;
};

// Rows are numbered left to right, line by line: Visakhapatnam is 1, Gaya 5, Panaji 7. A city
// added at the end keeps the existing ids, even if its state's other cities stand further up.
const IndiaPlacesCity indiaPlacesCities[] = {
    {2, "Visakhapatnam"}, {2, "Vijayawada"}, {2, "Guntur"},      {5, "Patna"},
    {5, "Gaya"},          {9, "New Delhi"},  {10, "Panaji"},     {10, "Margao"},
    {11, "Ahmedabad"},    {11, "Surat"},     {11, "Vadodara"},   {11, "Rajkot"},
    {12, "Gurugram"},     {12, "Faridabad"}, {16, "Bengaluru"},  {16, "Mysuru"},
    {16, "Mangaluru"},    {16, "Hubballi"},  {17, "Kochi"},      {17, "Thiruvananthapuram"},
    {17, "Kozhikode"},    {20, "Indore"},    {20, "Bhopal"},     {20, "Jabalpur"},
    {21, "Pune"},         {21, "Mumbai"},    {21, "Nagpur"},     {21, "Nashik"},
    {21, "Aurangabad"},   {21, "Kolhapur"},  {21, "Thane"},      {21, "Solapur"},
    {28, "Ludhiana"},     {28, "Amritsar"},  {29, "Jaipur"},     {29, "Jodhpur"},
    {29, "Udaipur"},      {31, "Chennai"},   {31, "Coimbatore"}, {31, "Madurai"},
    {32, "Hyderabad"},    {32, "Warangal"},  {34, "Lucknow"},    {34, "Kanpur"},
    {34, "Varanasi"},     {34, "Noida"},     {35, "Dehradun"},   {36, "Kolkata"},
    {36, "Howrah"},
};

} // namespace

namespace IndiaPlaces {

int stateCount()
{
    return int(std::size(indiaPlacesStates));
}

QString stateName(qint64 id)
{
    // Checked while still 64 bits wide, so a very large id is refused instead of being cut down to
    // some valid one.
    if (id < 1 || id > stateCount())
        return {};
    return QString::fromUtf8(indiaPlacesStates[id - 1]);
}

std::optional<City> city(qint64 id)
{
    if (id < 1 || id > qint64(std::size(indiaPlacesCities)))
        return std::nullopt;
    const IndiaPlacesCity &row = indiaPlacesCities[id - 1];
    // The narrowing to int loses nothing here, as the check above has bounded the id by the table
    // size.
    return City{int(id), row.stateId, QString::fromUtf8(row.name)};
}

QList<City> citiesOf(qint64 stateId)
{
    QList<City> cities;
    for (qint64 id = 1; id <= qint64(std::size(indiaPlacesCities)); ++id) {
        // Dereferencing the optional is sound because the loop stays within the ids that city()
        // accepts. State 10 collects cities 7 and 8, Panaji and Margao.
        if (indiaPlacesCities[id - 1].stateId == stateId)
            cities.append(*city(id));
    }
    return cities;
}

std::optional<int> stateIdNamed(const QString &name)
{
    for (int id = 1; id <= stateCount(); ++id) {
        // Only the caller's text is trimmed, so " goa " finds 10. An empty name matches nothing,
        // as no table entry is empty.
        if (stateName(id).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return id;
    }
    return std::nullopt;
}

std::optional<int> cityIdNamed(qint64 stateId, const QString &name)
{
    // Searching only the state's own cities means that a city of another state is not found:
    // "Margao" gives 8 under state 10 and nothing under state 11. An unknown state has an empty
    // list and ends the same way.
    for (const City &row : citiesOf(stateId)) {
        if (row.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return row.id;
    }
    return std::nullopt;
}

} // namespace IndiaPlaces
