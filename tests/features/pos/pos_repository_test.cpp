// The order repository against the in-process stand-in service: placing orders (once per sale,
// whatever the retries), what a sale changes at the service, the counters and the customers.
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/network/short_post_timeout.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/repositories/pos_repository_impl.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/sale_repository_on_stand_in.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/settled_task.h"
#include "platform/testing/test_wait.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PosRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDataDir = qgetenv("QUILLO_DATA_DIR");
        // Set before the environment and repository are built, so that whatever they read from
        // this variable points into the temporary directory. The old value is kept for TearDown.
        qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        repository =
            saleRepositoryOn(*env, QDir(m_dataDir.path()).filePath(QStringLiteral("sale.json")));
    }
    void TearDown() override
    {
        // The repository was built on the environment, so it goes first. The variable is put back
        // last, once nothing made under the temporary directory is left running.
        repository.reset();
        env.reset();
        qputenv("QUILLO_DATA_DIR", m_previousDataDir);
    }

    DemoStore &store() { return env->server().store(); }
    qsizetype bookedOrders() { return store().list(QStringLiteral("orders")).size(); }
    // The optional is dereferenced unchecked, so the id must be one of the seeded products.
    double stockOf(const QString &productId)
    {
        return store()
            .get(QStringLiteral("products"), productId)
            ->value(u"currentStock")
            .toDouble();
    }

    // A cart line of a seeded product of shop 1, priced as the stand-in holds it.
    CartItem lineOf(const QString &productId, double quantity)
    {
        // Name, price, stock, unit and GST rate come from the service's row at the time of the
        // call, so a line made after a sale carries the lowered stock. An unknown id is not caught
        // here.
        const QJsonObject row = *store().get(QStringLiteral("products"), productId);
        return CartItem{.id = QStringLiteral("ci-%1-1").arg(productId),
                        .product = Product{.id = productId,
                                           .name = row.value(u"name").toString(),
                                           .price = row.value(u"basePrice").toDouble(),
                                           .currentStock = row.value(u"currentStock").toDouble(),
                                           .unit = row.value(u"unit").toString(),
                                           .gstRate = row.value(u"gstRate").toDouble()},
                        .quantity = quantity};
    }

    // A sale of a whole-rupee bill paid exactly in cash.
    PosCheckoutRequest cashSale(QList<CartItem> items, double bill)
    {
        // The key is fixed, and the service answers a repeated key with the order already booked
        // under it. A test that wants two separate orders from this helper has to change the key
        // on one of them.
        return PosCheckoutRequest{.items = std::move(items),
                                  .amountReceived = bill,
                                  .billTotal = bill,
                                  .idempotencyKey = QStringLiteral("sale-1")};
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<PosRepositoryImpl> repository;

private:
    QTemporaryDir m_dataDir;
    QByteArray m_previousDataDir;
};

} // namespace

TEST_F(PosRepositoryTest, APlacedOrderIsBookedWithItsKeyAndLowersStockByWhatWasSold)
{
    // 2.5 kg of loose rice at 62 (no GST) and 3 packs of poha at 40 (5 %): 155 + 120 + 6.
    const double bill = 281;
    const auto placed =
        settled(repository->checkout(cashSale({lineOf("1", 2.5), lineOf("3", 3)}, bill)));
    ASSERT_TRUE(placed.isRight()) << placed.leftValue().message.toStdString();
    EXPECT_EQ(placed.rightValue().invoiceNumber, QStringLiteral("INV-1-000001"));
    EXPECT_DOUBLE_EQ(placed.rightValue().grandTotal, 281);
    // The subtotal leaves the tax out: 155 + 120 = 275, and the 6 of GST on the poha brings the
    // bill to 281.
    EXPECT_DOUBLE_EQ(placed.rightValue().subtotal, 275);
    EXPECT_DOUBLE_EQ(placed.rightValue().taxTotal, 6);
    EXPECT_FALSE(placed.rightValue().isPartialPayment);

    const DevRequest sent = env->requestsTo(QStringLiteral("/orders")).last();
    EXPECT_EQ(sent.header("Idempotency-Key"), QByteArray("sale-1"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("shopId")), QStringLiteral("1"));
    EXPECT_EQ(bookedOrders(), 1);
    // Stock falls by the exact quantity, fractions included: 85.5 - 2.5 = 83 for the rice and 30 -
    // 3 = 27 for the poha.
    EXPECT_DOUBLE_EQ(stockOf("1"), 83);
    EXPECT_DOUBLE_EQ(stockOf("3"), 27);
}

