/*
 * Turns the service's JSON into invoices, invoice lines, pages, summaries and return results. Many
 * invoice values can sit in a nested object or in the row itself, so firstText and firstNumber
 * walk a list of places and take the first that gives a value. InvoicePageModel passes
 * InvoiceModel::fromJson on as its row reader, and that calls itemFromJson for each line. Most
 * absent values become zero, empty text or a default, but a date that is there and cannot be
 * parsed throws.
 */
#include "features/invoices/data/models/invoice_model.h"

#include "core/network/page_meta.h"
#include "core/theme/content_colours.h"
#include "core/utils/json_reader.h"
#include "core/utils/media_url_utils.h"

#include <QJsonArray>
#include <initializer_list>
#include <utility>

namespace InvoiceModelDetail {

using Source = std::pair<const QJsonObject *, QStringView>;

// The order of the sources is their priority. The test is on the optional and not on the text, so
// an empty string from strictText also ends the search. A Source holds a plain pointer and a view,
// so the object and the key must outlive the call.
std::optional<QString> firstText(std::initializer_list<Source> sources)
{
    for (const auto &[object, key] : sources) {
        if (std::optional<QString> text = Json::strictText(*object, key))
            return text;
    }
    return std::nullopt;
}

// A zero counts as found: a payment total of 0 wins over a row's totalAmount of 500.
std::optional<double> firstNumber(std::initializer_list<Source> sources)
{
    for (const auto &[object, key] : sources) {
        if (std::optional<double> number = Json::strictNumber(*object, key))
            return number;
    }
    return std::nullopt;
}

// The first key that holds text decides. If that text is not a date the function throws and does
// not try the next key. With no text under any key it returns the current time, so reading the
// same row twice can give two dates.
QDateTime dateOf(const QJsonObject &row)
{
    for (const QStringView key : {u"date", u"time", u"purchasedAt"}) {
        const std::optional<QString> text = Json::strictText(row, key);
        if (!text)
            continue;
        const std::optional<QDateTime> date = Json::parseIsoDateTime(*text);
        if (!date)
            throw JsonTypeError::notA(key, u"an ISO 8601 date and time");
        // Brought to UTC like the fallback below, so dates compare alike: 10:00+05:30 becomes
        // 04:30.
        return date->toUTC();
    }
    return QDateTime::currentDateTimeUtc();
}

std::optional<QString> imageOf(const QJsonObject &line)
{
    // imageUrl wins; the images list is used only when it is absent or empty. Only the first entry
    // of that list is looked at, even when it yields nothing.
    QString path = Json::optionalText(line.value(u"imageUrl")).value_or(QString());
    if (path.isEmpty()) {
        const QJsonArray images = Json::array(line.value(u"images"));
        const QJsonValue first = images.isEmpty() ? QJsonValue() : images.first();
        if (first.isString()) {
            path = first.toString();
        } else if (first.isObject()) {
            // An entry may be an object instead of a plain string, with its address under one of
            // these names.
            const QJsonValue member =
                Json::firstPresent(first.toObject(), {u"url", u"path", u"filename"});
            path = Json::text(member);
        }
    }
    // An empty address becomes none, so callers need to test only whether imageUrl is set.
    const QString address = MediaUrlUtils::resolveMediaUrl(path);
    return address.isEmpty() ? std::nullopt : std::optional<QString>(address);
}

} // namespace InvoiceModelDetail

InvoiceItem InvoiceModel::itemFromJson(const QJsonObject &line)
{
    // Designated initialisers must follow the order in which InvoiceItem declares its fields.
    InvoiceItem item{
        .id = Json::text(line.value(u"id")),
        .name = Json::strictText(line, u"name").value_or(QString()),
        .sku = Json::strictText(line, u"sku").value_or(QString()),
        .unitPrice = Json::strictNumber(line, u"unitPrice").value_or(0),
        .unit = Json::strictText(line, u"unit").value_or(QStringLiteral("PIECE")),
        .quantity = Json::strictNumber(line, u"quantity").value_or(0),
        .lineTotal =
            InvoiceModelDetail::firstNumber({{&line, u"totalAmount"}, {&line, u"lineTotal"}})
                .value_or(0),
        .imageUrl = InvoiceModelDetail::imageOf(line),
    };
    // A line without a positive quantity gets one from its total: 250 at a unit price of 100 gives
    // 2.5. The trip through text rounds to three decimals, so 100 at 30 gives 3.333. The price
    // test also keeps the division from having a zero divisor.
    if (item.quantity <= 0 && item.unitPrice > 0 && item.lineTotal > 0)
        item.quantity = QString::number(item.lineTotal / item.unitPrice, 'f', 3).toDouble();
    return item;
}

