#include "features/pos/data/datasources/pos_remote_data_source.h"

#include "core/localization/app_localizations.h"
#include "core/network/api_response.h"
#include "core/network/api_service.h"
#include "core/network/app_failure.h"
#include "core/network/response_failures.h"
#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"
#include "features/pos/data/models/place_order_request.h"
#include "features/pos/data/models/place_order_response.h"
#include "features/pos/data/models/pos_customer_model.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

HttpRequest shopRequest(const char *method, QString path, qint64 shopId)
{
    HttpRequest request;
    request.method = QByteArray(method);
    request.path = std::move(path);
    request.query.addQueryItem(u"shopId"_s, QString::number(shopId));
    return request;
}

// Only the service's own refusal of the sale says it was not booked. No answer, a 5xx, a
// gateway's 408, 425 or 429, or an answer that does not read leaves it possibly booked: a network
// failure, in the offline or service text.
Failure failureOf(const HttpError &error)
{
    if (!error.response) {
        const AppFailure failure = AppFailureMapper::fromTransportError(error, u"error_network"_s);
        return Failure::network(AppLocalizations::tr(failure.messageKey));
    }
    if (ResponseFailures::refusesKeyedWrite(error))
        return PlaceOrderResponse::refusal(error.responseData());
    return Failure::network(AppLocalizations::tr(u"error_server"_s));
}

} // namespace

PosRemoteDataSource::PosRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

PosRemoteDataSource::~PosRemoteDataSource() = default;

QCoro::Task<Either<Failure, PosCheckoutResult>>
PosRemoteDataSource::checkout(PosCheckoutRequest request, qint64 shopId)
{
    using Result = Either<Failure, PosCheckoutResult>;
    OrderedJson body = PlaceOrderRequest::body(
        request, shopId,
        request.orderTime.isValid() ? request.orderTime : QDateTime::currentDateTimeUtc());
    // A bill whose figures overflowed has no JSON form: refused here, never sent as null.
    if (!body.isFinite())
        co_return Result::left(
            Failure::validation(AppLocalizations::tr(u"pos_bill_out_of_range"_s)));
    HttpRequest call = shopRequest("POST", u"/orders"_s, shopId);
    call.body = std::move(body);
    if (!request.idempotencyKey.isEmpty())
        call.headers.set(QByteArrayLiteral("Idempotency-Key"), request.idempotencyKey);
    const auto client = m_api->client();
    try {
        const HttpResponse response = co_await client->send(std::move(call));
        if (request.isDelivery)
            ++m_pendingDeliveries;
        const auto answer = ApiResponse<QJsonObject>::success(response);
        if (!answer.body()) // not the service's answer: possibly booked
            co_return Result::left(Failure::network(AppLocalizations::tr(u"error_server"_s)));
        co_return PlaceOrderResponse::read(*answer.body(), request);
    } catch (const HttpError &error) {
        // The key was sent before with other details: that earlier attempt booked the sale.
        if (ResponseFailures::refusesKeySentBefore(error))
            co_return Result::right(PosCheckoutResult::bookedByEarlierAttempt(request));
        co_return Result::left(failureOf(error));
    } catch (const JsonTypeError &) {
        // Accepted, but the answer does not read: booked all the same.
        co_return Result::right(PosCheckoutResult::bookedUnread(request));
    }
}

QCoro::Task<int> PosRemoteDataSource::getPendingDeliveryCount(qint64 shopId, int pendingKnownHere)
{
    HttpRequest call = shopRequest("GET", u"/orders/stats"_s, shopId);
    call.query.addQueryItem(u"type"_s, u"DELIVERY"_s);
    const auto client = m_api->client();
    try {
        const HttpResponse response = co_await client->send(std::move(call));
        const auto answer = ApiResponse<QJsonObject>::success(response);
        if (response.statusCode == 200 && answer.body()) {
            const QJsonValue data = answer.body()->value(u"data");
            // A "data" that is no object does not read: the count known here stays.
            m_pendingDeliveries =
                !data.isUndefined() && !data.isNull() && !data.isObject()
                    ? pendingKnownHere
                    : CheckedNumber::clamped<int>(
                          Json::parseInteger(Json::text(data.toObject().value(u"pending")))
                              .value_or(0));
        }
    } catch (const HttpError &) {
        m_pendingDeliveries = pendingKnownHere;
    }
    co_return m_pendingDeliveries;
}

QCoro::Task<Either<Failure, QList<PosCustomer>>> PosRemoteDataSource::getCustomers(qint64 shopId)
{
    using Answer = Either<Failure, QList<PosCustomer>>;
    HttpRequest call = shopRequest("GET", u"/customers"_s, shopId);
    call.query.addQueryItem(u"limit"_s, QString::number(customerLimit));
    const auto client = m_api->client();
    try {
        const HttpResponse response = co_await client->send(std::move(call));
        if (response.statusCode != 200 || response.data.isUndefined())
            co_return Answer::right({});
        co_return Answer::right(PosCustomerModel::listFromBody(response.data, customerLimit));
    } catch (const HttpError &) {
    } catch (const JsonTypeError &) {
    }
    co_return Answer::left(Failure::server(u"Failed to load customers"_s));
}
