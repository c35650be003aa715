/*
 * Answers the customer requests of one shop from the "customers" collection of a DemoStore:
 * listing, totals, details, creation, update and the check before a removal. Create and update
 * read the body through the same field reader, which gathers errors, and write only when there are
 * none and the phone is free in the shop. Money is a signed balance handled through CreditLedger,
 * so creation saves the customer, its idempotency key and any opening ledger entry as one batch.
 * Ids are compared as text, so a stored number matches a requested string.
 */
#include "customers/customer_book.h"

#include "customers/credit_ledger.h"
#include "customers/customer_phones.h"
#include "demo_store.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <vector>

namespace CustomerBook {

namespace {

constexpr int defaultCustomerLimit = 8;
constexpr int trendMonths = 6;

QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Balances are doubles, so one that should be zero can be off by a tiny fraction; less than half a
// paisa either way counts as zero. Both 0.004 and -0.004 are cleared, 0.01 is not.
bool isCleared(double balance)
{
    return std::abs(balance) < 0.005;
}

// Whether the customer passes the "filter" value; none for an unknown value.
std::optional<bool> passesFilter(const QString &filter, double balance)
{
    if (filter.isEmpty())
        return true;
    if (filter == u"balance")
        return !isCleared(balance);
    // Negative means owing, so an advance of 200 passes "balance" but not "due".
    if (filter == u"due")
        return balance < 0 && !isCleared(balance);
    if (filter == u"cleared")
        return isCleared(balance);
    return std::nullopt;
}

// A customer with its sort keys read out once, so the comparisons in sortRows need not look them
// up in the JSON each time.
struct Listed
{
    QJsonObject customer;
    double balance = 0;
    QString name;
    QString lastOrderDate;
};

// Orders the rows by the "sortBy" value; false for an unknown value.
bool sortRows(std::vector<Listed> &rows, const QString &sortBy)
{
    const auto byName = [](const Listed &a, const Listed &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    };
    // The sorts are stable: customers equal on the keys keep their stored order, so pages of the
    // same data stay consistent between requests.
    if (sortBy == u"name_asc") {
        std::stable_sort(rows.begin(), rows.end(), byName);
    } else if (sortBy == u"balance_desc" || sortBy == u"balance_asc") {
        // By the amount owed or held in advance, whichever way the balance goes.
        const bool descending = sortBy == u"balance_desc";
        // Sizes are compared without their sign, so under "balance_desc" a debt of -500 comes
        // before an advance of 300. Equal sizes fall back to the name, which runs from A to Z in
        // both directions.
        std::stable_sort(rows.begin(), rows.end(), [&](const Listed &a, const Listed &b) {
            const double left = std::abs(a.balance);
            const double right = std::abs(b.balance);
            if (left != right)
                return descending ? left > right : left < right;
            return byName(a, b);
        });
    } else if (sortBy.isEmpty()) {
        // ISO-8601 texts of one form sort by time; customers without an order come last.
        std::stable_sort(rows.begin(), rows.end(), [](const Listed &a, const Listed &b) {
            return a.lastOrderDate > b.lastOrderDate;
        });
    } else {
        return false;
    }
    return true;
}

// The phone is searched in the form it was stored in, so "98765 43210" is found by "98765 4" but
// not by "987654".
bool matchesSearch(const QJsonObject &customer, const QString &search)
{
    return search.isEmpty() ||
           customer.value(u"name").toString().contains(search, Qt::CaseInsensitive) ||
           customer.value(u"phone").toString().contains(search, Qt::CaseInsensitive);
}

// The optional text fields a create or an update takes; null or empty clears them.
const QList<QString> &optionalTextFields()
{
    static const QList<QString> fields{QStringLiteral("email"), QStringLiteral("address"),
                                       QStringLiteral("pincode"), QStringLiteral("notes")};
    return fields;
}

// Spaces and signs are ignored, so "98765-43210" counts 10 and passes the phone check, while "+91
// 98765 43210" counts 12 and is refused.
int digitCount(const QString &text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
}

// The fields of a create or an update read from the body, with the errors of those sent wrong.
// `creating` requires the phone.
QJsonObject fieldsOf(const QJsonObject &body, bool creating, QJsonObject *errors)
{
    // Only accepted values go into the result. On an update a key that was not sent therefore
    // stays out and the stored value is kept, while an accepted null overwrites it. Both callers
    // look at the errors before they store anything.
    QJsonObject fields;
    BodyCheck::textsWithin(body, errors);
    const QJsonValue name = body.value(u"name");
    // A missing or null name becomes empty text on a create and changes nothing on an update.
    if (name.isString())
        fields.insert(QStringLiteral("name"), name.toString().trimmed());
    else if (!name.isUndefined() && !name.isNull())
        errors->insert(QStringLiteral("name"), QStringLiteral("Name must be text"));
    else if (creating)
        fields.insert(QStringLiteral("name"), QString());

    const QJsonValue phone = body.value(u"phone");
    // A phone cannot be cleared: null is not text, so it is an error on an update too, and only
    // leaving the key out keeps the stored number. Inner spaces are kept in the stored text, which
    // is why CustomerPhones compares digits.
    if (phone.isString() && digitCount(phone.toString()) == 10)
        fields.insert(QStringLiteral("phone"), phone.toString().trimmed());
    else if (creating || !phone.isUndefined())
        errors->insert(QStringLiteral("phone"), QStringLiteral("Phone must have 10 digits"));

    for (const QString &key : optionalTextFields()) {
        const QJsonValue value = body.value(key);
        // Text with content is kept trimmed. Null, blank text, or a key missing on a create is
        // stored as null. A number, boolean, list or object is an error.
        if (value.isString() && !value.toString().trimmed().isEmpty())
            fields.insert(key, value.toString().trimmed());
        else if (value.isNull() || value.isString() || (creating && value.isUndefined()))
            fields.insert(key, QJsonValue::Null);
        else if (!value.isUndefined())
            errors->insert(key, QStringLiteral("Must be text"));
    }
    // Taken from the fields gathered above, so a cleared or unsent address reads as empty text and
    // skips the check.
    const QString email = fields.value(u"email").toString();
    if (!email.isEmpty() && !email.contains(u'@'))
        errors->insert(QStringLiteral("email"), QStringLiteral("Invalid e-mail address"));

    // A city or state id is kept as its decimal text, the form the client keeps it in.
    for (const auto &[idKey, field] :
         {std::pair{QStringLiteral("cityId"), QStringLiteral("city")},
          std::pair{QStringLiteral("stateId"), QStringLiteral("state")}}) {
        // An accepted cityId of 12 is stored under "city" as "12". An error goes under the id key,
        // the name the client sent, not under the stored field's name.
        const QJsonValue value = body.value(idKey);
        QString refusal;
        if (const std::optional<double> id = BodyCheck::number(value, BodyCheck::placeId, &refusal))
            fields.insert(field, QString::number(qint64(*id)));
        else if (value.isNull())
            fields.insert(field, QJsonValue::Null);
        else if (!value.isUndefined())
            errors->insert(idKey, refusal);
    }
    return fields;
}

} // namespace

QJsonArray ofShop(const DemoStore &store, const QString &shopId)
{
    QJsonArray rows;
    for (const QJsonValue &row : store.list(collection)) {
        if (DemoStore::idText(row.toObject().value(u"shopId")) == shopId)
            rows.append(row);
    }
    return rows;
}

// The shop is checked as well as the id, so a customer of another shop looks the same as one that
// does not exist.
std::optional<QJsonObject> find(const DemoStore &store, const QString &shopId, const QString &id)
{
    const std::optional<QJsonObject> customer = store.get(collection, id);
    if (!customer || DemoStore::idText(customer->value(u"shopId")) != shopId)
        return std::nullopt;
    return customer;
}

QJsonObject presented(const QJsonObject &customer)
{
    QJsonObject shown = customer;
    shown.remove(QStringLiteral("idempotencyKey"));
    return shown;
}

DevResponse list(const DemoStore &store, const QString &shopId, const DevRequest &request)
{
    const QString filter = request.queryValue(QStringLiteral("filter"));
    const QString sortBy = request.queryValue(QStringLiteral("sortBy"));
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    // Whether a filter is known does not depend on the balance. One probe with 0 refuses an
    // unknown filter even for a shop without customers, and makes it valid to dereference the
    // result for each row below.
    if (!passesFilter(filter, 0))
        return Envelope::validationFailed(
            {{QStringLiteral("filter"), QStringLiteral("Unknown filter")}});

    std::vector<Listed> rows;
    for (const QJsonValue &value : ofShop(store, shopId)) {
        const QJsonObject customer = value.toObject();
        const double balance = CreditLedger::balanceOf(customer);
        if (!*passesFilter(filter, balance) || !matchesSearch(customer, search))
            continue;
        rows.push_back({customer, balance, customer.value(u"name").toString(),
                        customer.value(u"lastOrderDate").toString()});
    }
    if (!sortRows(rows, sortBy))
        return Envelope::validationFailed(
            {{QStringLiteral("sortBy"), QStringLiteral("Unknown sort")}});

    QJsonArray shown;
    for (const Listed &row : rows)
        shown.append(presented(row.customer));
    return Envelope::page(shown, request, defaultCustomerLimit);
}

QJsonObject stats(const QJsonArray &customersOfShop)
{
    const QJsonObject credit = CreditLedger::dashboard(customersOfShop);
    return {{QStringLiteral("totalCustomers"), customersOfShop.size()},
            {QStringLiteral("customersWithBalance"), credit.value(u"customersWithBalance")},
            {QStringLiteral("totalOutstandingBalance"), credit.value(u"totalOutstandingBalance")}};
}

// Keeps one bucket for each calendar month up to the current one. A month without orders stays at
// 0, so the trend has trendMonths values however few orders there are.
QJsonObject details(const DemoStore &store, const QJsonObject &customer)
{
    const QDate thisMonth = OrderSales::shopNow().date();
    // In March 2025, addMonths(1 - 6) goes back five months from 1 March to 1 October 2024, so the
    // current month is the last of the six.
    const QDate firstMonth =
        QDate(thisMonth.year(), thisMonth.month(), 1).addMonths(1 - trendMonths);
    QList<double> spend(trendMonths, 0);
    const QString customerId = DemoStore::idText(customer.value(u"id"));
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        if (DemoStore::idText(order.value(u"customerId")) != customerId)
            continue;
        const QDate day = OrderSales::bookedAt(order).date();
        // Counts months across the turn of the year: from October 2024 an order of January 2025
        // gives 12 + 1 - 10 = 3, the fourth bucket. Older orders give a negative number and later
        // ones 6 or more; both are left out.
        const int month = (day.year() - firstMonth.year()) * 12 + day.month() - firstMonth.month();
        if (month >= 0 && month < trendMonths)
            spend[month] += OrderSales::revenueOf(order);
    }
    QJsonArray trend;
    for (const double amount : spend)
        trend.append(std::round(amount * 100) / 100);
    QJsonObject shown = presented(customer);
    shown.insert(QStringLiteral("monthlySpendTrend"), trend);
    return shown;
}

