/*
 * Reads the service's JSON into customer entities with two degrees of tolerance. Lenient reads
 * turn a value they cannot use into a default, while strict reads accept an absent member but
 * throw for one of the wrong kind. Which reader a member uses is therefore part of what callers
 * rely on, and swapping one changes which answers fail. The page reader hands the row reader on,
 * so a customer is read the same way in a list and alone.
 */
#include "features/customers/data/models/customer_model.h"

#include "core/network/page_meta.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>

namespace CustomerModelDetail {

// A number or numeric text; 0 when missing or unreadable.
double amountOf(const QJsonValue &value)
{
    // Going through text lets 250 and "250" share one parse.
    return Json::parseReal(Json::text(value)).value_or(0);
}

std::optional<QDateTime> dateOf(const QJsonObject &row, QStringView key)
{
    const std::optional<QString> text = Json::strictText(row, key);
    // An absent date gives none without a parse; a member of another kind has already thrown in
    // strictText.
    return text ? Json::parseIsoDateTime(*text) : std::nullopt;
}

std::optional<QList<double>> trendOf(const QJsonObject &row)
{
    const std::optional<QJsonArray> values = Json::strictArray(row, u"monthlySpendTrend");
    // None says that no trend was sent, which stays distinct from a trend with no months.
    if (!values)
        return std::nullopt;
    QList<double> trend;
    trend.reserve(values->size());
    for (const QJsonValue &value : *values) {
        if (!value.isDouble())
            throw JsonTypeError::notA(u"monthlySpendTrend", u"a list of numbers");
        trend.append(value.toDouble());
    }
    return trend;
}

} // namespace CustomerModelDetail

Customer CustomerModel::fromJson(const QJsonObject &row)
{
    using namespace CustomerModelDetail;
    const std::optional<QJsonObject> account = Json::strictObject(row, u"creditAccount");
    // The choice rests on presence, not on readability: a row without "memberSince" falls back to
    // "createdAt", but one whose "memberSince" is no date does not.
    const bool hasMemberSince = !Json::isMissing(row.value(u"memberSince"));
    // The opening balance and the account's balance are separate figures: an "openingBalance" of
    // "500" without a "creditAccount" gives a totalBalance of 500 and an outstandingAmount of 0.
    return Customer{
        .id = Json::text(row.value(u"id")),
        .name = Json::text(row.value(u"name")),
        .phone = Json::text(row.value(u"phone")),
        .email = Json::strictText(row, u"email"),
        .address = Json::strictText(row, u"address"),
        .totalBalance = amountOf(row.value(u"openingBalance")),
        .outstandingAmount = account ? amountOf(account->value(u"balance")) : 0,
        .totalLifetimeSpend = Json::strictNumber(row, u"totalLifetimeSpend").value_or(0),
        .totalPaid = Json::strictNumber(row, u"totalPaid").value_or(0),
        .totalOrders = Json::strictInteger(row, u"totalOrders").value_or(0),
        .lastOrderId = Json::optionalText(row.value(u"lastOrderId")),
        .lastOrderDate = dateOf(row, u"lastOrderDate"),
        .memberSince = dateOf(row, hasMemberSince ? u"memberSince" : u"createdAt"),
        .avatarUrl = Json::strictText(row, u"avatarUrl"),
        .notes = Json::strictText(row, u"notes"),
        .state = Json::strictText(row, u"state"),
        .city = Json::strictText(row, u"city"),
        .pincode = Json::strictText(row, u"pincode"),
        .monthlySpendTrend = trendOf(row),
    };
}

PaginatedCustomers CustomerPageModel::fromJson(const QJsonObject &body)
{
    return readPaginated<Customer>(body, CustomerModel::fromJson);
}

CustomerSummary CustomerSummaryModel::fromJson(const QJsonObject &data)
{
    return {.totalCustomers = Json::strictInteger(data, u"totalCustomers").value_or(0),
            .customersWithBalance = Json::strictInteger(data, u"customersWithBalance").value_or(0),
            .totalOutstandingBalance =
                Json::strictNumber(data, u"totalOutstandingBalance").value_or(0)};
}
