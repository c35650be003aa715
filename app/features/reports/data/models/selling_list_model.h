#pragma once

#include "features/reports/domain/entities/selling_list.h"

#include <QJsonObject>

// Reads the selling list's answer ({"success", "data": [rows], "meta": {"total", "page",
// "totalPages"}}), leniently per row: each field from its key or its second key (productId/id,
// category/categoryName, quantitySold/unitsSold, orderCount/orders, currentStock/stock); a
// quantity or amount from a number or numeric text (0 otherwise); a count cut toward zero
// from a number, from text only when it is a whole number. Throws JsonTypeError when "data" is
// not a list of objects, "meta" not an object, or "total" or "totalPages" not whole numbers.
namespace SellingListModel {

SellingListItem itemFromJson(const QJsonObject &json);
// The page `page` of the answer: more pages while page < totalPages (1 without meta), the
// next cursor the next page's number; the total is meta's, else this page's rows.
SellingListPage pageFromJson(const QJsonObject &body, int page);

} // namespace SellingListModel
