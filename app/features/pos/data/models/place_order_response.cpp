#include "features/pos/data/models/place_order_response.h"

#include "core/localization/app_localizations.h"
#include "core/network/app_failure.h"
#include "core/network/response_failures.h"
#include "core/utils/json_reader.h"
#include "features/pos/domain/entities/sale_bounds.h"

using namespace Qt::StringLiterals;

namespace PlaceOrderResponse {
namespace {

const QString failedToPlace = u"Failed to place order"_s;

// A total as the answer gives it: any value read through its text form, "0" when absent; none
// when it does not parse or lies beyond the service's bounds.
std::optional<double> total(const QJsonObject &data, QStringView key, SaleBounds::Range range)
{
    const QJsonValue value = data.value(key);
    const std::optional<double> read =
        Json::parseReal(value.isUndefined() ? u"0"_s : Json::text(value, u"0"_s));
    return read && range.holds(*read) ? read : std::nullopt;
}

// A sale's failed call: the service's refusal, else possibly booked.
Failure failureOf(const HttpError &error)
{
    if (!error.response) {
        const AppFailure failure = AppFailureMapper::fromTransportError(error, u"error_network"_s);
        return Failure::network(AppLocalizations::tr(failure.messageKey));
    }
    if (ResponseFailures::refusesKeyedWrite(error))
        return refusal(error.responseData());
    return Failure::network(AppLocalizations::tr(u"error_server"_s));
}

} // namespace

Either<Failure, PosCheckoutResult> outcome(const ApiResponse<QJsonObject> &response,
                                           const PosCheckoutRequest &sent)
{
    using Result = Either<Failure, PosCheckoutResult>;
    if (const std::optional<HttpError> &error = response.error()) {
        // The key was sent before with other details: that earlier attempt booked the sale.
        if (ResponseFailures::refusesKeySentBefore(*error))
            return Result::right(PosCheckoutResult::bookedByEarlierAttempt(sent));
        return Result::left(failureOf(*error));
    }
    if (!response.body()) // not the service's answer: possibly booked
        return Result::left(Failure::network(AppLocalizations::tr(u"error_server"_s)));
    try {
        return read(*response.body(), sent);
    } catch (const JsonTypeError &) {
        // Accepted, but the answer does not read: booked all the same.
        return Result::right(PosCheckoutResult::bookedUnread(sent));
    }
}

Either<Failure, PosCheckoutResult> read(const QJsonObject &body, const PosCheckoutRequest &sent)
{
    const std::optional<bool> success = Json::strictFlag(body, u"success");
    const QString message = Json::strictText(body, u"message").value_or(QString());
    const std::optional<QJsonObject> data = Json::strictObject(body, u"data");
    // Not the service's answer (a proxy's page, an empty object): the order may have been booked.
    if (!success)
        return Either<Failure, PosCheckoutResult>::left(
            Failure::network(AppLocalizations::tr(u"error_server"_s)));
    if (!*success)
        return Either<Failure, PosCheckoutResult>::left(
            Failure::server(message.isEmpty() ? failedToPlace : message));
    if (!data)
        return Either<Failure, PosCheckoutResult>::right(PosCheckoutResult::bookedUnread(sent));

    const qint64 id = Json::strictInteger(*data, u"id").value_or(0);
    // An invoice number longer than a line of a form is none the service gave: read as absent.
    QString invoiceNumber = Json::strictText(*data, u"invoiceNumber").value_or(QString());
    if (invoiceNumber.size() > SaleBounds::maxShortText)
        invoiceNumber.clear();
    Json::strictText(*data, u"orderType");
    const QString paymentStatus = Json::strictText(*data, u"paymentStatus").value_or(QString());
    return Either<Failure, PosCheckoutResult>::right(PosCheckoutResult{
        .invoiceNumber = invoiceNumber.isEmpty() ? QString::number(id) : invoiceNumber,
        .grandTotal = total(*data, u"grandTotal", SaleBounds::amount).value_or(sent.billTotal),
        .subtotal = total(*data, u"subtotal", SaleBounds::amount).value_or(0),
        .taxTotal = total(*data, u"taxTotal", SaleBounds::amount).value_or(0),
        .roundOffAmount =
            total(*data, u"roundoffAmount", SaleBounds::signedAmount).value_or(sent.roundOffAmount),
        .discountAmount =
            total(*data, u"discountAmount", SaleBounds::amount).value_or(sent.discountAmount),
        .isPartialPayment =
            paymentStatus.toUpper() == u"PARTIAL"_s || sent.paymentMethod == PaymentMethod::Credit,
        .isDelivery = sent.isDelivery,
    });
}

QString refusalMessage(const QJsonValue &body)
{
    const QJsonValue message = body.toObject().value(u"message");
    return message.isString() ? message.toString() : failedToPlace;
}

Failure refusal(const QJsonValue &body)
{
    const QString message = refusalMessage(body);
    QMap<QString, QString> shortLines;
    for (const QJsonValue &value : body.toObject().value(u"shortages").toArray()) {
        const QJsonObject shortage = value.toObject();
        const QString productId = Json::text(shortage.value(u"productId"), QString());
        const QJsonValue text = shortage.value(u"message");
        if (!productId.isEmpty())
            shortLines.insert(productId, text.isString() ? text.toString() : message);
    }
    return shortLines.isEmpty() ? Failure::server(message)
                                : Failure::validation(message, std::move(shortLines));
}

} // namespace PlaceOrderResponse
