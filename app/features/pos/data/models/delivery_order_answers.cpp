/*
 * Turns the answers of the delivery order calls into either a record or a failure carrying a text
 * to show. The functions that tell call errors apart test response.error() first, then let okBody
 * admit a 200 with a body, and then read the JSON through pageOf or DeliveryOrderModel::fromJson.
 * Where the readers throw JsonTypeError, the function catches it and falls through to its closing
 * failure, so a malformed answer ends like a refused one. Nothing is kept between calls.
 */
#include "features/pos/data/models/delivery_order_answers.h"

#include "core/localization/app_localizations.h"
#include "core/network/app_failure.h"
#include "core/network/response_failures.h"
#include "core/theme/content_colours.h"
#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"
#include "features/pos/data/models/delivery_order_model.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace DeliveryOrderAnswers {
namespace {

// The fallback serves twice: as text for a missing value, and as the result when the text present
// is no integer.
qint64 wholeNumberOf(const QJsonValue &value, qint64 fallback)
{
    return Json::parseInteger(Json::text(value, QString::number(fallback))).value_or(fallback);
}

// Takes either an object with "data" and an optional "meta", or a bare list; a body of another
// type gives an empty page. Without "meta" the total is the number of rows, and the page number
// and hasMore keep the record's defaults. A wrong shape throws JsonTypeError, which callers must
// catch.
PaginatedDeliveryOrders pageOf(const QJsonValue &body)
{
    QJsonArray rows;
    PaginatedDeliveryOrders page;
    if (body.isObject()) {
        const QJsonObject object = body.toObject();
        const QJsonValue data = object.value(u"data");
        // Missing "data" passes this test and toArray then yields no rows, so it reads as an empty
        // page and not as an error.
        if (!Json::isMissing(data) && !data.isArray())
            throw JsonTypeError::notA(u"data", u"a list");
        rows = data.toArray();
        page.total = rows.size();
        const QJsonValue meta = object.value(u"meta");
        if (!Json::isMissing(meta)) {
            if (!meta.isObject())
                throw JsonTypeError::notA(u"meta", u"an object");
            const QJsonObject paging = meta.toObject();
            page.total = wholeNumberOf(paging.value(u"total"), rows.size());
            // The number is read in 64 bits while the page field is an int, hence the clamp in
            // place of a plain cast.
            page.page = CheckedNumber::clamped<int>(wholeNumberOf(paging.value(u"page"), 1));
            const qint64 limit = wholeNumberOf(paging.value(u"limit"), 20);
            // A limit below 1 never reaches pagesFor and counts as a single page: page 1 with
            // limit 0 compares 1 < 1, so hasMore is false.
            const qint64 pages = limit < 1 ? 1 : CheckedNumber::pagesFor(page.total, limit);
            page.hasMore = page.page < pages;
        }
    } else if (body.isArray()) {
        rows = body.toArray();
        page.total = rows.size();
    }
    // One row that is no object fails the whole page; the orders read before it are dropped with
    // the exception.
    for (const QJsonValue row : rows) {
        if (!row.isObject())
            throw JsonTypeError::notA(u"data", u"a list of objects");
        page.orders.append(DeliveryOrderModel::fromJson(row.toObject()));
    }
    return page;
}

// Stands in for an order the service did not send back. createdAt is the moment of this call, not
// the order's own time, and the members not named here, such as items and amounts, keep their
// defaults.
DeliveryOrder bareDelivered(const QString &id, qint64 shopId)
{
    return DeliveryOrder{.id = id,
                         .shopId = shopId,
                         .avatarColorValue = AppColors::brandIndigo,
                         .status = DeliveryOrderStatus::delivered,
                         .createdAt = QDateTime::currentDateTimeUtc()};
}

// A call the service did not answer with 200: the service's reason, the error model's text of a
// refusal, no answer or a fault of the service, else the operation's own text.
Failure transportFailure(const HttpError &error, const QString &operationKey)
{
    const AppFailure failure = AppFailureMapper::fromTransportError(error, operationKey);
    // A reason made up of spaces counts as none, so the user is not shown a blank message; a real
    // one is passed on untrimmed.
    if (failure.message && !failure.message->trimmed().isEmpty())
        return Failure::server(*failure.message);
    return Failure::server(AppLocalizations::tr(failure.messageKey));
}

// A failed call: one never sent with the operation's text `unsent`, else transportFailure.
Failure callFailure(const HttpError &error, const QString &operationKey, const QString &unsent)
{
    if (ResponseFailures::unsent(error))
        return Failure::server(unsent);
    return transportFailure(error, operationKey);
}

// T appears only in the return type, so callers have to name it, as in failed<bool>(text).
template <typename T> Either<Failure, T> failed(const QString &text)
{
    return Either<Failure, T>::left(Failure::server(text));
}

// The body of a call answered with 200; none for another answer or no body.
std::optional<QJsonValue> okBody(const ApiResponse<QJsonValue> &response)
{
    // Exactly 200 is accepted: a 201 or 204 yields none too, and the callers then report their
    // failure.
    if (response.statusCode() != 200)
        return std::nullopt;
    return response.body();
}

} // namespace

