#pragma once

#include "features/stock_transfer/domain/entities/stock_transfer.h"
#include "platform/json/ordered_json.h"

#include <QJsonObject>

// Reads the service's transfer objects. Single values that do not parse fall back (an unknown
// status is pending, a missing shop name "Unknown", a missing date the current time); a value of
// the wrong structure (an "items" value that is not a list, a line that is not an object, a
// "product" that is not an object) throws JsonTypeError.
namespace StockTransferModel {

StockTransfer fromJson(const QJsonObject &json);

// The create request's body: the two shop ids (numbers when they read as whole numbers, else
// text), the note ("" without one) and each line's product id and requested quantity, sent as
// the quantity the form showed, fractions included.
OrderedJson createBody(const StockTransfer &transfer);

} // namespace StockTransferModel

namespace TransferItemModel {
TransferItem fromJson(const QJsonObject &json);
} // namespace TransferItemModel
