/*
 * Answers the supplier requests of one shop from the store. A create or update body passes through
 * fieldsOf, which returns the accepted fields and collects errors by field; if there is an error,
 * nothing is written. What was stored then goes through details, which joins the supplier with
 * figures counted from the shop's purchase orders. These figures are worked out on each read and
 * not saved here, so a changed order shows at the next request. update and details take a supplier
 * record as given, and only find compares its shop, so look the supplier up with find first.
 */
#include "purchasing/supplier_book.h"

#include "demo_store.h"
#include "envelope.h"
#include "geo/india_places.h"
#include "purchasing/purchase_order_book.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace SupplierBook {

namespace {

constexpr int defaultSupplierLimit = 8;

// One supplier's totals over its orders. The default values are also the answer for a supplier
// without orders.
struct Figures
{
    // Cancelled orders count here too, so this can be more than pending and delivered together.
    qint64 orders = 0;
    double billed = 0;
    qint64 pending = 0;
    qint64 delivered = 0;
    // The latest "createdAt" as text, empty while no order has been seen.
    QString lastOrderDate;
};

// Each supplier's figures, by supplier id, from one pass over the shop's orders.
QHash<QString, Figures> figuresOfShop(const DemoStore &store, const QString &shopId)
{
    QHash<QString, Figures> figures;
    // The store lists the orders of every shop, so each call costs a pass over all of them,
    // however few suppliers are shown.
    for (const QJsonValue &value : store.list(PurchaseOrderBook::collection)) {
        const QJsonObject order = value.toObject();
        if (DemoStore::idText(order.value(u"shopId")) != shopId)
            continue;
        // The first order of a supplier creates its zeroed entry. The reference is used only
        // within this turn of the loop, as a later insertion may move the entries.
        Figures &of = figures[DemoStore::idText(order.value(u"supplierId"))];
        const QString status = order.value(u"status").toString();
        ++of.orders;
        // A cancelled order adds to the count and the last date but not to the bill. Orders of 100
        // (RECEIVED), 50 (CANCELLED) and 25.5 (ORDERED) give orders 3, billed 125.5, pending 1 and
        // delivered 1.
        if (status != u"CANCELLED")
            of.billed += order.value(u"grandTotal").toDouble();
        if (status == u"ORDERED" || status == u"PARTIAL")
            ++of.pending;
        if (status == u"RECEIVED")
            ++of.delivered;
        // The dates are compared as text, which finds the latest only while all of them are
        // written in one format and time zone. A missing date reads as empty and loses to any
        // other.
        of.lastOrderDate = std::max(of.lastOrderDate, order.value(u"createdAt").toString());
    }
    return figures;
}

// Works on a copy, so names and figures reach the answer but not the stored record.
QJsonObject presented(const QJsonObject &supplier, const Figures &figures)
{
    QJsonObject shown = supplier;
    shown.insert(QStringLiteral("poCount"), figures.orders);
    // The sum is rounded to two decimals only here, after adding up: 125.456 becomes 12546 / 100 =
    // 125.46.
    shown.insert(QStringLiteral("totalBilled"), std::round(figures.billed * 100) / 100);
    shown.insert(QStringLiteral("stats"),
                 QJsonObject{{QStringLiteral("pending"), figures.pending},
                             {QStringLiteral("delivered"), figures.delivered}});
    // The place by name, as the supplier cards show it.
    if (const QString state = IndiaPlaces::stateName(supplier.value(u"stateId").toInteger());
        !state.isEmpty())
        shown.insert(QStringLiteral("state"), state);
    // An id no place has leaves the key out. A missing or null id is looked up as 0.
    if (const auto city = IndiaPlaces::city(supplier.value(u"cityId").toInteger()))
        shown.insert(QStringLiteral("city"), city->name);
    // Without orders the date is sent as null, not as empty text.
    shown.insert(QStringLiteral("lastOrderDate"), figures.lastOrderDate.isEmpty()
                                                      ? QJsonValue()
                                                      : QJsonValue(figures.lastOrderDate));
    return shown;
}

bool matchesSearch(const QJsonObject &supplier, const QString &search)
{
    if (search.isEmpty())
        return true;
    // One matching field is enough. A missing field reads as empty text and cannot match.
    for (const QStringView key : {u"name", u"company", u"phone"}) {
        if (supplier.value(key).toString().contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Lets a phone be typed with spaces or hyphens: "98765 43210" has 10 digits, while "+91 98765
// 43210" has 12 and is refused by fieldsOf.
int digitCount(const QString &text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
}

// The fields of a create or an update read from the body, with the errors of those sent wrong.
QJsonObject fieldsOf(const QJsonObject &body, bool creating, QJsonObject *errors)
{
    // A key the body does not send stays out of the result, so update passes on only what was
    // sent. Keys not read below are dropped.
    QJsonObject fields;
    BodyCheck::textsWithin(body, errors);
    // An id beyond a 64-bit integer (1e308) is refused before it is converted.
    QString refusal;
    // A failed check leaves its reason in refusal, which the state and the city share; each reads
    // it right after its own check.
    const auto placeId = [&refusal](const QJsonValue &value) {
        return BodyCheck::number(value, BodyCheck::placeId, &refusal);
    };
    // A blank name counts as none. When creating, a missing name is an error; when updating, it
    // may be left out but not sent as null or blanks.
    const QJsonValue name = body.value(u"name");
    if (name.isString() && !name.toString().trimmed().isEmpty())
        fields.insert(QStringLiteral("name"), name.toString().trimmed());
    else if (creating || !name.isUndefined())
        errors->insert(QStringLiteral("name"), QStringLiteral("Supplier name is required"));

    // The phone may be left out. When sent, it is stored as typed apart from the trimmed ends,
    // hyphens included.
    const QJsonValue phone = body.value(u"phone");
    if (phone.isString() && digitCount(phone.toString()) == 10)
        fields.insert(QStringLiteral("phone"), phone.toString().trimmed());
    else if (!phone.isUndefined())
        errors->insert(QStringLiteral("phone"), QStringLiteral("Phone must have 10 digits"));

    for (const QString &key :
         {QStringLiteral("email"), QStringLiteral("gstin"), QStringLiteral("company"),
          QStringLiteral("notes"), QStringLiteral("address"), QStringLiteral("pincode")}) {
        // Null clears the field by storing empty text, as an empty string does. Numbers, lists and
        // objects are refused.
        const QJsonValue value = body.value(key);
        if (value.isString())
            fields.insert(key, value.toString().trimmed());
        else if (value.isNull())
            fields.insert(key, QString());
        else if (!value.isUndefined())
            errors->insert(key, QStringLiteral("Must be text"));
    }
    // A field left out or cleared reads as empty here and skips the format check.
    const QString email = fields.value(u"email").toString();
    if (!email.isEmpty() && !email.contains(u'@'))
        errors->insert(QStringLiteral("email"), QStringLiteral("Invalid e-mail address"));
    // Fifteen characters, capitals only, such as 27ABCDE1234F1Z5. Being static, the pattern is
    // built once.
    static const QRegularExpression gstinPattern(
        QStringLiteral("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z][1-9A-Z]Z[0-9A-Z]$"));
    const QString gstin = fields.value(u"gstin").toString();
    if (!gstin.isEmpty() && !gstinPattern.match(gstin).hasMatch())
        errors->insert(QStringLiteral("gstin"), QStringLiteral("Invalid GSTIN"));

    // The state and city are kept by id; a name the places know is taken for its id.
    const QJsonValue state = body.value(u"stateId");
    // Stays empty unless the body gives a known id or name. The range check comes first because
    // the conversion to qint64 is defined only for numbers that fit.
    std::optional<qint64> stateId;
    if (state.isDouble() && !placeId(state))
        errors->insert(QStringLiteral("stateId"), refusal);
    else if (state.isDouble() && !IndiaPlaces::stateName(qint64(state.toDouble())).isEmpty())
        stateId = qint64(state.toDouble());
    else if (state.isString() && IndiaPlaces::stateIdNamed(state.toString().trimmed()))
        stateId = *IndiaPlaces::stateIdNamed(state.toString().trimmed());
    else if (!state.isUndefined() && !state.isNull() && !errors->contains(u"stateId"))
        errors->insert(QStringLiteral("stateId"), QStringLiteral("Unknown state"));
    // Null is stored as null and clears the state; a body without the key leaves it alone.
    if (stateId || state.isNull())
        fields.insert(QStringLiteral("stateId"), stateId ? QJsonValue(*stateId) : QJsonValue());
    const QJsonValue city = body.value(u"cityId");
    // A city name is looked up within the state given in the same body, so a name sent without a
    // state is an unknown city. A numeric id needs no state.
    std::optional<qint64> cityId;
    if (city.isDouble() && !placeId(city))
        errors->insert(QStringLiteral("cityId"), refusal);
    else if (city.isDouble() && IndiaPlaces::city(qint64(city.toDouble())))
        cityId = qint64(city.toDouble());
    else if (city.isString() && stateId)
        cityId = IndiaPlaces::cityIdNamed(*stateId, city.toString().trimmed());
    // An error already noted for the city, such as a number out of range, is kept rather than
    // replaced by this general one.
    if (!cityId && !city.isUndefined() && !city.isNull() && !errors->contains(u"cityId"))
        errors->insert(QStringLiteral("cityId"), QStringLiteral("Unknown city"));
    if (cityId || city.isNull())
        fields.insert(QStringLiteral("cityId"), cityId ? QJsonValue(*cityId) : QJsonValue());
    return fields;
}

} // namespace

// A supplier of another shop gives the same empty result as an id that does not exist.
std::optional<QJsonObject> find(const DemoStore &store, const QString &shopId, const QString &id)
{
    const std::optional<QJsonObject> supplier = store.get(collection, id);
    if (!supplier || DemoStore::idText(supplier->value(u"shopId")) != shopId)
        return std::nullopt;
    return supplier;
}

DevResponse list(const DemoStore &store, const QString &shopId, const DevRequest &request)
{
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    std::vector<QJsonObject> rows;
    for (const QJsonValue &value : store.list(collection)) {
        const QJsonObject supplier = value.toObject();
        if (DemoStore::idText(supplier.value(u"shopId")) == shopId &&
            matchesSearch(supplier, search))
            rows.push_back(supplier);
    }
    // Names equal but for case keep the store's order, so they do not change places between two
    // pages.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"name").toString().compare(b.value(u"name").toString(),
                                                   Qt::CaseInsensitive) < 0;
    });
    const int limit = Envelope::pageLimit(request, defaultSupplierLimit);
    const int page = Envelope::pageNumber(request);
    // Counted once for the whole page; calling details for each row would read all orders again
    // each time.
    const QHash<QString, Figures> figures = figuresOfShop(store, shopId);
    QJsonArray shown;
    // Page 2 with a limit of 8 shows rows 8 to 15. A page past the end is empty but still reports
    // the full number of matches.
    for (qsizetype i = qsizetype(page - 1) * limit;
         i < qsizetype(rows.size()) && i < qsizetype(page) * limit; ++i) {
        const QJsonObject &supplier = rows[size_t(i)];
        shown.append(presented(supplier, figures.value(DemoStore::idText(supplier.value(u"id")))));
    }
    return Envelope::pageOf(shown, qsizetype(rows.size()), page, limit);
}

