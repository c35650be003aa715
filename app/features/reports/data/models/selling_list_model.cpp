/*
 * Turns the answer's body into a page: pageFromJson() checks the frame strictly and hands each row
 * to itemFromJson(), which fills gaps with defaults. A bad frame thus fails the page, while a bad
 * amount in a row only becomes 0.
 */
#include "features/reports/data/models/selling_list_model.h"

#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>

namespace SellingListModelDetail {

double number(const QJsonValue &value)
{
    return Json::real(value).value_or(0);
}

int count(const QJsonValue &value)
{
    // A number may have a fraction, 2.7 giving 2; the text "2.7" is no whole number and gives 0.
    if (value.isDouble())
        return CheckedNumber::clamped<int>(value.toDouble());
    return CheckedNumber::clamped<int>(Json::integer(value).value_or(0));
}

} // namespace SellingListModelDetail

namespace SellingListModel {

SellingListItem itemFromJson(const QJsonObject &json)
{
    namespace d = SellingListModelDetail;
    // Where two keys are listed, the first is preferred. A missing unit becomes "pcs".
    return {.productId = Json::text(Json::firstPresent(json, {u"productId", u"id"})),
            .name = Json::text(json.value(u"name")),
            .sku = Json::text(json.value(u"sku")),
            .barcode = Json::text(json.value(u"barcode")),
            .category = Json::text(Json::firstPresent(json, {u"category", u"categoryName"})),
            .quantitySold = d::number(Json::firstPresent(json, {u"quantitySold", u"unitsSold"})),
            .unit = Json::text(json.value(u"unit"), QStringLiteral("pcs")),
            .revenue = d::number(json.value(u"revenue")),
            .orderCount = d::count(Json::firstPresent(json, {u"orderCount", u"orders"})),
            .currentStock = d::number(Json::firstPresent(json, {u"currentStock", u"stock"}))};
}

SellingListPage pageFromJson(const QJsonObject &body, int page)
{
    SellingListPage result;
    for (const QJsonObject &row : Json::strictObjectList(body, u"data"))
        result.items.append(itemFromJson(row));
    const std::optional<QJsonObject> meta = Json::strictObject(body, u"meta");
    // An empty object stands in for missing meta, so both reads below fall to their defaults.
    const QJsonObject metaObject = meta.value_or(QJsonObject());
    const qint64 totalPages = Json::strictInteger(metaObject, u"totalPages").value_or(1);
    const std::optional<qint64> total = Json::strictInteger(metaObject, u"total");
    // Page 2 of 3 has more and gets the cursor "3"; page 3 of 3 has none, and its cursor stays
    // unset.
    result.hasMore = page < totalPages;
    if (result.hasMore)
        result.nextCursor = QString::number(page + 1);
    // Without meta's total the count covers this page's rows only, not the whole list.
    result.totalCount =
        total ? CheckedNumber::clamped<int>(*total) : static_cast<int>(result.items.size());
    return result;
}

} // namespace SellingListModel
