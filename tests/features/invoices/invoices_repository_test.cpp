// The invoices repository against the in-process stand-in service: sales booked at the counter
// come back as invoices, listed, counted and taken back once; failures and a missing shop come
// back as failures, never as an empty list.
#include "catalogue/large_shop_seed.h"
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/receipt_escpos_encoder.h"
#include "core/utils/shop_time.h"
#include "customers/credit_ledger.h"
#include "features/invoices/data/datasources/invoices_remote_data_source.h"
#include "features/invoices/data/repositories/invoices_repository_impl.h"
#include "features/invoices/presentation/widgets/invoice_receipt.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"
#include "orders/large_shop_orders.h"
#include "orders/order_ledger.h"
#include "platform/testing/settled_task.h"

#include <QJsonArray>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Runs the real repository and data source over the network layer against the in-process service.
// Sales are put straight into the service's store, read back through the repository, and checked
// against the answers, the store and the log of requests.
class InvoicesRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        // The second argument is the current shop, whose id the repository puts in its paths, as
        // in `/invoices/1`; the list names the shops of the account.
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        repository = std::make_shared<InvoicesRepositoryImpl>(
            std::make_shared<InvoicesRemoteDataSource>(env->api()), env->session());
    }

    // This is the store the service answers from, so a change made here shows in the next request.
    DemoStore &store() { return env->server().store(); }
    DevServer &server() { return env->server().server(); }

    // Books a sale of shop 1 as the counter does; answers the order's id.
    QString sell(const QJsonArray &lines, const QString &payment, double received,
                 const QJsonValue &customerId = QJsonValue::Null)
    {
        // Static, so it counts on across the tests in the process and each sale gets a key of its
        // own: "key-1", "key-2" and so on.
        static int key = 0;
        QJsonObject body{{QStringLiteral("product"), lines},
                         {QStringLiteral("paymentType"), payment},
                         {QStringLiteral("recievedAmount"), received}};
        // A walk-in sale leaves the customer out altogether instead of sending null.
        if (!customerId.isNull())
            body.insert(QStringLiteral("customerId"), customerId);
        const DevResponse answer =
            OrderLedger::place(store(), QStringLiteral("1"), QStringLiteral("1"),
                               QStringLiteral("key-%1").arg(++key), body);
        // An EXPECT, because an ASSERT returns without a value and cannot be used in a function
        // that returns one.
        EXPECT_EQ(answer.status, 201);
        return DemoStore::idText(answer.body.value(u"data").toObject().value(u"id"));
    }

    // `amount` is the price of one unit, not of the line: 1.5 at 62 is booked as a line total of
    // 93.
    static QJsonObject line(int productId, double quantity, double amount)
    {
        return {{QStringLiteral("id"), productId},
                {QStringLiteral("quantity"), quantity},
                {QStringLiteral("amount"), amount}};
    }

    // Reads the store directly, so it shows what was really booked whatever the service answers.
    // The product must exist, as the result is dereferenced unchecked.
    double stockOf(int productId)
    {
        return store()
            .get(QStringLiteral("products"), QString::number(productId))
            ->value(u"currentStock")
            .toDouble();
    }

    // Credit lowers the balance: a sale with 200 left unpaid takes it down by 200. The customer
    // must exist.
    double balanceOf(int customerId)
    {
        return CreditLedger::balanceOf(
            *store().get(QStringLiteral("customers"), QString::number(customerId)));
    }

    // Answers an empty query when nothing was sent to the path, so a check for a parameter's value
    // then fails instead of crashing.
    QUrlQuery lastQuery(const QString &path)
    {
        const QList<DevRequest> requests = env->requestsTo(path);
        return requests.isEmpty() ? QUrlQuery() : requests.last().query;
    }

    // Declared first so that it outlives the repository, which uses its API and session.
    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<InvoicesRepositoryImpl> repository;
};

} // namespace

