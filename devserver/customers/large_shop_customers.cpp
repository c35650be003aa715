/*
 * Fills the large shop with a big, repeatable set of customers and credit ledger entries. Names,
 * phones and balances are worked out from the customer's index by plain arithmetic, without random
 * numbers or the current time. ensure builds the busy customer's long ledger first, because its
 * final balance goes into that customer's record, then the other customers with one opening entry
 * for each balance that is not zero, and hands both lists to the store in bulk.
 */
#include "customers/large_shop_customers.h"

#include "catalogue/large_shop_seed.h"
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "demo_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace LargeShopCustomers {

namespace {

constexpr int firstEntryId = 1000001;
// A fixed moment in UTC, so the dates do not depend on the day or the time zone of the run.
const QDateTime seedStart = QDateTime(QDate(2024, 6, 1), QTime(9, 30), Qt::UTC);

const QStringList &firstNames()
{
    static const QStringList names{
        QStringLiteral("Aarav"),  QStringLiteral("Priya"),   QStringLiteral("Rohan"),
        QStringLiteral("Sneha"),  QStringLiteral("Vikas"),   QStringLiteral("Meera"),
        QStringLiteral("Arjun"),  QStringLiteral("Kavya"),   QStringLiteral("Nikhil"),
        QStringLiteral("Pooja"),  QStringLiteral("Rahul"),   QStringLiteral("Anita"),
        QStringLiteral("Suresh"), QStringLiteral("Deepa"),   QStringLiteral("Manoj"),
        QStringLiteral("Lata"),   QStringLiteral("Imran"),   QStringLiteral("Farah"),
        QStringLiteral("Joseph"), QStringLiteral("Gurpreet")};
    return names;
}

const QStringList &surnames()
{
    static const QStringList names{
        QStringLiteral("Sharma"), QStringLiteral("Patil"),    QStringLiteral("Iyer"),
        QStringLiteral("Khan"),   QStringLiteral("Desai"),    QStringLiteral("Nair"),
        QStringLiteral("Gupta"),  QStringLiteral("Kulkarni"), QStringLiteral("Reddy"),
        QStringLiteral("Singh"),  QStringLiteral("Joshi"),    QStringLiteral("Mehta"),
        QStringLiteral("Pawar"),  QStringLiteral("D'Souza"),  QStringLiteral("Bhosale")};
    return names;
}

const QStringList &hindiFirstNames()
{
    static const QStringList names{
        QStringLiteral("राजेश"),  QStringLiteral("सुनीता"), QStringLiteral("अमित"),
        QStringLiteral("कविता"), QStringLiteral("संजय"),   QStringLiteral("गीता"),
        QStringLiteral("मोहन"),  QStringLiteral("रेखा"),   QStringLiteral("विनोद"),
        QStringLiteral("सीमा"),  QStringLiteral("दिनेश"),  QStringLiteral("आशा")};
    return names;
}

const QStringList &hindiSurnames()
{
    static const QStringList names{QStringLiteral("शर्मा"), QStringLiteral("वर्मा"),
                                   QStringLiteral("यादव"), QStringLiteral("पाटिल"),
                                   QStringLiteral("गुप्ता"), QStringLiteral("सिंह"),
                                   QStringLiteral("जोशी"), QStringLiteral("मिश्रा")};
    return names;
}

QString nameOf(int index)
{
    // Every fourth customer has a name in Hindi.
    if (index % 4 == 3) {
        // Dividing by 4 numbers the Hindi customers 0, 1, 2 and so on, so no list entry is
        // skipped. Index 51 gives 12: the first names have wrapped round to the first one and the
        // surname has moved on to the second.
        const int hindi = index / 4;
        return hindiFirstNames().at(hindi % hindiFirstNames().size()) + u' ' +
               hindiSurnames().at((hindi / hindiFirstNames().size()) % hindiSurnames().size());
    }
    // The surname changes after each full round of first names: index 0 is "Aarav Sharma" and
    // index 20 is "Aarav Patil".
    return firstNames().at(index % firstNames().size()) + u' ' +
           surnames().at((index / firstNames().size()) % surnames().size());
}

// A third owe the shop, about one in twelve paid in advance, the rest are cleared.
double balanceOf(int index)
{
    // Index 3 gives -(100 + 111 + 0.5) = -211.5. Debts lie between 100 and 24999.5. Whole and half
    // rupees are exact in a double, so ensure can compare a balance with 0 directly.
    if (index % 3 == 0)
        return -(100 + (index * 37) % 24900 + (index % 2) * 0.5);
    // Index 13 gives 50 + 169 = 219. A remainder of 1 by 12 is also 1 by 3, so this case never
    // overlaps the debts above.
    if (index % 12 == 1)
        return 50 + (index * 13) % 2000;
    return 0;
}

QString timeText(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

// Builds the entry through CreditLedger::recordOf with just the shop and customer ids in place of
// a whole customer record. The id is set here because insertAll refuses records without one.
QJsonObject entryOf(int id, int customerId, const QString &type, double amount,
                    const QString &description, double balanceAfter, const QString &referenceType,
                    const QDateTime &when)
{
    QJsonObject entry = CreditLedger::recordOf(
        {{QStringLiteral("shopId"), LargeShopSeed::shopId}, {QStringLiteral("id"), customerId}},
        {.type = type,
         .amount = amount,
         .description = description,
         .referenceType = referenceType},
        balanceAfter, timeText(when));
    entry.insert(QStringLiteral("id"), id);
    return entry;
}

// The busy customer's ledger: two credit sales, then a payment of most of them, repeated.
// Gives the balance after the last entry.
double appendBusyLedger(QJsonArray *entries, int *nextId)
{
    // The balance runs through the whole ledger, while sinceLastPayment covers only the sales
    // since the last payment. Entries are three hours apart, so 3,000 of them span about 375 days.
    double balance = 0;
    double sinceLastPayment = 0;
    for (int k = 0; k < LargeShopCustomers::busyLedgerEntries; ++k) {
        const QDateTime when = seedStart.addSecs(qint64(k) * 3 * 3600);
        if (k % 3 == 2) {
            // The first round sells for 80 and 133.25, together 213.25. The payment is 191.925
            // rounded to 192, which leaves -21.25. About a tenth of each round stays owed, so the
            // debt grows along the ledger.
            const double paid = std::round(sinceLastPayment * 0.9);
            balance = std::round((balance + paid) * 100) / 100;
            sinceLastPayment = 0;
            entries->append(entryOf((*nextId)++, LargeShopCustomers::busyCustomerId,
                                    CreditLedger::payment, paid, QStringLiteral("Payment received"),
                                    balance, QStringLiteral("MANUAL"), when));
        } else {
            const double amount = 80 + (k * 53) % 900 + (k % 4) * 0.25;
            // Rounded to paise at each entry, so that small errors of the doubles do not add up
            // over thousands of them.
            balance = std::round((balance - amount) * 100) / 100;
            sinceLastPayment += amount;
            entries->append(entryOf((*nextId)++, LargeShopCustomers::busyCustomerId,
                                    CreditLedger::charge, amount,
                                    QStringLiteral("Goods supplied on credit"), balance,
                                    QStringLiteral("MANUAL"), when));
        }
    }
    return balance;
}

// A customer before any sale: their figures come from the shop's books once its orders are
// written (customers/customer_figures.h).
QJsonObject customerOf(int index, double balance)
{
    const int id = LargeShopCustomers::firstCustomerId + index;
    // Two digits of prefix and eight of number make the ten that a phone needs: index 0 gives
    // 9820000000. The number contains the index, so no two customers share a phone.
    const QStringList prefixes{QStringLiteral("98"), QStringLiteral("87"), QStringLiteral("70"),
                               QStringLiteral("99")};
    // The busy customer has an opening balance of 0, since its whole balance comes from the
    // entries of its ledger. For the others the opening balance and the account's balance are the
    // same.
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("shopId"), LargeShopSeed::shopId},
        {QStringLiteral("name"), nameOf(index)},
        {QStringLiteral("phone"),
         prefixes.at(index % prefixes.size()) + QStringLiteral("%1").arg(20000000 + index, 8)},
        {QStringLiteral("email"), QJsonValue()},
        {QStringLiteral("address"), QJsonValue()},
        {QStringLiteral("city"), QStringLiteral("Pune")},
        {QStringLiteral("state"), QStringLiteral("Maharashtra")},
        {QStringLiteral("pincode"), QStringLiteral("411057")},
        {QStringLiteral("openingBalance"), id == LargeShopCustomers::busyCustomerId ? 0 : balance},
        {QStringLiteral("creditAccount"), QJsonObject{{QStringLiteral("balance"), balance}}},
        {QStringLiteral("totalLifetimeSpend"), 0},
        {QStringLiteral("totalPaid"), 0},
        {QStringLiteral("totalOrders"), 0},
        {QStringLiteral("notes"), QJsonValue()},
        {QStringLiteral("createdAt"), timeText(seedStart)}};
}

} // namespace

