#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

class DemoStore;

// Who a portal user is in the shops' books: the customer records that the user record names
// ("customerId") or that carry the user's phone number, one per shop at most, and where the
// user lives (for the shops' distances).
namespace PortalCustomer {

// Homes the portal knows by user id: {"id": user id, "latitude", "longitude"}.
inline const QString homes = QStringLiteral("portalHomes");

struct Point
{
    double latitude = 0;
    double longitude = 0;
};

// The ids of the user's customer records, in stored order.
QStringList recordIdsOf(const DemoStore &store, const QJsonObject &user);
// The record the user record names, else the first that carries the user's phone.
std::optional<QJsonObject> homeRecordOf(const DemoStore &store, const QJsonObject &user);
// The user's record in the shop; created (with the name, phone, e-mail and address of the
// home record) when the shop has none. None when it cannot be saved.
std::optional<QJsonObject> recordIn(DemoStore &store, const QJsonObject &user,
                                    const QString &shopId);

// The user's home: the portal's own entry, else the place of the home record's shop.
std::optional<Point> homeOf(const DemoStore &store, const QJsonObject &user);
// Great-circle distance from home to the shop; none when either has no place.
std::optional<double> distanceKm(const std::optional<Point> &home, const QJsonObject &shop);

// A catalogue product's price of one unit.
double priceOf(const QJsonObject &product);

} // namespace PortalCustomer
