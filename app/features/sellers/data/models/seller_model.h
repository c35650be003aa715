#pragma once

#include "features/sellers/domain/entities/seller.h"

#include <QJsonObject>

// The JSON form of a seller.
class SellerModel
{
public:
    // Reads one seller; each field from its first key that is present and not null
    // ("firstName" or "first_name", ...), texts in their text form. Throws JsonTypeError for an
    // active flag that is not a flag and a "shop" that is not an object.
    static Seller fromJson(const QJsonObject &json);
    // One page of a list answer: "data" (a list of objects, or missing) and "meta" (total,
    // page, totalPages). Throws JsonTypeError for members of the wrong kind.
    static PaginatedSellers pageFromJson(const QJsonObject &body);
};