TEST_F(PosRepositoryTest, ADoubleConfirmAndARepeatOfTheSameSaleBookOneOrder)
{
    PosCheckoutCubit checkout(repository);
    checkout.reset(126);
    const QList<CartItem> items{lineOf("3", 3)}; // 120 + 6 GST
    bool firstPlaced = false;
    // A separate flag is needed because firstPlaced is false both before the answer and after a
    // failed sale.
    bool firstDone = false;
    // Started but not awaited, so that the second confirm below comes while this one is still
    // under way. The lambda writes to locals by reference, so the test waits for firstDone before
    // it goes on.
    checkout.confirmCheckout(items, 126).then([&](bool placed) {
        firstPlaced = placed;
        firstDone = true;
    });
    // The second confirm reports false because it placed nothing itself, not because the sale
    // failed.
    EXPECT_FALSE(QCoro::waitFor(checkout.confirmCheckout(items, 126)));
    ASSERT_TRUE(TestWait::until([&] { return firstDone; }));
    EXPECT_TRUE(firstPlaced);
    EXPECT_EQ(bookedOrders(), 1);

    // The same sale sent again (a retry that never saw the answer) is answered, not booked:
    // the same order under its key, to the time it was first sent.
    PosCheckoutRequest again = cashSale(items, 126);
    // The helper's fixed key would make this a new sale, so it is replaced by the key the cubit
    // used.
    again.idempotencyKey = checkout.state().idempotencyKey;
    // The time is read back from the body of the first post, milliseconds included, so the repeat
    // matches what was sent.
    again.orderTime = QDateTime::fromString(
        env->requestsTo(QStringLiteral("/orders")).first().json().value(u"orderTime").toString(),
        Qt::ISODateWithMs);
    const auto repeated = settled(repository->checkout(again));
    ASSERT_TRUE(repeated.isRight());
    EXPECT_EQ(repeated.rightValue().invoiceNumber, checkout.state().lastResult->invoiceNumber);
    EXPECT_EQ(bookedOrders(), 1);
    // One sale of three packs leaves 30 - 3 = 27; a second booking would leave 24.
    EXPECT_DOUBLE_EQ(stockOf("3"), 27);
}

TEST_F(PosRepositoryTest, ARetryOfAnOrderThatTimedOutBooksOneOrder)
{
    // Has to be in place before the first post, since it is what makes the client give up before
    // the held answer arrives.
    env->client()->addInterceptor(std::make_shared<ShortPostTimeout>(QStringLiteral("/orders")));
    // The stand-in books the sale at once but holds its answer past the client's patience.
    env->server().server().injectFault(QStringLiteral("/orders"),
                                       Fault{.delayMs = 2000, .holdAnswer = true});
    PosCheckoutCubit checkout(repository);
    checkout.reset(126);
    const QList<CartItem> items{lineOf("3", 3)};

    // The order is built once and handed to both place calls, so the retry carries the same key.
    // Building it anew for the retry would no longer test a repeat of the same order.
    const std::optional<PosCheckoutRequest> order = checkout.orderFor(items, 126);
    ASSERT_TRUE(order);
    EXPECT_EQ(QCoro::waitFor(checkout.place(*order)), OrderVerdict::unanswered);
    EXPECT_EQ(checkout.state().placeStatus, ActionStatus::Failure);
    EXPECT_EQ(checkout.state().placeErrorMessage,
              AppLocalizations::tr(QStringLiteral("error_network")));
    // The sale exists at the service although the client just reported a failure, which is why the
    // verdict is "unanswered" and not a refusal.
    EXPECT_EQ(bookedOrders(), 1);

    // The injected fault was spent on the first post, so this one is answered, with the order
    // booked earlier.
    EXPECT_EQ(QCoro::waitFor(checkout.place(*order)), OrderVerdict::booked);
    EXPECT_EQ(bookedOrders(), 1);
    EXPECT_EQ(checkout.state().lastResult->invoiceNumber, QStringLiteral("INV-1-000001"));
    EXPECT_DOUBLE_EQ(stockOf("3"), 27);
    const QList<DevRequest> posts = env->requestsTo(QStringLiteral("/orders"));
    // Asserted, not just expected, because the next line indexes both posts.
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[0].header("Idempotency-Key"), posts[1].header("Idempotency-Key"));
}

