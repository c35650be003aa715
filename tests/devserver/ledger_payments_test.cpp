// Payments on a customer's ledger settle their unpaid orders oldest first, so the credit page,
// the customer's page and the invoices give one answer to what the customer owes and has paid:
// each figure those screens read is checked after every payment, charge, sale and return.
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QHash>
#include <QJsonArray>
#include <cmath>
#include <gtest/gtest.h>

using namespace DemoUsers;

namespace {

const QString phone = QStringLiteral("9876500011");

double inPaise(double amount)
{
    return std::round(amount * 100) / 100;
}

// What one order owes, and the status its invoice shows.
struct Owing
{
    double due = 0;
    QString invoiceStatus; // PAID, PARTIAL or UNPAID
};

class LedgerPaymentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.started());
        shopOutstanding = caller.call(owner, "GET", "invoices/1/stats")
                              .json()
                              .value(u"data")
                              .toObject()
                              .value(u"outstandingAmount")
                              .toDouble();
        shopOwed = dashboardOwed();
        const ProbeReply created = caller.call(
            owner, "POST", "customers", QJsonObject{{"name", "Meera Nair"}, {"phone", phone}});
        ASSERT_EQ(created.status, 201) << created.body.toStdString();
        customerId = created.json().value(u"data").toObject().value(u"id").toInteger();
    }

    double dashboardOwed()
    {
        return caller.call(owner, "GET", "customers/credit-account/dashboard")
            .json()
            .value(u"data")
            .toObject()
            .value(u"totalOutstandingBalance")
            .toDouble();
    }

    // Books a sale on udhaar of `quantity` of product 2 (Basmati Rice 1 kg) to the customer;
    // gives its order id and total.
    std::pair<QString, double> sellOnCredit(int quantity)
    {
        const ProbeReply booked = caller.call(
            seller, "POST", "orders",
            QJsonObject{{"product", QJsonArray{QJsonObject{
                                        {"id", 2}, {"amount", 145}, {"quantity", quantity}}}},
                        {"customerId", customerId},
                        {"paymentType", "credit"},
                        {"recievedAmount", 0},
                        {"orderType", "DINE_IN"}});
        EXPECT_EQ(booked.status, 201) << booked.body.toStdString();
        const QJsonObject order = booked.json().value(u"data").toObject();
        return {order.value(u"id").toVariant().toString(), order.value(u"grandTotal").toDouble()};
    }

    QJsonObject ledgerEntry(const QString &type, double amount)
    {
        const ProbeReply entry =
            caller.call(seller, "POST",
                        QStringLiteral("customers/%1/credit-account/transaction").arg(customerId),
                        QJsonObject{{"type", type}, {"amount", amount}});
        EXPECT_EQ(entry.status, 201) << entry.body.toStdString();
        return entry.json().value(u"data").toObject();
    }

    // The customer's page: spend, paid and balance.
    void expectCustomerPage(double spend, double paid, double balance)
    {
        const QJsonObject customer =
            caller.call(owner, "GET", QStringLiteral("customers/%1").arg(customerId))
                .json()
                .value(u"data")
                .toObject();
        EXPECT_DOUBLE_EQ(customer.value(u"totalLifetimeSpend").toDouble(), inPaise(spend));
        EXPECT_DOUBLE_EQ(customer.value(u"totalPaid").toDouble(), inPaise(paid));
        EXPECT_DOUBLE_EQ(customer.value(u"creditAccount").toObject().value(u"balance").toDouble(),
                         inPaise(balance));
    }

    // Every figure the credit page, the customer's page and the invoices read agrees with
    // `owing` (the customer's orders) and the customer's `balance`; `spend` of it was paid.
    void expectScreensAgree(const QHash<QString, Owing> &owing, double spend, double paid,
                            double balance)
    {
        double dues = 0;
        for (const Owing &order : owing)
            dues += order.due;
        const double owed = std::max(0.0, -balance);

        expectCustomerPage(spend, paid, balance);
        // The ledger's page and the credit page.
        EXPECT_DOUBLE_EQ(
            caller
                .call(owner, "GET",
                      QStringLiteral("customers/%1/credit-account/transactions").arg(customerId))
                .json()
                .value(u"meta")
                .toObject()
                .value(u"balance")
                .toDouble(),
            inPaise(balance));
        EXPECT_DOUBLE_EQ(dashboardOwed(), inPaise(shopOwed + owed));
        // The invoices: each one's payment, and what the shop is owed on them.
        const QJsonArray invoices =
            caller.call(owner, "GET", QStringLiteral("invoices/1?search=%1&limit=50").arg(phone))
                .json()
                .value(u"data")
                .toArray();
        EXPECT_EQ(invoices.size(), owing.size());
        for (const QJsonValue &value : invoices) {
            const QJsonObject invoice = value.toObject();
            const QJsonObject payment = invoice.value(u"paymentDetails").toObject();
            const Owing expected = owing.value(invoice.value(u"id").toString());
            SCOPED_TRACE(invoice.value(u"invoiceNumber").toString().toStdString());
            EXPECT_DOUBLE_EQ(payment.value(u"dueAmount").toDouble(), inPaise(expected.due));
            EXPECT_DOUBLE_EQ(payment.value(u"amountPaid").toDouble(),
                             inPaise(payment.value(u"total").toDouble() - expected.due));
            EXPECT_EQ(payment.value(u"status").toString(), expected.invoiceStatus);
            const QJsonObject order =
                caller
                    .call(owner, "GET", QStringLiteral("orders/") + invoice.value(u"id").toString())
                    .json()
                    .value(u"data")
                    .toObject();
            EXPECT_DOUBLE_EQ(order.value(u"dueAmount").toDouble(), inPaise(expected.due));
            EXPECT_EQ(order.value(u"paymentStatus").toString(),
                      expected.due > 0.005 ? QStringLiteral("PARTIAL") : QStringLiteral("PAID"));
        }
        EXPECT_DOUBLE_EQ(caller.call(owner, "GET", "invoices/1/stats")
                             .json()
                             .value(u"data")
                             .toObject()
                             .value(u"outstandingAmount")
                             .toDouble(),
                         inPaise(shopOutstanding + dues));
    }

    DevServerFixture fixture;
    StandInCaller caller{fixture.baseUrl()};
    double shopOutstanding = 0;
    double shopOwed = 0;
    qint64 customerId = 0;
};

} // namespace

