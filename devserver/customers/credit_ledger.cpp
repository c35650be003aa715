/*
 * Books charges and payments against a customer's balance and reads them back. post() checks the
 * idempotency key and the body, then sends a charge to record() and a payment to
 * LedgerPayments::receive(), and remembers the key within the same change. record() stores the
 * entry together with the new balance. Amounts are positive throughout; the entry's type decides
 * the sign. page() and dashboard() only read, and take balances from the customer objects they are
 * given.
 */
#include "customers/credit_ledger.h"

#include "demo_store.h"
#include "envelope.h"
#include "orders/ledger_payments.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <cmath>

namespace CreditLedger {

namespace {

constexpr int defaultLedgerLimit = 50;

// Rounds to two decimals: 12.346 becomes 1235 hundredths and so 12.35.
double paise(double amount)
{
    return std::round(amount * 100) / 100;
}

QString customerIdOf(const QJsonObject &customer)
{
    return DemoStore::idText(customer.value(u"id"));
}

} // namespace

double balanceOf(const QJsonObject &customer)
{
    return customer.value(u"creditAccount").toObject().value(u"balance").toDouble();
}

// The amount is rounded here, but `balanceAfter` is written as given, so the caller rounds it.
// `accountId` holds the customer's own id, by which page() finds the entries.
QJsonObject recordOf(const QJsonObject &customer, const Entry &entry, double balanceAfter,
                     const QString &at)
{
    QJsonObject written{{QStringLiteral("shopId"), customer.value(u"shopId")},
                        {QStringLiteral("accountId"), customer.value(u"id")},
                        {QStringLiteral("type"), entry.type},
                        {QStringLiteral("amount"), paise(entry.amount)},
                        {QStringLiteral("description"), entry.description},
                        {QStringLiteral("balanceAfter"), balanceAfter},
                        {QStringLiteral("referenceType"), entry.referenceType},
                        {QStringLiteral("orderId"), entry.orderId},
                        {QStringLiteral("idempotencyKey"), entry.idempotencyKey},
                        {QStringLiteral("createdAt"), at}};
    if (!entry.settledOrders.isEmpty())
        written.insert(QStringLiteral("settledOrders"), entry.settledOrders);
    return written;
}

// The new balance is worked out from the `customer` passed in, not read again from the store, so
// it must be current: a second booking made with the same object would start from the old balance
// and overwrite the first one's.
std::optional<QJsonObject> record(DemoStore &store, const QJsonObject &customer, const Entry &entry)
{
    // From a balance of -200, a charge of 150.50 gives -350.50; a payment of 400 after it gives
    // 49.50, an advance.
    const double change = entry.type == charge ? -entry.amount : entry.amount;
    // A balance beyond the bound is refused: rounded past a double's range it was stored as null.
    const std::optional<double> checkedAfter = BodyCheck::paise(balanceOf(customer) + change);
    if (!checkedAfter)
        return std::nullopt;
    const double after = *checkedAfter;
    // The entry and the customer's new balance are one write.
    std::optional<QJsonObject> stored;
    const bool booked = store.changeTogether([&] {
        stored = store.insert(
            collection, recordOf(customer, entry, after,
                                 QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)));
        if (!stored)
            return false;
        // The account is written back as a whole object, so its other fields are carried over from
        // the customer.
        QJsonObject account = customer.value(u"creditAccount").toObject();
        account.insert(QStringLiteral("balance"), after);
        return store
            .update(QStringLiteral("customers"), customerIdOf(customer),
                    {{QStringLiteral("creditAccount"), account}})
            .has_value();
    });
    // `stored` may hold an entry although the customer's update failed, so the outcome of the
    // whole change decides.
    return booked ? stored : std::nullopt;
}

QJsonObject presented(const QJsonObject &entry)
{
    QJsonObject shown = entry;
    shown.remove(QStringLiteral("idempotencyKey"));
    return shown;
}

