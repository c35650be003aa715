// Booking credit at the stand-in: a new customer with its opening balance, and a ledger entry
// with the customer's new balance, are each one write, so a restart after a write that failed
// finds a customer's balance equal to what its ledger says.
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "demo_store.h"
#include "testing/dev_server_fixture.h"

#include <QHash>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

const QString demoShop = QStringLiteral("1");

// Every customer's balance is the sum of its ledger's entries, and the customers of the shop
// with an opening balance have its entry.
void expectLedgersMatchBalances(const DemoStore &store)
{
    // Sums start at zero the first time an id is met, and ids are turned to text on both sides, so
    // the ledger's accountId and the customer's id compare as the same key.
    QHash<QString, double> fromLedger;
    for (const QJsonValue &value : store.list(CreditLedger::collection)) {
        const QJsonObject entry = value.toObject();
        const double amount = entry.value(u"amount").toDouble();
        // The entry's amount carries no sign; its type decides it. A DEBIT of 250 raises the sum
        // by 250, an entry of the charge type with 250 lowers it by 250.
        fromLedger[DemoStore::idText(entry.value(u"accountId"))] +=
            entry.value(u"type").toString() == CreditLedger::charge ? -amount : amount;
    }
    for (const QJsonValue &value : store.list(CustomerBook::collection)) {
        const QJsonObject customer = value.toObject();
        const QString id = DemoStore::idText(customer.value(u"id"));
        // A customer without any entry gets 0 from the hash, so its stored balance has to be 0 as
        // well. The tolerance is for sums of doubles.
        EXPECT_NEAR(CreditLedger::balanceOf(customer), fromLedger.value(id), 1e-6)
            << "customer " << id.toStdString();
    }
}

qsizetype customersNamed(const DemoStore &store, const QString &name)
{
    qsizetype count = 0;
    for (const QJsonValue &value : store.list(CustomerBook::collection))
        count += value.toObject().value(u"name").toString() == name ? 1 : 0;
    return count;
}

QJsonObject newCustomer()
{
    return {{"name", "Meera Nair"}, {"phone", "9876500011"}, {"openingBalance", -500}};
}

} // namespace

TEST(CreditBooking, ACustomerIsStoredWithItsOpeningBalanceOrNotAtAll)
{
    // With 0 the very first write fails and the creation answers 500. With 1 and 2 it answers 201:
    // one write must be enough for customer and opening entry, since a second one would fail in
    // the case of 1.
    for (int writesThatSucceed : {0, 1, 2}) {
        SCOPED_TRACE(writesThatSucceed);
        DevServerFixture fixture;
        ASSERT_TRUE(fixture.started());
        expectLedgersMatchBalances(fixture.store());
        fixture.store().failWritesAfter(writesThatSucceed);
        const int status = CustomerBook::create(fixture.store(), demoShop,
                                                {.key = QStringLiteral("new-1")}, newCustomer())
                               .status;
        EXPECT_EQ(status, writesThatSucceed >= 1 ? 201 : 500);
        expectLedgersMatchBalances(fixture.store());

        ASSERT_TRUE(fixture.restart());
        expectLedgersMatchBalances(fixture.store());
        EXPECT_EQ(customersNamed(fixture.store(), QStringLiteral("Meera Nair")),
                  writesThatSucceed >= 1 ? 1 : 0);

        // A retry with the same key creates what was lost, once.
        EXPECT_EQ(CustomerBook::create(fixture.store(), demoShop, {.key = QStringLiteral("new-1")},
                                       newCustomer())
                      .status,
                  201);
        // Where the customer was stored before the restart, the retry still answers 201 but adds
        // no second record.
        EXPECT_EQ(customersNamed(fixture.store(), QStringLiteral("Meera Nair")), 1);
        expectLedgersMatchBalances(fixture.store());
    }
}

TEST(CreditBooking, AnEntryIsStoredWithTheCustomersNewBalanceOrNotAtAll)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    // This copy is taken before any payment and stays the reference for both balance checks below.
    const QJsonObject customer = CustomerBook::ofShop(fixture.store(), demoShop).first().toObject();
    const QString id = DemoStore::idText(customer.value(u"id"));
    const QJsonObject payment{{"type", "DEBIT"}, {"amount", 250}};
    // One key serves all three posts, which makes the later ones retries of the same payment.
    const IdempotencyKey paymentKey = IdempotencyKey::forBody(
        QStringLiteral("pay-1"), QStringLiteral("1"), QStringLiteral("POST /customers"), payment);

    fixture.store().failWritesAfter(0);
    EXPECT_EQ(CreditLedger::post(fixture.store(), customer, paymentKey, payment).status, 500);
    ASSERT_TRUE(fixture.restart());
    expectLedgersMatchBalances(fixture.store());
    EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(*CustomerBook::find(fixture.store(), demoShop, id)),
                     CreditLedger::balanceOf(customer));

    // Read again after the restart, so that the retry works on the record the reopened store
    // holds.
    const QJsonObject stored = *CustomerBook::find(fixture.store(), demoShop, id);
    EXPECT_EQ(CreditLedger::post(fixture.store(), stored, paymentKey, payment).status, 201);
    // The repeat is answered like the first but booked once: the balance below is up by 250, not
    // by 500.
    EXPECT_EQ(CreditLedger::post(fixture.store(), stored, paymentKey, payment).status, 201);
    EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(*CustomerBook::find(fixture.store(), demoShop, id)),
                     CreditLedger::balanceOf(customer) + 250);
    expectLedgersMatchBalances(fixture.store());
}