TEST_F(PosRepositoryTest, ACreditSaleRaisesTheCustomersDue)
{
    const QList<PosCustomer> before = settled(repository->getCustomers()).rightValue();
    // The iterator points into the list above and is used to the end of the test, so that list
    // must stay alive and unchanged.
    const auto vikram = std::find_if(before.begin(), before.end(), [](const PosCustomer &c) {
        return c.name == u"Vikram Joshi";
    });
    ASSERT_NE(vikram, before.end());
    // A due of 0 at the start lets the final check compare with the unpaid part alone.
    ASSERT_DOUBLE_EQ(vikram->dueAmount, 0);

    PosCheckoutCubit checkout(repository);
    checkout.reset(126);
    checkout.selectCustomer(*vikram);
    // The limit here is 126 / 5 = 25.2, well below the 76 left unpaid.
    checkout.setAmountReceived(50); // 76 of 126 unpaid: more than a fifth goes on credit
    ASSERT_TRUE(QCoro::waitFor(checkout.confirmCheckout({lineOf("3", 3)}, 126)));
    EXPECT_TRUE(checkout.state().lastResult->isPartialPayment);

    // Read from the service again, as the first list is a snapshot from before the sale.
    const QList<PosCustomer> after = settled(repository->getCustomers()).rightValue();
    const auto charged = std::find_if(after.begin(), after.end(),
                                      [&](const PosCustomer &c) { return c.id == vikram->id; });
    ASSERT_NE(charged, after.end());
    EXPECT_DOUBLE_EQ(charged->dueAmount, 76);
    EXPECT_DOUBLE_EQ(charged->walletBalance, 0);
}

TEST_F(PosRepositoryTest, WithoutAShopNoOrderIsSent)
{
    // Covers both no shop id and one that is not a number; signing in again replaces the session
    // that SetUp made.
    for (const QString &shopId : {QString(), QStringLiteral("abc")}) {
        env->signIn(QStringLiteral("1"), shopId, {QStringLiteral("1")});
        const auto placed = settled(repository->checkout(cashSale({lineOf("3", 1)}, 42)));
        ASSERT_TRUE(placed.isLeft());
        EXPECT_EQ(placed.leftValue().message,
                  AppLocalizations::tr(QStringLiteral("error_no_shop")));
    }
    // The error alone would not show that the order was stopped before it left the client, so the
    // recorded requests are checked too.
    EXPECT_TRUE(env->requestsTo(QStringLiteral("/orders")).isEmpty());
    EXPECT_EQ(bookedOrders(), 0);
}

TEST_F(PosRepositoryTest, ABillWhoseFiguresOverflowIsRefusedWithItsTextAndNeverSent)
{
    CartItem huge = lineOf("3", 10);
    // 1e308 still fits a double, but ten times that does not, so the bill computed below is
    // infinity.
    huge.product.price = 1e308; // the line's total, its GST and the bill overflow
    const double bill = huge.product.price * huge.quantity;
    PosCheckoutCubit checkout(repository);
    checkout.reset(bill);
    EXPECT_FALSE(QCoro::waitFor(checkout.confirmCheckout({huge}, bill)));
    const QString key = QStringLiteral("pos_bill_out_of_range");
    EXPECT_EQ(checkout.state().placeStatus, ActionStatus::Failure);
    EXPECT_EQ(checkout.state().placeErrorMessage, AppLocalizations::tr(key));
    EXPECT_TRUE(env->requestsTo(QStringLiteral("/orders")).isEmpty());
    EXPECT_EQ(bookedOrders(), 0);
    // The text has its own Hindi wording.
    EXPECT_NE(AppLocalizations::get(key, QStringLiteral("hi")),
              AppLocalizations::get(key, QStringLiteral("en")));
}