TEST_F(InvoicesRepositoryTest, EveryBookedSaleIsAnInvoiceNewestFirst)
{
    // Nine cash sales and the credit sale after them make ten, enough to spill over a page of
    // eight.
    for (int i = 0; i < 9; ++i)
        sell({line(2, 1, 100 + i)}, QStringLiteral("cash"), 1000);
    // Nothing is received, so the whole bill is owed by customer 5. Being booked last, it has to
    // head the list.
    const QString credit = sell({line(1, 1.5, 62), line(2, 2, 50)}, QStringLiteral("credit"), 0, 5);

    // No cursor means the first page, and `settled` waits for the asynchronous answer.
    const auto first = settled(repository->getInvoices(std::nullopt, {}, QString()));
    ASSERT_TRUE(first.isRight()) << first.leftValue().message.toStdString();
    const PaginatedInvoices &page = first.rightValue();
    EXPECT_EQ(page.total, 10);
    EXPECT_EQ(page.data.size(), 8);
    EXPECT_TRUE(page.hasMore);
    EXPECT_EQ(page.nextCursor, QStringLiteral("2"));
    // Read before the second page is asked for, as only the latest request to the path is
    // returned.
    const QUrlQuery sent = lastQuery(QStringLiteral("/invoices/1"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("limit")), QStringLiteral("8"));
    // Filters that are not chosen and an empty search are left out of the query, not sent as empty
    // values.
    EXPECT_FALSE(sent.hasQueryItem(QStringLiteral("status")));
    EXPECT_FALSE(sent.hasQueryItem(QStringLiteral("sort")));
    EXPECT_FALSE(sent.hasQueryItem(QStringLiteral("search")));

    const Invoice &newest = page.data.first();
    EXPECT_EQ(newest.id, credit);
    EXPECT_EQ(newest.customerId, QStringLiteral("5"));
    EXPECT_EQ(newest.customerName, QStringLiteral("Anjali Gupta"));
    EXPECT_EQ(newest.paymentMethod, PaymentMethod::Credit);
    EXPECT_EQ(newest.paymentStatus, InvoicePaymentStatus::unpaid);
    ASSERT_EQ(newest.items.size(), 2);
    EXPECT_EQ(newest.items[0].unit, QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(newest.items[0].quantity, 1.5);
    // 1.5 kg at 62 a kilo is 93.
    EXPECT_DOUBLE_EQ(newest.items[0].lineTotal, 93);
    EXPECT_DOUBLE_EQ(newest.dueAmount, newest.total);

    // The cursor "2" asks for the second page, which holds the remaining 10 - 8 = 2 invoices.
    const auto second = settled(repository->getInvoices(page.nextCursor, {}, QString()));
    ASSERT_TRUE(second.isRight());
    EXPECT_EQ(second.rightValue().data.size(), 2);
    EXPECT_FALSE(second.rightValue().hasMore);

    const auto one = settled(repository->getInvoiceById(credit));
    ASSERT_TRUE(one.isRight());
    // The list and the single invoice must read to equal objects, so that opening an invoice shows
    // what its row showed.
    EXPECT_EQ(one.rightValue(), newest);
}

TEST_F(InvoicesRepositoryTest, TheListFiltersSearchesAndSortsAndTheFiguresCount)
{
    // The bills are 100, 300 and 200. The second gets only 100, which leaves 200 owed by customer
    // 5; the other two are paid in full.
    sell({line(1, 1, 100)}, QStringLiteral("cash"), 100);
    sell({line(1, 3, 100)}, QStringLiteral("cash"), 100, 5);
    sell({line(1, 2, 100)}, QStringLiteral("upi"), 200, 2);

    // The search is a single blank, which must not narrow the list.
    const auto paid = settled(repository->getInvoices(
        std::nullopt,
        {.paymentFilter = InvoicePaymentFilter::paid, .sortBy = InvoiceSortBy::amountAsc},
        QStringLiteral(" ")));
    ASSERT_TRUE(paid.isRight());
    const QUrlQuery sent = lastQuery(QStringLiteral("/invoices/1"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("status")), QStringLiteral("PAID"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("sort")), QStringLiteral("amount_asc"));
    ASSERT_EQ(paid.rightValue().data.size(), 2);
    // Ascending by amount puts the sale of one unit before the sale of two.
    EXPECT_LT(paid.rightValue().data[0].total, paid.rightValue().data[1].total);

    // The lower-case text still finds Anjali Gupta, customer 5, who has just the partly paid sale.
    const auto searched =
        settled(repository->getInvoices(std::nullopt, {}, QStringLiteral("anjali")));
    ASSERT_TRUE(searched.isRight());
    ASSERT_EQ(searched.rightValue().data.size(), 1);
    EXPECT_EQ(searched.rightValue().data[0].paymentStatus, InvoicePaymentStatus::partial);

    const auto figures = settled(repository->getInvoiceSummary());
    ASSERT_TRUE(figures.isRight());
    EXPECT_EQ(figures.rightValue().totalInvoices, 3);
    EXPECT_EQ(figures.rightValue().paidCount, 2);
    // The partly paid sale counts as pending, and its unpaid 300 - 100 = 200 is the whole
    // outstanding amount.
    EXPECT_EQ(figures.rightValue().pendingCount, 1);
    EXPECT_DOUBLE_EQ(figures.rightValue().outstandingAmount, 200);
}

TEST_F(InvoicesRepositoryTest, AReturnRestocksAndTakesTheUnpaidPartOffTheBalanceOnce)
{
    // Both figures are taken before the sale, so the return can be checked for bringing them back
    // exactly.
    const double stock = stockOf(1);
    const double balance = balanceOf(5);
    const QString order = sell({line(1, 3, 100)}, QStringLiteral("cash"), 100, 5);
    EXPECT_DOUBLE_EQ(stockOf(1), stock - 3);
    // Of the bill of 300, 100 is paid and 200 goes on the customer's account.
    EXPECT_DOUBLE_EQ(balanceOf(5), balance - 200);

    const auto returned = settled(repository->returnInvoice(order, QStringLiteral("Damaged")));
    ASSERT_TRUE(returned.isRight()) << returned.leftValue().message.toStdString();
    // Counts lines, not units: three units of one product are one restocked item.
    EXPECT_EQ(returned.rightValue().restockedItems, 1);
    // The 300 splits into 200 taken off the customer's debt and 100 refunded below. Refunding all
    // of it would pay out money the shop never received.
    EXPECT_EQ(returned.rightValue().creditAdjusted, 200);
    EXPECT_EQ(returned.rightValue().customerBalance, balance);
    EXPECT_EQ(returned.rightValue().refundAmount, 100);
    EXPECT_DOUBLE_EQ(stockOf(1), stock);
    EXPECT_DOUBLE_EQ(balanceOf(5), balance);
    const DevRequest sent =
        env->requestsTo(QStringLiteral("/orders/") + order + QStringLiteral("/returns")).last();
    EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("shopId")), QStringLiteral("1"));
    // The body holds the reason and nothing else; the shop goes in the query.
    EXPECT_EQ(sent.json(), QJsonObject({{QStringLiteral("reason"), QStringLiteral("Damaged")}}));

    // A second return must be refused and move nothing. Otherwise the stock would rise by another
    // 3 and the balance by another 200.
    const auto again = settled(repository->returnInvoice(order, std::nullopt));
    ASSERT_TRUE(again.isLeft());
    EXPECT_TRUE(again.leftValue().message.contains(QStringLiteral("already returned")))
        << again.leftValue().message.toStdString();
    EXPECT_DOUBLE_EQ(stockOf(1), stock);
    EXPECT_DOUBLE_EQ(balanceOf(5), balance);

    // Read again from the service, to show that the return and its reason were stored with the
    // order.
    const auto shown = settled(repository->getInvoiceById(order));
    ASSERT_TRUE(shown.isRight());
    EXPECT_EQ(shown.rightValue().paymentStatus, InvoicePaymentStatus::refunded);
    EXPECT_EQ(shown.rightValue().notes, QStringLiteral("Returned: Damaged"));

    // The returned invoice is found under the refunded filter, and under no payment filter.
    const auto listedAs = [&](InvoicePaymentFilter filter) {
        const auto page =
            settled(repository->getInvoices(std::nullopt, {.paymentFilter = filter}, QString()));
        EXPECT_TRUE(page.isRight());
        QStringList ids;
        for (const Invoice &invoice : page.rightValue().data)
            ids.append(invoice.id);
        return ids;
    };
    // It is the only order of this test, so the refunded list must hold exactly this id. It was
    // partly paid before, hence the check below that it has left the partial filter.
    EXPECT_EQ(listedAs(InvoicePaymentFilter::refunded), QStringList{order});
    EXPECT_FALSE(listedAs(InvoicePaymentFilter::paid).contains(order));
    EXPECT_FALSE(listedAs(InvoicePaymentFilter::partial).contains(order));
}