Invoice InvoiceModel::fromJson(const QJsonObject &row)
{
    using namespace InvoiceModelDetail;
    // A missing object is replaced by an empty one, so lookups in it find nothing and fall through
    // to the row's own keys.
    const QJsonObject customer = Json::strictObject(row, u"customer").value_or(QJsonObject());
    const QJsonObject payment = Json::strictObject(row, u"paymentDetails").value_or(QJsonObject());
    QList<InvoiceItem> items;
    for (const QJsonObject &line : Json::strictObjectList(row, u"items"))
        items.append(itemFromJson(line));
    // Read before the invoice is built, together with paid, because the due amount may have to be
    // worked out from both.
    const double total =
        firstNumber({{&payment, u"total"}, {&row, u"totalAmount"}, {&row, u"total"}}).value_or(0);
    const double paid = firstNumber({{&payment, u"amountPaid"}, {&row, u"amountPaid"}}).value_or(0);
    // There are two fallbacks: a missing method reads as "cash", and a name that PaymentMethods
    // does not know becomes PaymentMethod::Cash below.
    const QString method = firstText({{&payment, u"method"}, {&row, u"paymentMethod"}})
                               .value_or(QStringLiteral("cash"));
    // The row's status is asked before its paymentStatus, so the latter counts only when the other
    // two give no text.
    const QString status =
        firstText({{&payment, u"status"}, {&row, u"status"}, {&row, u"paymentStatus"}})
            .value_or(QStringLiteral("paid"));
    // A missing dueAmount becomes total less paid, but not below 0: 500 and 200 give 300, while
    // 500 and 600 give 0. A dueAmount that was sent is kept as it is, even if it disagrees with
    // the other two. The id falls back to the invoice number. The optional contact fields and the
    // notes stay unset when absent, where the customer's name becomes empty text.
    return Invoice{
        .id = firstText({{&row, u"id"}, {&row, u"invoiceNumber"}}).value_or(QString()),
        .invoiceNumber = Json::strictText(row, u"invoiceNumber").value_or(QString()),
        .customerId = Json::strictText(row, u"customerId").value_or(QString()),
        .customerName =
            firstText({{&customer, u"name"}, {&row, u"customerName"}}).value_or(QString()),
        .customerPhone = firstText({{&customer, u"phone"}, {&row, u"customerPhone"}}),
        .customerEmail = firstText({{&customer, u"email"}, {&row, u"customerEmail"}}),
        .customerAddress = firstText({{&customer, u"address"}, {&row, u"customerAddress"}}),
        .avatarColorValue =
            Json::strictInteger(row, u"avatarColorValue").value_or(AppColors::brandIndigo),
        .items = std::move(items),
        .subtotal = firstNumber({{&payment, u"subtotal"}, {&row, u"subtotal"}}).value_or(0),
        .discountAmount =
            firstNumber({{&payment, u"discountAmount"}, {&row, u"discountAmount"}}).value_or(0),
        .gst = firstNumber({{&payment, u"gst"}, {&row, u"gst"}}).value_or(0),
        .roundoffAmount =
            firstNumber({{&payment, u"roundoffAmount"}, {&row, u"roundoffAmount"}}).value_or(0),
        .total = total,
        .amountPaid = paid,
        .dueAmount = firstNumber({{&payment, u"dueAmount"}, {&row, u"dueAmount"}})
                         .value_or(std::max(0.0, total - paid)),
        .paymentMethod = PaymentMethods::fromName(method).value_or(PaymentMethod::Cash),
        .paymentStatus = InvoicePaymentStatuses::fromText(status),
        .date = dateOf(row),
        .notes = Json::strictText(row, u"notes"),
    };
}

PaginatedInvoices InvoicePageModel::fromJson(const QJsonObject &body)
{
    // Sharing the row reader gives the invoices of a page the same fallbacks as a single invoice.
    return readPaginated<Invoice>(body, InvoiceModel::fromJson);
}

InvoiceSummary InvoiceSummaryModel::fromJson(const QJsonObject &data)
{
    // Absent figures read as 0, so the result cannot tell a missing count from a count of zero.
    return {.totalInvoices = Json::strictInteger(data, u"totalInvoices").value_or(0),
            .paidCount = Json::strictInteger(data, u"paidCount").value_or(0),
            .pendingCount = Json::strictInteger(data, u"pendingCount").value_or(0),
            .totalRevenue = Json::strictNumber(data, u"totalRevenue").value_or(0),
            .outstandingAmount = Json::strictNumber(data, u"outstandingAmount").value_or(0)};
}

InvoiceReturn InvoiceReturnModel::fromJson(const QJsonObject &body)
{
    // The figures sit inside data while the message is beside it. Without data each figure stays
    // unset.
    const QJsonObject data = Json::strictObject(body, u"data").value_or(QJsonObject());
    const std::optional<QString> message = Json::strictText(body, u"message");
    // The figures stay optional here, so a refund of 0 differs from one that was not reported. The
    // message is trimmed only for the test: a blank one becomes none, any other keeps its spaces.
    return {.message = message && !message->trimmed().isEmpty() ? message : std::nullopt,
            .restockedItems = Json::strictInteger(data, u"restockedItems"),
            .creditAdjusted = Json::strictNumber(data, u"creditAdjusted"),
            .customerBalance = Json::strictNumber(data, u"customerBalance"),
            .refundAmount = Json::strictNumber(data, u"refundAmount")};
}
