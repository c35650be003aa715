#pragma once

#include "features/purchases/domain/entities/supplier.h"

#include <QJsonObject>

// The service's supplier row. The counts may come flat or under "stats" ("poCount" and
// "totalBilled" win); "address" is a text or an object {line1, stateId, cityId, pincode}, whose
// place fields then win over flat ones. A member of another JSON kind than the row allows
// throws JsonTypeError.
class SupplierModel
{
public:
    static Supplier fromJson(const QJsonObject &row);
};

// One page of GET /suppliers: "data" rows and "meta" {total, page, totalPages}.
class SupplierPageModel
{
public:
    static PaginatedSuppliers fromJson(const QJsonObject &body);
};