DevResponse create(DemoStore &store, const QString &shopId, const IdempotencyKey &key,
                   const QJsonObject &body)
{
    const IdempotencyKeys::Seen seen = IdempotencyKeys::lookup(store, key);
    if (seen.refusal)
        return *seen.refusal;
    // A retry is answered with the customer as it stands now, before the body is checked. One
    // deleted in the meantime is reported as such instead of being created again.
    if (seen.resultId) {
        const std::optional<QJsonObject> created = find(store, shopId, *seen.resultId);
        return created ? Envelope::created(presented(*created), QStringLiteral("Customer created"))
                       : IdempotencyKeys::resultDeleted();
    }

    QJsonObject errors;
    QJsonObject customer = fieldsOf(body, true, &errors);
    // Has to run before the errors are looked at, because a refused amount adds its error here. A
    // missing or refused amount becomes 0 so that the conversion has a number to work on.
    const double openingBalance =
        *BodyCheck::paise(BodyCheck::Fields(body, &errors)
                              .number(u"openingBalance", BodyCheck::signedAmount)
                              .value_or(0));
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);
    if (auto taken = CustomerPhones::taken(store, shopId, customer.value(u"phone").toString()))
        return *taken;

    customer.insert(QStringLiteral("shopId"), shopId.toLongLong());
    customer.insert(QStringLiteral("openingBalance"), openingBalance);
    // The account starts at 0 whatever the opening balance is; that amount goes in through the
    // ledger entry below.
    customer.insert(QStringLiteral("creditAccount"), QJsonObject{{QStringLiteral("balance"), 0}});
    customer.insert(QStringLiteral("totalLifetimeSpend"), 0);
    customer.insert(QStringLiteral("totalPaid"), 0);
    customer.insert(QStringLiteral("totalOrders"), 0);
    customer.insert(QStringLiteral("createdAt"), nowText());
    // The customer and the ledger entry of its opening balance are one write: a restart finds
    // both or neither, so a retry with the same key never finds a customer without its balance.
    std::optional<QJsonObject> stored;
    const bool saved = store.changeTogether([&] {
        // Returning false at any step undoes the whole batch, the remembered key included, so the
        // same key can be sent again.
        stored = store.insert(collection, customer);
        if (!stored ||
            !IdempotencyKeys::remember(store, key, DemoStore::idText(stored->value(u"id"))))
            return false;
        if (isCleared(openingBalance))
            return true;
        // The sign picks the kind of entry and the amount is positive either way: -250 becomes a
        // charge of 250, and 250 a payment of 250.
        const bool owes = openingBalance < 0;
        if (!CreditLedger::record(store, *stored,
                                  {.type = owes ? CreditLedger::charge : CreditLedger::payment,
                                   .amount = std::abs(openingBalance),
                                   .description = QStringLiteral("Opening balance"),
                                   .referenceType = QStringLiteral("OPENING_BALANCE")}))
            return false;
        // Read again so that the answer shows the customer as it stands after the ledger entry,
        // not the copy from the insert.
        stored = store.get(collection, DemoStore::idText(stored->value(u"id")));
        return stored.has_value();
    });
    if (!saved)
        return Envelope::error(500, QStringLiteral("The customer could not be saved"));
    return Envelope::created(presented(*stored), QStringLiteral("Customer created"));
}

