#pragma once

#include "dev_request.h"

#include <QJsonObject>
#include <QString>
#include <optional>

class DemoStore;

// The stand-in's suppliers: the "suppliers" collection, one record per supplier of a shop. Their
// order figures are counted from the shop's purchase orders when they are read.
namespace SupplierBook {

inline const QString collection = QStringLiteral("suppliers");

std::optional<QJsonObject> find(const DemoStore &store, const QString &shopId, const QString &id);

// GET /suppliers: the shop's suppliers whose name, company or phone holds "search" (case
// ignored), in name order, paged (8 a page by default), each with "poCount", "totalBilled"
// (orders not cancelled), "stats" {"pending", "delivered"} and "lastOrderDate".
DevResponse list(const DemoStore &store, const QString &shopId, const DevRequest &request);
// GET /suppliers/<id>: the supplier with its figures.
QJsonObject details(const DemoStore &store, const QJsonObject &supplier);
// POST /suppliers: "name" (required), "phone" (10 digits), "email", "gstin", "company",
// "notes", "address", "pincode", "cityId", "stateId" (an id, or a name the places know).
// 201; 422 with field errors. A supplier is shown with its "state" and "city" by name.
DevResponse create(DemoStore &store, const QString &shopId, const QJsonObject &body);
// PATCH /suppliers/<id>: changes the fields sent; an empty optional field is cleared.
DevResponse update(DemoStore &store, const QJsonObject &supplier, const QJsonObject &body);

} // namespace SupplierBook