TEST_F(LedgerPaymentsTest, APaymentSettlesTheOldestUnpaidOrdersFirstAndEveryScreenAgrees)
{
    const auto [first, firstTotal] = sellOnCredit(1);
    const auto [second, secondTotal] = sellOnCredit(2);
    const auto [third, thirdTotal] = sellOnCredit(3);
    const double spend = firstTotal + secondTotal + thirdTotal;
    expectScreensAgree({{first, {firstTotal, "UNPAID"}},
                        {second, {secondTotal, "UNPAID"}},
                        {third, {thirdTotal, "UNPAID"}}},
                       spend, 0, -spend);

    // The first bill and part of the second.
    const double payment = inPaise(firstTotal + secondTotal / 2);
    const QJsonObject entry = ledgerEntry("DEBIT", payment);
    const QJsonArray settled = entry.value(u"settledOrders").toArray();
    ASSERT_EQ(settled.size(), 2);
    EXPECT_DOUBLE_EQ(settled.at(0).toObject().value(u"amount").toDouble(), firstTotal);
    EXPECT_DOUBLE_EQ(settled.at(1).toObject().value(u"amount").toDouble(),
                     inPaise(payment - firstTotal));
    const double secondDue = inPaise(secondTotal - (payment - firstTotal));
    expectScreensAgree(
        {{first, {0, "PAID"}}, {second, {secondDue, "PARTIAL"}}, {third, {thirdTotal, "UNPAID"}}},
        spend, payment, -(secondDue + thirdTotal));

    // Everything owed and 100 more: the rest stays on the ledger as an advance.
    ledgerEntry("DEBIT", inPaise(secondDue + thirdTotal + 100));
    expectScreensAgree({{first, {0, "PAID"}}, {second, {0, "PAID"}}, {third, {0, "PAID"}}}, spend,
                       spend, 100);

    // The next sale on udhaar is paid from the advance as it is booked.
    const auto [fourth, fourthTotal] = sellOnCredit(4);
    const double fourthDue = inPaise(fourthTotal - 100);
    expectScreensAgree({{first, {0, "PAID"}},
                        {second, {0, "PAID"}},
                        {third, {0, "PAID"}},
                        {fourth, {fourthDue, "PARTIAL"}}},
                       spend + fourthTotal, spend + 100, -fourthDue);

    // A manual charge is a debt of the ledger alone: no invoice carries it, and a payment
    // settles the orders before it.
    ledgerEntry("CREDIT", 50);
    ledgerEntry("DEBIT", 30);
    const double fourthLeft = inPaise(fourthDue - 30);
    expectScreensAgree({{first, {0, "PAID"}},
                        {second, {0, "PAID"}},
                        {third, {0, "PAID"}},
                        {fourth, {fourthLeft, "PARTIAL"}}},
                       spend + fourthTotal, spend + 130, -(fourthLeft + 50));

    // Taking the fourth sale back hands back what was paid on it and takes what it still owed
    // off the balance: the manual charge is what is left owing.
    const ProbeReply returned =
        caller.call(owner, "POST", QStringLiteral("orders/%1/returns").arg(fourth), QJsonObject());
    ASSERT_EQ(returned.status, 200) << returned.body.toStdString();
    const QJsonObject taken = returned.json().value(u"data").toObject();
    EXPECT_DOUBLE_EQ(taken.value(u"refundAmount").toDouble(), 130);
    EXPECT_DOUBLE_EQ(taken.value(u"creditAdjusted").toDouble(), fourthLeft);
    EXPECT_DOUBLE_EQ(taken.value(u"customerBalance").toDouble(), -50);
    expectCustomerPage(spend, spend, -50);
    EXPECT_DOUBLE_EQ(dashboardOwed(), inPaise(shopOwed + 50));
}
