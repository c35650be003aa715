#pragma once

#include "dev_request.h"

#include <QJsonArray>
#include <optional>

class DemoStore;

// The check that keeps a sale from taking goods that are not there.
namespace StockShortage {

// The refusal of an order whose lines ([{id, productName, unit, quantity}], as the order ledger
// prices them) take a tracked product's stock below zero, the quantities of one product's lines
// added up: 422 with "message" naming the first such product and what is left, and "shortages"
// [{productId, productName, available, message}] for every one of them. None when the shop
// holds enough of every tracked product.
std::optional<DevResponse> refusal(const DemoStore &store, const QJsonArray &lines);

} // namespace StockShortage