DevResponse post(DemoStore &store, const QJsonObject &customer, const IdempotencyKey &key,
                 const QJsonObject &body)
{
    // Comes before the checks of the body and the balance, so a retry gets its first entry again
    // even if the balance has moved since.
    const IdempotencyKeys::Seen seen = IdempotencyKeys::lookup(store, key);
    if (seen.refusal)
        return *seen.refusal;
    if (seen.resultId) {
        const std::optional<QJsonObject> booked = store.get(collection, *seen.resultId);
        return booked
                   ? Envelope::created(presented(*booked), QStringLiteral("Transaction recorded"))
                   : IdempotencyKeys::resultDeleted();
    }

    const QString type = body.value(u"type").toString();
    QJsonObject errors;
    if (type != charge && type != payment)
        errors.insert(QStringLiteral("type"), QStringLiteral("Type must be CREDIT or DEBIT"));
    // Shares `errors` with the type check above, so a bad type and a bad amount are answered
    // together.
    BodyCheck::Fields read(body, &errors);
    const std::optional<double> amount = read.required(u"amount", BodyCheck::amount);
    // Tested after rounding: 0.004 is above 0 but would be booked as an entry of 0.
    if (amount && paise(*amount) <= 0)
        read.refuse(u"amount", QStringLiteral("Amount must be above 0"));
    read.text(u"description", BodyCheck::Limits::longText);
    // The lines below read `*amount` unchecked. They rely on this return, and on required()
    // entering an error whenever it gives no value.
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);
    // record() applies the same bound, but its refusal would come out as a 500; tried here first,
    // it is a 422 that names the amount.
    if (!BodyCheck::paise(balanceOf(customer) + (type == charge ? -*amount : *amount)))
        return Envelope::validationFailed(
            {{QStringLiteral("amount"),
              QStringLiteral("The balance would pass the largest one kept")}});

    const QString description = body.value(u"description").toString().trimmed();
    std::optional<QJsonObject> entry;
    // The entry and its key are saved in one change. An entry kept without its key would be booked
    // again by a retry.
    const bool booked = store.changeTogether([&] {
        const Entry manual{.type = type,
                           .amount = *amount,
                           .description = description.isEmpty() ? type : description,
                           .referenceType = QStringLiteral("MANUAL"),
                           .idempotencyKey = key.key};
        entry = type == payment ? LedgerPayments::receive(store, customer, manual)
                                : record(store, customer, manual);
        return entry &&
               IdempotencyKeys::remember(store, key, DemoStore::idText(entry->value(u"id")));
    });
    if (!booked || !entry)
        return Envelope::error(500, QStringLiteral("The transaction could not be saved"));
    return Envelope::created(presented(*entry), QStringLiteral("Transaction recorded"));
}

DevResponse page(const DemoStore &store, const QJsonObject &customer, const DevRequest &request)
{
    const QString customerId = customerIdOf(customer);
    QJsonArray entries;
    const QJsonArray all = store.list(collection);
    // Walks from the end of the list to give the newest first, which rests on the store listing
    // entries in the order they were booked.
    for (qsizetype index = all.size() - 1; index >= 0; --index) {
        const QJsonObject entry = all.at(index).toObject();
        if (DemoStore::idText(entry.value(u"accountId")) == customerId)
            entries.append(presented(entry));
    }
    DevResponse response = Envelope::page(entries, request, defaultLedgerLimit);
    // `meta` is a copy, so it has to be inserted again once the limit and the balance are added.
    QJsonObject meta = response.body.value(u"meta").toObject();
    meta.insert(QStringLiteral("limit"), Envelope::pageLimit(request, defaultLedgerLimit));
    meta.insert(QStringLiteral("balance"), balanceOf(customer));
    response.body.insert(QStringLiteral("meta"), meta);
    return response;
}

QJsonObject dashboard(const QJsonArray &customersOfShop)
{
    // Advances are not set off against debts: balances of -120, 30 and 0 give 120 owed, two
    // customers with a balance and one with a due.
    double owed = 0;
    int withBalance = 0;
    int withDue = 0;
    for (const QJsonValue &value : customersOfShop) {
        const double balance = balanceOf(value.toObject());
        withBalance += balance != 0 ? 1 : 0;
        if (balance < 0) {
            ++withDue;
            owed -= balance;
        }
    }
    return {{QStringLiteral("totalOutstandingBalance"), paise(owed)},
            {QStringLiteral("customersWithBalance"), withBalance},
            {QStringLiteral("customersWithDue"), withDue}};
}

} // namespace CreditLedger
