#pragma once

#include "features/reports/domain/entities/shop_reports.h"

#include <QJsonObject>

// Reads the "data" object of the reports answer. Lenient where a figure can stand empty: a
// missing or null member reads as empty text, 0 or an empty list, a member that should be an
// object and is not reads as an empty object, and any value reads as text. It throws
// JsonTypeError where the answer cannot be shown: "revenueByShop", "salesBySeller" or
// "chartData" that is not a list, a chart point or a seller that is not an object, a count
// that is not a whole number or a ratio that is not a number.
namespace ShopReportsModel {

ShopReports fromJson(const QJsonObject &data);

} // namespace ShopReportsModel