DevResponse update(DemoStore &store, const QJsonObject &customer, const QJsonObject &body)
{
    QJsonObject errors;
    const QJsonObject changes = fieldsOf(body, false, &errors);
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);
    // The customer's own id is passed as the exception; without it, sending back an unchanged
    // phone would clash with the customer's own record.
    if (changes.contains(u"phone")) {
        if (auto taken = CustomerPhones::taken(store, DemoStore::idText(customer.value(u"shopId")),
                                               changes.value(u"phone").toString(),
                                               DemoStore::idText(customer.value(u"id"))))
            return *taken;
    }
    const auto stored = store.update(collection, DemoStore::idText(customer.value(u"id")), changes);
    return stored ? Envelope::ok(presented(*stored), QStringLiteral("Customer updated"))
                  : Envelope::error(500, QStringLiteral("The customer could not be saved"));
}

std::optional<DevResponse> refusedRemoval(const DemoStore &store, const QJsonObject &customer)
{
    const QString name = customer.value(u"name").toString();
    const double balance = CreditLedger::balanceOf(customer);
    // Only a debt stops the removal, not an advance. The sign is turned for the message, so -120.5
    // reads as owing 120.50.
    if (balance < -0.005)
        return Envelope::error(409, QStringLiteral("%1 owes ₹%2; settle the udhaar before "
                                                   "deleting the customer")
                                        .arg(name, QString::number(-balance, 'f', 2)));
    const QString id = DemoStore::idText(customer.value(u"id"));
    for (const QJsonValue &value : store.list(QStringLiteral("orders"))) {
        const QJsonObject order = value.toObject();
        if (DemoStore::idText(order.value(u"customerId")) == id &&
            order.value(u"status").toString() == u"PENDING")
            return Envelope::error(409, QStringLiteral("%1 has an order on its way (%2); deliver "
                                                       "or cancel it before deleting the customer")
                                            .arg(name, order.value(u"invoiceNumber").toString()));
    }
    return std::nullopt;
}

} // namespace CustomerBook
