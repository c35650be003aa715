/*
 * Reads customer rows for checkout: listFromBody finds and checks the rows and passes each to
 * fromJson, which settles what the customer owes and holds in advance.
 */
#include "features/pos/data/models/pos_customer_model.h"

#include "core/theme/content_colours.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace PosCustomerModel {
namespace {

constexpr quint32 slateGrey = AppColors::slate;

double amountOf(const QJsonValue &value)
{
    // Text that does not parse counts as 0 before it goes through posCustomerBalance.
    return posCustomerBalance(Json::parseReal(Json::text(value)).value_or(0));
}

} // namespace

PosCustomer fromJson(const QJsonObject &json)
{
    PosCustomer customer{
        .id = Json::text(json.value(u"id")),
        .name = Json::text(json.value(u"name")),
        .phone = Json::optionalText(json.value(u"phone")),
    };
    const QJsonValue account = json.value(u"creditAccount");
    if (account.isObject()) {
        // The sign picks the side: -150 gives a due of 150 and an empty wallet, 150 the reverse,
        // so at most one of the two is non-zero.
        const double balance = amountOf(account.toObject().value(u"balance"));
        customer.walletBalance = balance > 0 ? balance : 0;
        customer.dueAmount = balance < 0 ? -balance : 0;
    } else {
        customer.dueAmount = amountOf(json.value(u"dueAmount"));
        customer.walletBalance = amountOf(json.value(u"walletBalance"));
    }
    // A colour that does not parse falls back to slateGrey.
    const std::optional<qint64> colour =
        Json::parseInteger(Json::text(json.value(u"avatarColorValue")));
    customer.avatarColorValue = colour ? static_cast<quint32>(*colour) : slateGrey;
    return customer;
}

QList<PosCustomer> listFromBody(const QJsonValue &body, int limit)
{
    QJsonArray rows;
    if (body.isObject()) {
        const QJsonValue data = body.toObject().value(u"data");
        if (!data.isNull() && !data.isUndefined() && !data.isArray())
            throw JsonTypeError::notA(u"data", u"a list");
        rows = data.toArray();
    } else if (body.isArray()) {
        rows = body.toArray();
    }
    QList<PosCustomer> customers;
    for (const QJsonValue row : rows) {
        if (!row.isObject())
            throw JsonTypeError::notA(u"data", u"a list of objects");
        // The limit is tested after the type check and does not end the loop, so a malformed row
        // beyond it still throws.
        if (customers.size() < limit)
            customers.append(fromJson(row.toObject()));
    }
    return customers;
}

} // namespace PosCustomerModel