QJsonObject details(const DemoStore &store, const QJsonObject &supplier)
{
    const QHash<QString, Figures> figures =
        figuresOfShop(store, DemoStore::idText(supplier.value(u"shopId")));
    return presented(supplier, figures.value(DemoStore::idText(supplier.value(u"id"))));
}

DevResponse create(DemoStore &store, const QString &shopId, const QJsonObject &body)
{
    QJsonObject errors;
    QJsonObject supplier = fieldsOf(body, true, &errors);
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);
    // Set from the request's shop after the body was read, so a "shopId" in the body has no
    // effect.
    supplier.insert(QStringLiteral("shopId"), shopId.toLongLong());
    supplier.insert(QStringLiteral("createdAt"),
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    const std::optional<QJsonObject> stored = store.insert(collection, supplier);
    if (!stored)
        return Envelope::error(500, QStringLiteral("The supplier could not be saved"));
    return Envelope::created(details(store, *stored), QStringLiteral("Supplier created"));
}

// The changes are checked as a whole: one wrong field refuses the update, the correct fields
// included.
DevResponse update(DemoStore &store, const QJsonObject &supplier, const QJsonObject &body)
{
    QJsonObject errors;
    const QJsonObject changes = fieldsOf(body, false, &errors);
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);
    const std::optional<QJsonObject> stored =
        store.update(collection, DemoStore::idText(supplier.value(u"id")), changes);
    if (!stored)
        return Envelope::error(500, QStringLiteral("The supplier could not be saved"));
    return Envelope::ok(details(store, *stored), QStringLiteral("Supplier updated"));
}

} // namespace SupplierBook
