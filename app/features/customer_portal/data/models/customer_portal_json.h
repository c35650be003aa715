#pragma once

#include "features/customer_portal/domain/entities/customer_portal_records.h"
#include "platform/json/ordered_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

// The portal's answers read into its records, and the checkout's body. A reader throws
// JsonTypeError for a member of another JSON type than it reads; a member it does not find
// reads as empty or zero.
namespace CustomerPortalJson {

// The objects of a list; throws when `value` is no list of objects.
QList<QJsonObject> objectsOf(const QJsonValue &value);
// `value` as an object; throws when it is none.
QJsonObject objectData(const QJsonValue &value);

CustomerOrder orderOf(const QJsonObject &json);
CustomerShop shopOf(const QJsonObject &json);
CustomerShopProduct productOf(const QJsonObject &json);
CustomerDashboardStats statsOf(const QJsonObject &json);
CustomerProfile profileOf(const QJsonObject &json);

// Each object of the list `value` read by `reader`.
template <typename Reader> auto listOf(const QJsonValue &value, Reader reader)
{
    QList<decltype(reader(QJsonObject()))> rows;
    for (const QJsonObject &row : objectsOf(value))
        rows.append(reader(row));
    return rows;
}

// The body of POST /customer-portal/checkout: "customerId", "shopId", "paymentType", "items"
// [{"productId", "quantity", "unitPrice"}], "deliveryAddress".
OrderedJson checkoutBody(const QString &customerId, const CustomerCheckoutRequest &request);

} // namespace CustomerPortalJson
