// The invoice detail behind its view, against the in-process stand-in: a return asked for
// again while one runs sends nothing more, and the return's summary states only what the
// service said it did.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "features/invoices/data/datasources/invoices_remote_data_source.h"
#include "features/invoices/data/repositories/invoices_repository_impl.h"
#include "features/invoices/presentation/cubits/invoice_detail_page_model.h"
#include "orders/invoice_book.h"
#include "orders/order_ledger.h"
#include "platform/testing/test_wait.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class InvoiceDetailPageModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
        // Two units at 50 each come to 100 and 100 is received, so nothing is owed; without a
        // customer id it is a walk-in sale.
        const QJsonObject sale{
            {QStringLiteral("product"), QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                                               {QStringLiteral("quantity"), 2},
                                                               {QStringLiteral("amount"), 50}}}},
            {QStringLiteral("paymentType"), QStringLiteral("cash")},
            {QStringLiteral("recievedAmount"), 100}};
        // Booked straight in the ledger, not through the model's API, because the sale is only the
        // starting point here.
        const DevResponse booked = OrderLedger::place(env->server().store(), QStringLiteral("1"),
                                                      QStringLiteral("1"), QString(), sale);
        orderId = DemoStore::idText(booked.body.value(u"data").toObject().value(u"id"));
        model = std::make_unique<InvoiceDetailPageModel>(InvoiceDetailPageModel::Sources{
            .repository = std::make_shared<InvoicesRepositoryImpl>(
                std::make_shared<InvoicesRemoteDataSource>(env->api()), env->session())});
        model->setInvoiceId(orderId);
        // The load is asynchronous, so it must finish before a test asks for a return. A failed
        // assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(TestWait::until([&] { return model->hasInvoice(); }));
    }

    // Counts what reached the service for this order, not how often the model was asked.
    qsizetype returnsSent() const
    {
        return env->requestsTo(QStringLiteral("/orders/") + orderId + QStringLiteral("/returns"))
            .size();
    }

    // Declared before the model so that it is destroyed after it: members go in reverse order, and
    // the model's sources use this environment's API and session.
    std::unique_ptr<NetworkTestEnvironment> env;
    QString orderId;
    std::unique_ptr<InvoiceDetailPageModel> model;
};

} // namespace

TEST_F(InvoiceDetailPageModelTest, ASecondTapWhileAReturnRunsSendsNothing)
{
    // The held answer keeps the first return running while the second one is asked for.
    env->server().server().injectFault(QStringLiteral("/orders/") + orderId +
                                           QStringLiteral("/returns"),
                                       Fault{.delayMs = 300, .holdAnswer = true});
    QSignalSpy confirmed(model.get(), &InvoiceDetailPageModel::returnConfirmed);
    model->returnInvoice(QStringLiteral("  "));
    // Nothing runs the event loop between the two calls, so the first return cannot have been
    // answered yet.
    model->returnInvoice(QStringLiteral("again"));
    ASSERT_TRUE(TestWait::until([&] { return confirmed.size() == 1; }));
    // Waited for apart from the confirmation, so the test does not depend on whether the signal or
    // the refreshed state comes first.
    ASSERT_TRUE(TestWait::until([&] { return !model->canReturn(); }));
    // Checked after the first return has ended. The empty object below also shows that the request
    // sent was the first one, as the second would have carried "again".
    EXPECT_EQ(returnsSent(), 1);
    // A blank reason sends an empty object.
    EXPECT_EQ(env->requestsTo(QStringLiteral("/orders/") + orderId + QStringLiteral("/returns"))
                  .first()
                  .json(),
              QJsonObject());
    // The signal's first argument is a map, and its "rows" entry holds the lines of the summary.
    const QVariantList rows =
        confirmed.first().first().toMap().value(QStringLiteral("rows")).toList();
    // A walk-in sale paid in full: the refund and the restocked line, no credit and no balance.
    EXPECT_EQ(rows.size(), 2);
}

TEST_F(InvoiceDetailPageModelTest, AnAnswerThatStatesNothingClaimsNothing)
{
    // The answer reports success but has no data, so the return is confirmed while the summary has
    // no figure to show.
    env->server().server().injectFault(QStringLiteral("/orders/") + orderId +
                                           QStringLiteral("/returns"),
                                       Fault{.malformedBody = R"({"success":true})"});
    QSignalSpy confirmed(model.get(), &InvoiceDetailPageModel::returnConfirmed);
    model->returnInvoice(QString());
    ASSERT_TRUE(TestWait::until([&] { return confirmed.size() == 1; }));
    EXPECT_TRUE(confirmed.first().first().toMap().value(QStringLiteral("rows")).toList().isEmpty());
}

TEST_F(InvoiceDetailPageModelTest, AReturnTheServiceRefusesKeepsTheInvoiceReturnable)
{
    env->server().server().injectFault(
        QStringLiteral("/orders/") + orderId + QStringLiteral("/returns"), Fault{.status = 500});
    QSignalSpy confirmed(model.get(), &InvoiceDetailPageModel::returnConfirmed);
    model->returnInvoice(QString());
    // Waiting for the status alone could succeed before the request has gone out; the request
    // count rules that out.
    ASSERT_TRUE(TestWait::until(
        [&] { return model->returnStatus() != ActionStatus::Loading && returnsSent() == 1; }));
    EXPECT_TRUE(confirmed.isEmpty());
    // A failed return must leave the invoice open to another try.
    EXPECT_TRUE(model->canReturn());
}

TEST_F(InvoiceDetailPageModelTest, AReturnRefusedAsAlreadyReturnedShowsTheInvoiceAsItNowIs)
{
    // Another device took the order back meanwhile.
    DemoStore &store = env->server().store();
    // The return is made directly in the store, so the model is not told of it. The order is known
    // to exist, as SetUp booked it.
    const DevResponse elsewhere =
        InvoiceBook::returnOrder(store, *store.get(OrderLedger::collection, orderId),
                                 {QStringLiteral("1"), QStringLiteral("SHOP_ADMIN")}, {});
    ASSERT_EQ(elsewhere.status, 200);
    // The model still holds the invoice as loaded earlier, which is what lets the next call go out
    // and be refused.
    ASSERT_TRUE(model->canReturn());
    model->returnInvoice(QString());
    // Both the return and the load have to be idle, since the refusal is followed by reading the
    // invoice afresh.
    ASSERT_TRUE(TestWait::until([&] {
        return model->returnStatus() != ActionStatus::Loading &&
               model->loadStatus() != ActionStatus::Loading;
    }));
    EXPECT_EQ(returnsSent(), 1);
    // Waits again instead of checking once, because both states may be idle for a moment between
    // the refusal and the new load.
    EXPECT_TRUE(TestWait::until([&] { return !model->canReturn(); }));
}
