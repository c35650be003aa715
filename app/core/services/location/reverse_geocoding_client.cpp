/*
 * Turns a latitude and longitude into a postal address with one HTTP GET and a walk over the JSON
 * answer. lookUp() wraps reverse(), which builds the query, waits for the reply and hands the
 * parsed object to GeocodedAddress::fromAnswer(). A lookup ends as an address, as none when the
 * service replied without a usable one, or as an exception for transport or format trouble.
 * lookUp() logs such an exception and gives none.
 */
#include "core/services/location/reverse_geocoding_client.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcReverseGeocoding, "shops.geocoding")

namespace {

// Outside the coroutine: a logging statement inside one makes g++ warn about its frame.
void geocodeLogFailure(const char *error)
{
    qCDebug(lcReverseGeocoding).noquote() << "Error fetching address:" << error;
}

std::optional<QString> geocodeOptionalText(const QJsonObject &address, const char *key)
{
    const QJsonValue value = address.value(QLatin1String(key));
    // An absent or null field gives none, while a number or an object throws, so a change in the
    // answer's format is not mistaken for a missing value.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw std::runtime_error(std::string("address field is not text: ") + key);
    return value.toString();
}

} // namespace

std::optional<GeocodedAddress> GeocodedAddress::fromAnswer(const QJsonObject &answer)
{
    const QJsonValue addressValue = answer.value(u"address");
    if (!addressValue.isObject())
        return std::nullopt;
    const QJsonObject address = addressValue.toObject();
    const QString road = geocodeOptionalText(address, "road").value_or(QString());
    const QString suburb = geocodeOptionalText(address, "suburb").value_or(QString());
    QString city;
    // The first key present wins: with both "town" and "county" the town is taken. An empty string
    // counts as present and ends the search.
    for (const char *key : {"city", "town", "village", "county", "district", "state_district"}) {
        if (const auto value = geocodeOptionalText(address, key)) {
            city = *value;
            break;
        }
    }
    QStringList parts;
    // With no suburb, "Hill Road" and "Pune" join to "Hill Road, Pune" without a doubled comma.
    for (const QString &part : {road, suburb, city}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return GeocodedAddress{
        .addressLine = parts.join(QStringLiteral(", ")),
        .postcode = geocodeOptionalText(address, "postcode").value_or(QString()),
        .city = city,
        .state = geocodeOptionalText(address, "state").value_or(QString()),
    };
}

QString GeocodedAddress::pincodeDigits() const
{
    QString digits;
    for (const QChar c : postcode) {
        // Compares with ASCII digits because QChar::isDigit() would also accept those of other
        // scripts. "411 001" gives "411001"; a short postcode stays short.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits.left(6);
}

ReverseGeocodingClient::ReverseGeocodingClient()
    : m_manager(std::make_unique<QNetworkAccessManager>())
    , m_endpoint(defaultEndpoint())
{
}

ReverseGeocodingClient::~ReverseGeocodingClient() = default;

QString ReverseGeocodingClient::defaultEndpoint()
{
    // Trimmed before the test, so a variable holding only blanks counts as unset.
    const QString overridden = qEnvironmentVariable("QUILLO_GEOCODE_URL").trimmed();
    return overridden.isEmpty() ? QStringLiteral(QUILLO_GEOCODE_URL) : overridden;
}

QCoro::Task<std::optional<GeocodedAddress>> ReverseGeocodingClient::reverse(double latitude,
                                                                            double longitude)
{
    QUrl url(m_endpoint);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    // Fixed notation, because the default format would write 0.00001 as "1e-05".
    query.addQueryItem(QStringLiteral("lat"), QString::number(latitude, 'f', 7));
    query.addQueryItem(QStringLiteral("lon"), QString::number(longitude, 'f', 7));
    query.addQueryItem(QStringLiteral("zoom"), QStringLiteral("18"));
    query.addQueryItem(QStringLiteral("addressdetails"), QStringLiteral("1"));
    // Replaces a query string that the endpoint may already contain.
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(
        QNetworkRequest::UserAgentHeader,
        QStringLiteral("%1/%2 (shop registration)")
            .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    request.setTransferTimeout(timeoutMs);

    std::unique_ptr<QNetworkReply> reply(m_manager->get(request));
    co_await qCoro(reply.get()).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error such as 404 also sets error() but has a status, so it goes on to the next
    // check and gives none. Status 0 means that no HTTP answer came, for instance after the
    // transfer timeout.
    if (reply->error() != QNetworkReply::NoError && status == 0)
        throw std::runtime_error(reply->errorString().toStdString());
    if (status != 200)
        co_return std::nullopt;
    const QByteArray body = reply->readAll();
    if (body.isEmpty())
        co_return std::nullopt;
    // Malformed text gives a null document, so it throws below just as a top-level array does.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        throw std::runtime_error("the answer is not a JSON object");
    co_return GeocodedAddress::fromAnswer(document.object());
}

QCoro::Task<std::optional<GeocodedAddress>> ReverseGeocodingClient::lookUp(double latitude,
                                                                           double longitude)
{
    try {
        auto answer = reverse(latitude, longitude);
        // Awaited inside the try, because the exceptions of reverse() surface at the co_await.
        co_return co_await std::move(answer);
    } catch (const std::exception &error) {
        geocodeLogFailure(error.what());
    }
    co_return std::nullopt;
}