// The sale's receipt and the reprint of its invoice days later, both decoded to their lines:
// an udhaar sale of a weighed product, booked at 23:30 UTC (05:00 the next day in the shop).
TEST_F(InvoicesRepositoryTest, AReprintPrintsTheLinesTheSalesReceiptPrinted)
{
    const QJsonObject rice = *store().get(QStringLiteral("products"), QStringLiteral("1"));
    const QJsonObject second = *store().get(QStringLiteral("products"), QStringLiteral("2"));
    // The receipt is expected to print "KG" below, so the seeded product must really be sold by
    // weight.
    ASSERT_EQ(rice.value(u"unit").toString(), QStringLiteral("KG"));
    // 0.125 kg at 62 is 7.75 and two at 50 are 100. Only 50 is received, so the rest goes to
    // customer 5 as udhaar although the payment type is cash.
    const QString id = sell({line(1, 0.125, 62), line(2, 2, 50)}, QStringLiteral("cash"), 50, 5);
    // A receipt dated by UTC would print 16 December where the shop's day is already the 17th.
    const QDateTime bookedAt(QDate(2026, 12, 16), QTime(23, 30), Qt::UTC);
    // The booking time is replaced before the order is read back, so the record used below and the
    // invoice fetched later carry the same moment.
    store().update(OrderLedger::collection, id,
                   {{QStringLiteral("createdAt"), bookedAt.toString(Qt::ISODateWithMs)}});
    const QJsonObject booked = *store().get(OrderLedger::collection, id);

    // What the counter printed: its cart lines, the service's figures and how it settled.
    const auto cartLine = [](const QJsonObject &product, double price, double quantity) {
        return CartItem{.product = {.id = DemoStore::idText(product.value(u"id")),
                                    .name = product.value(u"name").toString(),
                                    .price = price,
                                    .unit = product.value(u"unit").toString()},
                        .quantity = quantity};
    };
    // Customer details and tax are both switched on, so that these lines are compared as well.
    ReceiptSettings settings;
    settings.showCustomerDetails = true;
    settings.showTax = true;
    const double total = booked.value(u"grandTotal").toDouble();
    // Built from the cart and the settlement, without going through the invoice. That makes the
    // comparison meaningful: the reprint has to reach the same lines from the stored order alone.
    const ReceiptPrintJob sold = posSaleReceipt({
        .result = {.invoiceNumber = booked.value(u"invoiceNumber").toString(),
                   .grandTotal = total,
                   .subtotal = booked.value(u"orderAmount").toDouble(),
                   .taxTotal = booked.value(u"gstAmount").toDouble(),
                   .roundOffAmount = booked.value(u"roundoffAmount").toDouble(),
                   .discountAmount = booked.value(u"discountAmount").toDouble()},
        .lines = posReceiptLinesFrom({cartLine(rice, 62, 0.125), cartLine(second, 50, 2)}),
        .settings = settings,
        .customerName = QStringLiteral("Anjali Gupta"),
        .paymentMethod = PaymentMethod::Cash,
        .settlement = CheckoutSettlement{.billTotal = total,
                                         .amountReceived = 50,
                                         .udhaarAmount = total - 50,
                                         .payableAmount = total},
    });

    const auto invoice = settled(repository->getInvoiceById(id));
    ASSERT_TRUE(invoice.isRight()) << invoice.leftValue().message.toStdString();
    const ReceiptEscPosEncoder encoder;
    const QStringList printed =
        decodeEscPos(encoder.encode(sold, {QString(), ShopTime::local(bookedAt)})).textLines();
    // Encoded with a time three days after the sale, so a reprint dated by the day of printing
    // would differ from the first receipt.
    const QStringList reprinted =
        decodeEscPos(encoder.encode(invoiceReceipt(invoice.rightValue(), settings),
                                    {QString(), ShopTime::local(bookedAt.addDays(3))}))
            .textLines();
    // Must hold before the loop, which indexes both lists by the length of one.
    ASSERT_EQ(reprinted.size(), printed.size()) << reprinted.join(u'\n').toStdString();
    for (qsizetype i = 0; i < printed.size(); ++i)
        EXPECT_EQ(reprinted[i], printed[i]) << "line " << i;
    const QString text = reprinted.join(u'\n');
    // Equal receipts could still be equally wrong, so a few texts are checked by themselves: the
    // shop's date, the weight, the mixed payment and the amounts paid and owed.
    for (const char *expected : {"17 Dec 2026", "x 0.125 KG", "CASH + UDHAAR", "Paid", "Owed"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
}

TEST_F(InvoicesRepositoryTest, FailuresAreShownAsFailuresNeverAsEmptyAnswers)
{
    server().injectFault(QStringLiteral("/invoices/1"), Fault{.status = 500});
    const auto list = settled(repository->getInvoices(std::nullopt, {}, QString()));
    // A failure with the service's text, never an empty page.
    ASSERT_TRUE(list.isLeft());
    EXPECT_FALSE(list.leftValue().message.isEmpty());

    // The answer claims success but holds text where a number belongs. It must come back as a
    // failure, as figures of 0 would look like a shop without sales.
    server().injectFault(QStringLiteral("/invoices/1/stats"),
                         Fault{.malformedBody = R"({"success":true,"data":{"paidCount":"two"}})"});
    EXPECT_TRUE(settled(repository->getInvoiceSummary()).isLeft());

    // A total given as text makes the invoice unreadable, and one such invoice fails the page
    // instead of being dropped from it without a word.
    server().injectFault(QStringLiteral("/invoices/1"),
                         Fault{.malformedBody = R"({"success":true,"data":[{"total":"12"}]})"});
    EXPECT_TRUE(settled(repository->getInvoices(std::nullopt, {}, QString())).isLeft());

    const auto missing = settled(repository->getInvoiceById(QStringLiteral("999")));
    ASSERT_TRUE(missing.isLeft());
    // The service's own text reaches the caller unchanged.
    EXPECT_EQ(missing.leftValue().message, QStringLiteral("Invoice not found"));
    const qsizetype before = server().requestLog().size();
    // An empty id is refused before anything is sent, which the unchanged length of the request
    // log shows.
    EXPECT_TRUE(settled(repository->getInvoiceById(QString())).isLeft());
    EXPECT_EQ(server().requestLog().size(), before);
}

TEST_F(InvoicesRepositoryTest, WithoutAShopNothingIsSent)
{
    // A missing shop id and one that is not a number are treated alike.
    for (const QString &shopId : {QString(), QStringLiteral("abc")}) {
        env->signIn(QStringLiteral("1"), shopId, {QStringLiteral("1")});
        // Taken after signing in, so that only the three repository calls are measured.
        const qsizetype before = server().requestLog().size();
        const auto list = settled(repository->getInvoices(std::nullopt, {}, QString()));
        const auto figures = settled(repository->getInvoiceSummary());
        const auto returned = settled(repository->returnInvoice(QStringLiteral("1"), std::nullopt));
        // All three calls have to give the same message in the app's language, and none may reach
        // the service.
        for (const Failure &failure : {list.leftValue(), figures.leftValue(), returned.leftValue()})
            EXPECT_EQ(failure.message, AppLocalizations::tr(QStringLiteral("error_no_shop")));
        EXPECT_EQ(server().requestLog().size(), before);
    }
}

TEST_F(InvoicesRepositoryTest, TheLargeShopHasAYearOfSalesSomeReturned)
{
    // The large shop has to be in the store before signing in to it and asking for its figures.
    ASSERT_TRUE(LargeShopSeed::ensure(store()));
    const QString shop = QString::number(LargeShopSeed::shopId);
    // The large shop becomes the current one, so the repository's requests go to it instead of
    // shop 1.
    env->signIn(QStringLiteral("1"), shop, {QStringLiteral("1"), QStringLiteral("2"), shop});
    const auto figures = settled(repository->getInvoiceSummary());
    ASSERT_TRUE(figures.isRight());
    EXPECT_EQ(figures.rightValue().totalInvoices, LargeShopOrders::orderCount);
    EXPECT_GE(figures.rightValue().totalInvoices, 20000);
    // One in forty was returned: neither paid nor pending.
    EXPECT_EQ(figures.rightValue().paidCount + figures.rightValue().pendingCount,
              LargeShopOrders::orderCount - LargeShopOrders::orderCount / 40);
    // Newest first: the last day of the year of sales.
    const auto newest = settled(repository->getInvoices(std::nullopt, {}, QString()));
    ASSERT_TRUE(newest.isRight());
    // No sort is asked for, so this also checks that the service's default order is by date,
    // latest first.
    EXPECT_EQ(newest.rightValue().data.first().formattedDate(), QStringLiteral("30 Nov 2026"));
}
