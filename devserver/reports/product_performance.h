#pragma once

#include "dev_request.h"

class DemoStore;

// The selling list of a shop: each product with what it sold over a range of booking times.
namespace ProductPerformance {

inline constexpr int pageSize = 15;

// Answers GET /dashboard/<shopId>/product-performance for the shop, paged 15 a page by the
// request's "page" and "limit":
// - "startDate" and "endDate" (ISO 8601 local date and time, both ends included) narrow the
//   orders counted; without them every order counts;
// - "direction" "top" lists the products that sold in the range, "least" every product of
//   the shop, those that sold nothing included;
// - "search" keeps products whose name, SKU or barcode holds the text (any case);
// - "sortBy" ("quantitySold", "revenue", "orderCount", "name") and "sortOrder" ("asc",
//   "desc") order the rows, ties by name. Anything else answers 422.
// A row: "productId", "name", "sku", "barcode", "category", "quantitySold" (the quantities
// of its lines), "unit", "revenue" (its line totals), "orderCount" (orders that held it) and
// "currentStock". Cancelled and returned orders do not count.
DevResponse answer(const DemoStore &store, const QString &shopId, const DevRequest &request);

} // namespace ProductPerformance