TEST_F(PosRepositoryTest, RefusedOrdersCarryTheServicesMessageAndOtherFailuresNoVerdict)
{
    // Nothing paid, no customer to give credit to: the stand-in refuses the sale.
    PosCheckoutRequest unpaid = cashSale({lineOf("3", 1)}, 42);
    unpaid.amountReceived = 0;
    unpaid.paymentMethod = PaymentMethod::Credit;
    const auto refused = settled(repository->checkout(unpaid));
    ASSERT_TRUE(refused.isLeft());
    // A server failure means the service gave a definite no; the faults below must come back as
    // network failures instead, as their outcome is unknown.
    EXPECT_TRUE(refused.leftValue().isServerFailure());
    EXPECT_EQ(refused.leftValue().message, QStringLiteral("Validation failed"));

    // A 5xx, a 4xx without the service's message, or an answer that does not read may follow
    // a booking: no verdict, shown in the service's error text, never as a refusal.
    const Fault noVerdict[] = {
        Fault{.status = 500},
        Fault{.status = 502, .malformedBody = "<html>502 Bad Gateway</html>"},
        Fault{.status = 408, .malformedBody = "<html>Request Timeout</html>"},
        Fault{.malformedBody = "{\"success\": tr"},
    };
    for (const Fault &fault : noVerdict) {
        SCOPED_TRACE(fault.status);
        // A fault serves one request, so it is injected anew for each round.
        env->server().server().injectFault(QStringLiteral("/orders"), fault);
        const auto failed = settled(repository->checkout(cashSale({lineOf("3", 1)}, 42)));
        ASSERT_TRUE(failed.isLeft());
        EXPECT_TRUE(failed.leftValue().isNetworkFailure());
        EXPECT_EQ(failed.leftValue().message, AppLocalizations::tr(QStringLiteral("error_server")));
    }
    // These faults replace the answer before anything is booked, unlike the delayed one in the
    // timeout test, so reusing one key across the rounds is harmless.
    EXPECT_EQ(bookedOrders(), 0);
}

TEST_F(PosRepositoryTest, CountersAndTheDashboardFollowTheBookedOrders)
{
    const QList<PosCustomer> customers = settled(repository->getCustomers()).rightValue();
    // Asserted because the first customer is taken from this list below.
    ASSERT_EQ(customers.size(), 8); // shop 1's
    EXPECT_EQ(
        env->requestsTo(QStringLiteral("/customers")).last().queryValue(QStringLiteral("limit")),
        QStringLiteral("100"));

    PosCheckoutRequest delivery = cashSale({lineOf("3", 3)}, 126);
    delivery.isDelivery = true;
    delivery.customer = customers.first();
    ASSERT_TRUE(settled(repository->checkout(delivery)).isRight());
    EXPECT_EQ(settled(repository->getOrderCounts()).rightValue().deliveryCount, 1);

    // Asked through the client directly, so the dashboard is the service's own account of the sale
    // and not something the repository worked out.
    const CallOutcome dashboard = settleNow(env->client()->get(QStringLiteral("/dashboard/1")));
    ASSERT_TRUE(dashboard.response.has_value());
    const QJsonObject data = dashboard.response->data.toObject().value(u"data").toObject();
    EXPECT_DOUBLE_EQ(
        data.value(u"sales").toObject().value(u"today").toObject().value(u"amount").toDouble(),
        126);
    EXPECT_EQ(data.value(u"orders").toObject().value(u"total").toInt(), 1);
    const QJsonArray top = data.value(u"products").toObject().value(u"topSelling").toArray();
    // Without this stop, an empty list would make the first() calls below invalid.
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.first().toObject().value(u"name").toString(), QStringLiteral("Poha Thick 500 g"));
    // toInt gives 0 for a number with a fraction, so this check works only with whole units such
    // as these 3 packs.
    EXPECT_EQ(top.first().toObject().value(u"unitsSold").toInt(), 3);
}