bool ensure(DemoStore &store)
{
    // The first customer stands for the whole set: when it is there, nothing is built or written.
    if (store.get(CustomerBook::collection, QString::number(firstCustomerId)))
        return true;
    QJsonArray customers;
    QJsonArray entries;
    int nextEntryId = firstEntryId;
    // Moves nextEntryId on by busyLedgerEntries, so the opening entries below continue from
    // 1003001 without a clash.
    const double busyBalance = appendBusyLedger(&entries, &nextEntryId);
    for (int index = 0; index < customerCount; ++index) {
        const int id = firstCustomerId + index;
        const double balance = id == busyCustomerId ? busyBalance : balanceOf(index);
        customers.append(customerOf(index, balance));
        // A cleared customer needs no entry, and the busy one already has its own.
        if (balance == 0 || id == busyCustomerId)
            continue;
        // The amount is positive and the type carries the direction; the signed balance goes in as
        // the balance after the entry.
        entries.append(entryOf(nextEntryId++, id,
                               balance < 0 ? CreditLedger::charge : CreditLedger::payment,
                               std::abs(balance), QStringLiteral("Opening balance"), balance,
                               QStringLiteral("OPENING_BALANCE"), seedStart));
    }
    return store.insertAll(CustomerBook::collection, customers) &&
           store.insertAll(CreditLedger::collection, entries);
}

} // namespace LargeShopCustomers