Either<Failure, PaginatedDeliveryOrders> page(const ApiResponse<QJsonValue> &response)
{
    using Answer = Either<Failure, PaginatedDeliveryOrders>;
    const QString failure = u"Failed to load delivery orders"_s;
    if (const std::optional<HttpError> &error = response.error())
        return Answer::left(callFailure(*error, u"pos_error_load_delivery"_s, failure));
    // A missing body and a JsonTypeError both leave this block without returning and meet the same
    // failure below.
    try {
        if (const std::optional<QJsonValue> body = okBody(response))
            return Answer::right(pageOf(*body));
    } catch (const JsonTypeError &) {
    }
    return failed<PaginatedDeliveryOrders>(failure);
}

Either<Failure, DeliveryOrdersSummary> summary(const ApiResponse<QJsonValue> &response)
{
    using Answer = Either<Failure, DeliveryOrdersSummary>;
    const QString failure = u"Failed to load delivery orders summary"_s;
    if (const std::optional<HttpError> &error = response.error())
        return Answer::left(callFailure(*error, u"pos_error_load_delivery"_s, failure));
    // No usable answer becomes a null value here, so the isObject test below covers it together
    // with a body of the wrong type.
    const QJsonValue body = okBody(response).value_or(QJsonValue());
    const QJsonValue data = body.toObject().value(u"data");
    // Missing "data" is let through and gives a summary of zeros; "data" of any type other than an
    // object fails.
    if (!body.isObject() || (!Json::isMissing(data) && !data.isObject()))
        return failed<DeliveryOrdersSummary>(failure);
    const QJsonObject counts = data.toObject();
    return Answer::right(DeliveryOrdersSummary{
        .totalOrder = Json::parseInteger(Json::text(counts.value(u"totalOrder"))).value_or(0),
        .pending = Json::parseInteger(Json::text(counts.value(u"pending"))).value_or(0),
        .orderValue = Json::parseReal(Json::text(counts.value(u"orderValue"))).value_or(0),
    });
}

// Does not look at response.error(), unlike the other functions here, because every failure ends
// in the same text and needs no telling apart.
Either<Failure, DeliveryOrder> order(const ApiResponse<QJsonValue> &response)
{
    const QString notFound = AppLocalizations::tr(u"pos_order_not_found"_s);
    if (const std::optional<QJsonValue> body = okBody(response)) {
        const QJsonValue data = body->toObject().value(u"data");
        // The catch is wider than elsewhere in these functions: any std::exception from the
        // reading becomes "not found".
        try {
            if (!Json::isMissing(data))
                return Either<Failure, DeliveryOrder>::right(
                    DeliveryOrderModel::fromJson(data.toObject()));
        } catch (const std::exception &) {
        }
    }
    return failed<DeliveryOrder>(notFound);
}

