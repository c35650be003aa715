#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// What a reverse lookup of a map point says about it.
struct GeocodedAddress
{
    QString addressLine; // road, suburb and city, the empty ones dropped, joined with ", "
    QString postcode;    // as the service wrote it
    QString city;        // city, town, village, county, district or state district
    QString state;

    // Read from an answer in the Nominatim reverse format; none when its "address" is not an
    // object. Throws std::runtime_error when a field that should be text is not.
    static std::optional<GeocodedAddress> fromAnswer(const QJsonObject &answer);
    // The postcode's digits, cut to the first six.
    QString pincodeDigits() const;
};

// Reverse geocoding on a client of its own (none of the REST client's address, headers or
// interceptors). The endpoint is the build's QUILLO_GEOCODE_URL, replaced at run time by the
// environment variable of the same name.
class ReverseGeocodingClient
{
public:
    ReverseGeocodingClient();
    ~ReverseGeocodingClient();

    static QString defaultEndpoint();
    static constexpr int timeoutMs = 15000;

    // GET endpoint?format=json&lat=..&lon=..&zoom=18&addressdetails=1. None unless the answer
    // is a 200 with an address; throws std::runtime_error when the request fails.
    QCoro::Task<std::optional<GeocodedAddress>> reverse(double latitude, double longitude);
    // reverse() for forms that fill what it finds and carry on without it: a failure is
    // logged ("Error fetching address: ...") and gives none.
    QCoro::Task<std::optional<GeocodedAddress>> lookUp(double latitude, double longitude);

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QString m_endpoint;
};