// `id` and `shopId` are used only for the bare order; an order that the answer holds is returned
// as read, without comparing it with them.
Either<Failure, DeliveryOrder> delivered(const ApiResponse<QJsonValue> &response, const QString &id,
                                         qint64 shopId)
{
    using Answer = Either<Failure, DeliveryOrder>;
    const QString failure = u"Failed to mark order as delivered"_s;
    if (const std::optional<HttpError> &error = response.error())
        return Answer::left(callFailure(*error, u"delivery_error_mark_delivered"_s, failure));
    const std::optional<QJsonValue> body = okBody(response);
    if (!body)
        return failed<DeliveryOrder>(failure);
    const QJsonValue data = body->toObject().value(u"data");
    // The 200 alone confirms the change, so an answer without an order is still a success.
    if (!body->isObject() || Json::isMissing(data))
        return Answer::right(bareDelivered(id, shopId));
    // An order that is present but does not read is a failure, in contrast to an absent one.
    try {
        return Answer::right(DeliveryOrderModel::fromJson(data.toObject()));
    } catch (const JsonTypeError &) {
    }
    return failed<DeliveryOrder>(failure);
}

Either<Failure, bool> cancelled(const ApiResponse<QJsonValue> &response)
{
    const QString failure = u"Failed to cancel order"_s;
    if (const std::optional<HttpError> &error = response.error())
        return Either<Failure, bool>::left(
            callFailure(*error, u"delivery_error_cancel"_s, failure));
    // Only the presence of a body under a 200 counts; its content is not examined.
    if (!okBody(response))
        return failed<bool>(failure);
    return Either<Failure, bool>::right(true);
}

// Reads the same shapes as page but hands on the orders alone, so the total and hasMore are lost
// to the caller.
Either<Failure, QList<DeliveryOrder>> shopOrders(const ApiResponse<QJsonValue> &response)
{
    using Answer = Either<Failure, QList<DeliveryOrder>>;
    const QString failure = u"Failed to load delivery orders"_s;
    if (const std::optional<HttpError> &error = response.error())
        return Answer::left(callFailure(*error, u"delivery_error_load"_s, failure));
    try {
        if (const std::optional<QJsonValue> body = okBody(response))
            return Answer::right(pageOf(*body).orders);
    } catch (const JsonTypeError &) {
    }
    return failed<QList<DeliveryOrder>>(failure);
}

Either<Failure, DeliveryOrder> picked(const ApiResponse<QJsonValue> &response)
{
    const QString refused = u"Order is not available for pickup"_s;
    if (const std::optional<HttpError> &error = response.error()) {
        if (ResponseFailures::unsent(*error))
            return failed<DeliveryOrder>(u"Order not found"_s);
        // An error without a status reads as 0, which lies outside the 4xx range and so goes to
        // transportFailure.
        const int status = error->statusCode().value_or(0);
        const QString message = Json::text(error->responseData().toObject().value(u"message"));
        // A 409 with the message "Taken" fails with "Taken", and one without a message with the
        // pickup text; a 401 or a 503 passes on to transportFailure.
        if (status >= 400 && status < 500 && status != 401)
            return failed<DeliveryOrder>(message.isEmpty() ? refused : message);
        return Either<Failure, DeliveryOrder>::left(
            transportFailure(*error, u"delivery_error_pick"_s));
    }
    // Each step of this chain turns a missing part into an empty value, so the single isObject
    // test below covers a status other than 200, no body and no "data".
    const QJsonValue data = okBody(response).value_or(QJsonValue()).toObject().value(u"data");
    try {
        if (data.isObject())
            return Either<Failure, DeliveryOrder>::right(
                DeliveryOrderModel::fromJson(data.toObject()));
    } catch (const JsonTypeError &) {
    }
    return failed<DeliveryOrder>(refused);
}

} // namespace DeliveryOrderAnswers
