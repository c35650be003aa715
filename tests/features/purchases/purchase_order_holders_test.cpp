// The new order form and the receive sheet against the stand-in: one order per form however
// often its save is retried, and receipts that take what is pending line by line, once.
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_test_support.h"
#include "core/utils/shop_time.h"
#include "core/widgets/date_selection.h"
#include "feature_registrations.h"
#include "features/purchases/domain/purchasing_changes.h"
#include "features/purchases/presentation/cubits/add_purchase_order_cubit.h"
#include "features/purchases/presentation/cubits/purchase_order_details_cubit.h"
#include "features/purchases/presentation/cubits/purchases_page_model.h"
#include "features/purchases/presentation/cubits/receive_purchase_order_cubit.h"
#include "features/purchases/presentation/cubits/supplier_details_cubit.h"
#include "features/stock_transfer/presentation/cubits/transfer_detail_page_model.h"
#include "features/stock_transfer/presentation/cubits/transfer_list_page_model.h"
#include "platform/testing/test_wait.h"
#include "purchases_test_support.h"

#include <QSignalSpy>

namespace {

// The outcomes a view tells from a holder's states, as its ActionToasts would: a move to
// Success (booked) or Failure, a new failure text while failed, and each new refusal.
struct Told
{
    bool booked = false;
    QString message;
};

class OutcomeLog : public QObject
{
public:
    template <typename Holder> explicit OutcomeLog(Holder &holder)
    {
        holder.listen(this, [this](const auto &shown) {
            const bool moved = shown.status != m_status;
            const bool newText = shown.status == ActionStatus::Failure &&
                                 (moved || shown.errorMessage != m_errorMessage);
            const bool refused = shown.refusals != m_refusals;
            if ((moved && shown.status == ActionStatus::Success) || newText || refused)
                told.append({shown.status == ActionStatus::Success, shown.errorMessage});
            m_status = shown.status;
            m_errorMessage = shown.errorMessage;
            m_refusals = shown.refusals;
        });
    }

    QList<Told> told;

private:
    ActionStatus::Value m_status = ActionStatus::Initial;
    QString m_errorMessage;
    int m_refusals = 0;
};
PurchaseOrderItem line(const char *productId, const char *name, const char *unit, double quantity,
                       double unitCost, double gstRate = 0)
{
    return {.productId = QString::fromLatin1(productId),
            .productName = QString::fromLatin1(name),
            .quantity = quantity,
            .unitCost = unitCost,
            .totalCost = quantity * unitCost,
            .gstRate = gstRate,
            .unit = QString::fromLatin1(unit)};
}
} // namespace

TEST_F(PurchasesTest, ASaveRetriedAfterATimeOutBooksOneOrder)
{
    env->client()->addInterceptor(
        std::make_shared<ShortPostTimeout>(QStringLiteral("/purchase-orders")));
    // The stand-in books the order at once but holds its answer past the client's patience.
    server().injectFault(QStringLiteral("/purchase-orders"),
                         Fault{.delayMs = 1500, .holdAnswer = true});
    AddPurchaseOrderCubit form(repository);
    form.selectSupplier(QStringLiteral("1"), QStringLiteral("Shree Ganesh Traders"));
    form.addItem(line("2", "Basmati Rice 1 kg", "PIECE", 10, 95, 5));
    form.addItem(line("1", "Sona Masoori Rice (loose)", "KG", 2.75, 52));
    const qsizetype before = ordersOfShop(QStringLiteral("1"));

    QCoro::waitFor(form.saveAsync());
    EXPECT_EQ(form.status(), ActionStatus::Failure);
    EXPECT_EQ(ordersOfShop(QStringLiteral("1")), before + 1);
    EXPECT_EQ(form.lineCount(), 2); // the form keeps what was written

    QCoro::waitFor(form.saveAsync());
    EXPECT_EQ(form.status(), ActionStatus::Success);
    EXPECT_EQ(ordersOfShop(QStringLiteral("1")), before + 1);
    const QList<DevRequest> posts = env->requestsTo(QStringLiteral("/purchase-orders"));
    ASSERT_GE(posts.size(), 2);
    EXPECT_EQ(posts.last().json().value(u"syncId"),
              posts.at(posts.size() - 2).json().value(u"syncId"));
    EXPECT_EQ(posts.last().json().value(u"items").toArray().last().toObject().value(u"quantity"),
              QJsonValue(2.75));
}

TEST_F(PurchasesTest, TheFormMergesLinesTotalsThemAndChecksBeforeSending)
{
    AddPurchaseOrderCubit form(repository);
    const qsizetype requests = env->requestsTo(QStringLiteral("/purchase-orders")).size();
    QCoro::waitFor(form.saveAsync());
    EXPECT_EQ(form.status(), ActionStatus::Failure);
    EXPECT_EQ(form.supplierError(), AppLocalizations::tr(QStringLiteral("po_err_supplier")));
    EXPECT_EQ(form.itemsError(), AppLocalizations::tr(QStringLiteral("po_err_items")));
    EXPECT_EQ(env->requestsTo(QStringLiteral("/purchase-orders")).size(), requests);

    form.selectSupplier(QStringLiteral("3"), QStringLiteral("Mehta Masala Co."));
    EXPECT_TRUE(form.supplierError().isEmpty());
    form.addItem(line("14", "Turmeric", "PACK", 3, 10, 18));
    EXPECT_TRUE(form.itemsError().isEmpty());
    // The same product again: quantities add up, the newest cost and rate win.
    form.addItem(line("14", "Turmeric", "PACK", 2, 12, 18));
    form.addItem(line("7", "Toor Dal (loose)", "KG", 0.5, 100));
    ASSERT_EQ(form.lineCount(), 2);
    EXPECT_DOUBLE_EQ(form.state().lines.first().quantity, 5);
    EXPECT_DOUBLE_EQ(form.state().lines.first().totalCost, 60);
    EXPECT_DOUBLE_EQ(form.subtotal(), 110);
    EXPECT_DOUBLE_EQ(form.tax(), 10.8);

    form.stepQuantity(QStringLiteral("7"), -1); // would leave less than 1: nothing changes
    EXPECT_DOUBLE_EQ(form.state().lines.last().quantity, 0.5);
    form.stepQuantity(QStringLiteral("7"), 1);
    EXPECT_DOUBLE_EQ(form.state().lines.last().quantity, 1.5);
    form.removeItem(QStringLiteral("14"));
    EXPECT_EQ(form.lineCount(), 1);
}

TEST_F(PurchasesTest, TheExpectedDateIsThePickedDayAtTheShopsMidnightFrom2000To2101)
{
    AddPurchaseOrderCubit form(repository);
    const QDateTime opened = form.expectedAt();
    EXPECT_EQ(opened.date(), ShopTime::today());

    // Offered to the calendar as it stands, with the days it may take.
    DateSelection picker;
    form.offerExpectedDate(&picker);
    EXPECT_EQ(picker.date(), opened.date());
    EXPECT_EQ(picker.minimum(), QDate(2000, 1, 1));
    EXPECT_EQ(picker.maximum(), QDate(2101, 1, 1));

    // Today picked again still becomes midnight.
    picker.pick(opened.date());
    form.takeExpectedDate(&picker);
    EXPECT_EQ(form.expectedAt(), ShopTime::startOfDay(opened.date()));
    for (const QDate day : {QDate(2000, 1, 1), QDate(2101, 1, 1)}) {
        form.setExpectedDate(day);
        EXPECT_EQ(form.expectedAt(), ShopTime::startOfDay(day));
    }
    for (const QDate day : {QDate(1999, 12, 31), QDate(2101, 1, 2), QDate()}) {
        form.setExpectedDate(day);
        EXPECT_EQ(form.expectedAt(), ShopTime::startOfDay(QDate(2101, 1, 1)));
    }
}

TEST_F(PurchasesTest, TheReceiveSheetTakesWhatIsPendingLineByLineAndBooksARetryOnce)
{
    ASSERT_TRUE(
        settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-r")))).isRight());
    const PurchaseOrder order = newestOrder();
    ReceivePurchaseOrderCubit sheet(repository);
    sheet.open(order);
    ASSERT_EQ(sheet.pendingLineCount(), 2);
    const QString basmati = sheet.state().lines.at(0).item.id;
    const QString loose = sheet.state().lines.at(1).item.id;
    EXPECT_FALSE(sheet.canSubmit());

    sheet.setQuantity(basmati, 50); // held at what is pending
    EXPECT_DOUBLE_EQ(sheet.state().lines.at(0).quantity, 10);
    sheet.enterQuantity(basmati, QStringLiteral("2.5")); // counted in whole units
    EXPECT_DOUBLE_EQ(sheet.state().lines.at(0).quantity, 10);
    EXPECT_EQ(sheet.state().lines.at(0).error,
              AppLocalizations::tr(QStringLiteral("po_err_whole_quantity")));
    sheet.enterQuantity(basmati, QStringLiteral("4"));
    sheet.enterQuantity(loose, QStringLiteral("3")); // more than the 2.5 pending
    EXPECT_DOUBLE_EQ(sheet.state().lines.at(1).quantity, 0);
    EXPECT_EQ(sheet.state().lines.at(1).error,
              AppLocalizations::tr(QStringLiteral("po_receive_over_qty")));
    sheet.enterQuantity(loose, QStringLiteral("1.25"));
    EXPECT_EQ(sheet.linesWithQuantity(), 2);

    const double basmatiStock = stockOf(QStringLiteral("2"));
    env->client()->addInterceptor(std::make_shared<ShortPostTimeout>(QStringLiteral("/receive")));
    server().injectFault(QStringLiteral("/purchase-orders/") + order.id +
                             QStringLiteral("/receive"),
                         Fault{.delayMs = 1500, .holdAnswer = true});
    QCoro::waitFor(sheet.submitAsync());
    EXPECT_EQ(sheet.status(), ActionStatus::Failure);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 4);
    QCoro::waitFor(sheet.submitAsync());
    EXPECT_EQ(sheet.status(), ActionStatus::Success);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 4);

    // The order read again offers what is still pending; another receipt has its own key.
    const PurchaseOrder partial =
        settled(repository->getPurchaseOrderDetails(order.id)).rightValue();
    ReceivePurchaseOrderCubit rest(repository);
    rest.open(partial);
    rest.receiveAllPending();
    EXPECT_EQ(rest.summaryText(),
              AppLocalizations::trArgs(QStringLiteral("po_receiving_summary"),
                                       {{QStringLiteral("count"), QStringLiteral("7.25")},
                                        {QStringLiteral("items"), QStringLiteral("2")}}));
    QCoro::waitFor(rest.submitAsync());
    EXPECT_EQ(rest.status(), ActionStatus::Success);
    const QList<DevRequest> receipts = env->requestsTo(QStringLiteral("/purchase-orders/") +
                                                       order.id + QStringLiteral("/receive"));
    ASSERT_GE(receipts.size(), 3);
    EXPECT_EQ(receipts.at(receipts.size() - 2).header("Idempotency-Key"),
              receipts.at(receipts.size() - 3).header("Idempotency-Key"));
    EXPECT_NE(receipts.last().header("Idempotency-Key"),
              receipts.at(receipts.size() - 2).header("Idempotency-Key"));
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 10);
    EXPECT_EQ(settled(repository->getPurchaseOrderDetails(order.id)).rightValue().status,
              PurchaseOrderStatus::received);
}

// A delivery whose receipt lost its answer after the stand-in booked it: the sheet keeps the
// receipt and its key until the order is read again, asks for that read and says the receipt may
// have gone through; read again, the order settles it. The delivery is booked once.
TEST_F(PurchasesTest, AReceiptWhoseAnswerWasLostIsBookedOnceAndTheOrderReadAgainSettlesIt)
{
    ASSERT_TRUE(
        settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-lost")))).isRight());
    const PurchaseOrder order = newestOrder();
    const QString details = detailsPath(order);
    const QString receive = receivePath(order);
    PurchaseOrderDetailsCubit page(repository);
    QCoro::waitFor(page.loadDetails(order.id));
    ASSERT_TRUE(page.hasOrder());
    ReceivePurchaseOrderCubit sheet(repository);
    OutcomeLog outcomes(sheet);
    const QList<Told> &told = outcomes.told;
    sheet.openFor(&page);
    const QString basmati = sheet.state().lines.at(0).item.id;
    const QString loose = sheet.state().lines.at(1).item.id;
    sheet.enterQuantity(basmati, QStringLiteral("4"));
    sheet.enterQuantity(loose, QStringLiteral("1.25"));
    const double basmatiStock = stockOf(QStringLiteral("2"));
    const double looseStock = stockOf(QStringLiteral("1"));
    env->client()->addInterceptor(std::make_shared<ShortPostTimeout>(QStringLiteral("/receive")));

    // The answer is lost, and the order cannot be read after it.
    server().injectFault(receive, Fault{.delayMs = 1500, .holdAnswer = true});
    server().injectFault(details, Fault{.status = 503, .times = -1});
    QCoro::waitFor(sheet.submitAsync());
    EXPECT_EQ(sheet.status(), ActionStatus::Failure);
    EXPECT_EQ(sheet.notice(), AppLocalizations::tr(QStringLiteral("po_receive_may_be_booked")));
    ASSERT_TRUE(TestWait::until([&] { return told.size() == 1; }));
    EXPECT_FALSE(told.at(0).booked);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 4);
    ASSERT_TRUE(TestWait::until([&] { return page.loadStatus() != ActionStatus::Loading; }));
    EXPECT_EQ(env->requestsTo(details).size(), 2) << "the order is read again after the failure";

    // Opened again on the order as it was shown, the sheet holds the same receipt and its key:
    // other quantities under it are refused by the service, the same ones answered as booked.
    const QString key = sheet.receiptKey();
    sheet.open(order);
    EXPECT_DOUBLE_EQ(sheet.state().lines.at(0).quantity, 4);
    EXPECT_DOUBLE_EQ(sheet.state().lines.at(1).quantity, 1.25);
    EXPECT_EQ(sheet.notice(), AppLocalizations::tr(QStringLiteral("po_receive_may_be_booked")));
    // The refusal says the earlier receipt went through, in the language shown, and the order
    // is read again.
    sheet.enterQuantity(basmati, QStringLiteral("5"));
    language_test_support::inEachLanguage([&](const QString &code) {
        const qsizetype reads = env->requestsTo(details).size();
        QCoro::waitFor(sheet.submitAsync());
        EXPECT_EQ(sheet.status(), ActionStatus::Failure);
        EXPECT_EQ(sheet.errorMessage(),
                  AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done"), code));
        EXPECT_TRUE(TestWait::until([&] { return env->requestsTo(details).size() > reads; }))
            << "the order is read again";
        ASSERT_TRUE(TestWait::until([&] { return page.loadStatus() != ActionStatus::Loading; }));
    });
    EXPECT_EQ(env->requestsTo(receive).last().header("Idempotency-Key"), key.toUtf8());
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 4);
    ASSERT_TRUE(TestWait::until([&] { return page.loadStatus() != ActionStatus::Loading; }));
    sheet.enterQuantity(basmati, QStringLiteral("4"));
    sheet.enterQuantity(loose, QStringLiteral("1.25"));
    QCoro::waitFor(sheet.submitAsync());
    EXPECT_EQ(sheet.status(), ActionStatus::Success);
    EXPECT_EQ(env->requestsTo(receive).last().header("Idempotency-Key"), key.toUtf8());
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 4);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("1")), looseStock + 1.25);

    // The rest arrives and its answer is lost too; this time the order read again shows it
    // booked as sent: the receipt ends as booked and the sheet offers nothing more.
    server().clearFaults();
    QCoro::waitFor(page.loadDetails(order.id));
    sheet.openFor(&page);
    sheet.receiveAllPending();
    server().injectFault(receive, Fault{.delayMs = 1500, .holdAnswer = true});
    QCoro::waitFor(sheet.submitAsync());
    EXPECT_EQ(sheet.status(), ActionStatus::Failure);
    ASSERT_TRUE(TestWait::until([&] { return sheet.status() == ActionStatus::Success; }));
    EXPECT_TRUE(sheet.notice().isEmpty());
    ASSERT_TRUE(TestWait::until([&] { return !told.isEmpty() && told.last().booked; }));
    EXPECT_EQ(page.state().order->status, PurchaseOrderStatus::received);
    sheet.openFor(&page);
    EXPECT_EQ(sheet.pendingLineCount(), 0);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 10);
}

// A receipt the stand-in booked whose answer a gateway replaced (a 504, 408 or 429, a page that
// is no JSON) got no verdict: the sheet keeps the receipt and its key, says it may have gone
// through and has the order read again. Confirmed again in the same sheet it is booked once;
// with the order read again it is settled as booked, and the sheet opened again offers only
// what is still pending.
TEST_F(PurchasesTest, AReceiptBookedBehindAGatewaysFailureIsBookedOnce)
{
    struct Case
    {
        const char *name;
        Fault fault;
    };
    const Case cases[] = {
        {"504", Fault{.status = 504, .holdAnswer = true}},
        {"408", Fault{.status = 408, .holdAnswer = true}},
        {"429", Fault{.status = 429, .holdAnswer = true}},
        {"a page", Fault{.malformedBody = "<html>502 Bad Gateway</html>", .holdAnswer = true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(settled(repository->addPurchaseOrder(
                                riceOrder(QStringLiteral("sync-gw-") + QLatin1String(c.name))))
                        .isRight());
        const PurchaseOrder order = newestOrder();
        PurchaseOrderDetailsCubit page(repository);
        QCoro::waitFor(page.loadDetails(order.id));
        ASSERT_TRUE(page.hasOrder());
        ReceivePurchaseOrderCubit sheet(repository);
        sheet.openFor(&page);
        const QString details = detailsPath(order);
        const QString receive = receivePath(order);
        const QString basmati = sheet.state().lines.at(0).item.id;
        const QString loose = sheet.state().lines.at(1).item.id;
        const double basmatiStock = stockOf(QStringLiteral("2"));
        const double looseStock = stockOf(QStringLiteral("1"));

        // The order cannot be read after the failure: Confirm again in the same sheet.
        sheet.enterQuantity(basmati, QStringLiteral("10"));
        server().injectFault(details, Fault{.status = 503, .times = -1});
        server().injectFault(receive, c.fault);
        QCoro::waitFor(sheet.submitAsync());
        EXPECT_EQ(sheet.status(), ActionStatus::Failure);
        EXPECT_EQ(sheet.notice(), AppLocalizations::tr(QStringLiteral("po_receive_may_be_booked")));
        EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 10);
        const QByteArray key = env->requestsTo(receive).last().header("Idempotency-Key");
        ASSERT_TRUE(TestWait::until([&] { return page.loadStatus() != ActionStatus::Loading; }));
        EXPECT_EQ(env->requestsTo(details).size(), 2) << "the order is read again";
        QCoro::waitFor(sheet.submitAsync());
        EXPECT_EQ(env->requestsTo(receive).last().header("Idempotency-Key"), key);
        EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 10);

        // The order can be read: the failure is settled as booked, and opened again the sheet
        // offers what is still pending.
        server().clearFaults();
        QCoro::waitFor(page.loadDetails(order.id));
        sheet.openFor(&page);
        ASSERT_EQ(sheet.pendingLineCount(), 1);
        sheet.enterQuantity(loose, QStringLiteral("1.25"));
        server().injectFault(receive, c.fault);
        QCoro::waitFor(sheet.submitAsync());
        EXPECT_EQ(sheet.notice(), AppLocalizations::tr(QStringLiteral("po_receive_may_be_booked")));
        ASSERT_TRUE(TestWait::until([&] { return sheet.status() == ActionStatus::Success; }));
        EXPECT_TRUE(sheet.notice().isEmpty());
        sheet.openFor(&page);
        ASSERT_EQ(sheet.pendingLineCount(), 1);
        EXPECT_DOUBLE_EQ(sheet.state().lines.at(0).pending, 1.25);
        EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("1")), looseStock + 1.25);
        EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 10);
    }
}

// A refusal is told once: changing a quantity after it tells nothing again.
TEST_F(PurchasesTest, AFailedReceiptIsToldOnce)
{
    ASSERT_TRUE(
        settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-once")))).isRight());
    const PurchaseOrder order = newestOrder();
    ReceivePurchaseOrderCubit sheet(repository);
    OutcomeLog outcomes(sheet);
    const QList<Told> &told = outcomes.told;
    sheet.open(order);
    const QString basmati = sheet.state().lines.at(0).item.id;
    sheet.stepQuantity(basmati, 2);
    server().injectFault(QStringLiteral("/purchase-orders/") + order.id +
                             QStringLiteral("/receive"),
                         Fault{.status = 422, .message = QStringLiteral("Order is closed")});
    QCoro::waitFor(sheet.submitAsync());
    ASSERT_TRUE(TestWait::until([&] { return told.size() == 1; }));
    EXPECT_EQ(told.at(0).message, QStringLiteral("Order is closed"));
    sheet.stepQuantity(basmati, 1);
    sheet.receiveAllPending();
    TestWait::settleQueued();
    EXPECT_EQ(told.size(), 1);
    // A refusal booked nothing: the next receipt has a key of its own.
    EXPECT_TRUE(sheet.notice().isEmpty());
}

// A save whose answer was lost says the order may have gone through, and the order changed
// after it is sent under the same sync id: the service refuses it rather than book a second.
// A save the stand-in booked whose answer was lost (a gateway's 504, or the client's time-out)
// says it may have gone through; a changed order keeps the sync id and is refused, not booked,
// and the save after that refusal is an order of its own.
TEST_F(PurchasesTest, ASaveWhoseAnswerWasLostSaysSoAndAChangedOrderKeepsItsSyncId)
{
    const struct
    {
        const char *name;
        Fault fault;
        bool timesOut;
    } cases[] = {
        {"504", Fault{.status = 504, .holdAnswer = true}, false},
        {"time-out", Fault{.delayMs = 1500, .holdAnswer = true}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.timesOut)
            env->client()->addInterceptor(
                std::make_shared<ShortPostTimeout>(QStringLiteral("/purchase-orders")));
        server().injectFault(QStringLiteral("/purchase-orders"), c.fault);
        AddPurchaseOrderCubit form(repository);
        OutcomeLog outcomes(form);
        const QList<Told> &told = outcomes.told;
        form.selectSupplier(QStringLiteral("1"), QStringLiteral("Shree Ganesh Traders"));
        form.addItem(line("2", "Basmati Rice 1 kg", "PIECE", 10, 95, 5));
        const qsizetype before = ordersOfShop(QStringLiteral("1"));
        QCoro::waitFor(form.saveAsync());
        EXPECT_EQ(form.status(), ActionStatus::Failure);
        EXPECT_EQ(form.errorMessage(),
                  AppLocalizations::tr(QStringLiteral("po_save_may_be_booked")));
        ASSERT_TRUE(TestWait::until([&] { return told.size() == 1; }));
        EXPECT_EQ(ordersOfShop(QStringLiteral("1")), before + 1);

        form.stepQuantity(QStringLiteral("2"), 1);
        TestWait::settleQueued();
        EXPECT_EQ(told.size(), 1) << "a change tells nothing again";
        // Refused under its sync id: the first save went through, as the form says, and the
        // orders are read again.
        {
            QSignalSpy readAgain(&PurchasingChanges::instance(), &PurchasingChanges::ordersChanged);
            QCoro::waitFor(form.saveAsync());
            EXPECT_EQ(form.status(), ActionStatus::Failure);
            EXPECT_EQ(form.errorMessage(),
                      AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done")));
            EXPECT_EQ(readAgain.count(), 1);
        }
        ASSERT_TRUE(TestWait::until([&] { return told.size() == 2; }));
        QList<DevRequest> posts = env->requestsTo(QStringLiteral("/purchase-orders"));
        ASSERT_GE(posts.size(), 2);
        EXPECT_EQ(posts.last().json().value(u"syncId"),
                  posts.at(posts.size() - 2).json().value(u"syncId"));
        EXPECT_EQ(ordersOfShop(QStringLiteral("1")), before + 1);

        // That order is settled: the next save is an order of its own, under a new sync id.
        QCoro::waitFor(form.saveAsync());
        EXPECT_EQ(form.status(), ActionStatus::Success);
        EXPECT_EQ(ordersOfShop(QStringLiteral("1")), before + 2);
        posts = env->requestsTo(QStringLiteral("/purchase-orders"));
        EXPECT_NE(posts.last().json().value(u"syncId"),
                  posts.at(posts.size() - 2).json().value(u"syncId"));
    }
}

// The order page's header: "Loading…" under the title while the order is read, nothing once
// the read failed (the page says so below, with Retry), the order's date once it is read.
TEST_F(PurchasesTest, TheOrderPagesHeaderSaysLoadingOnlyWhileTheOrderIsRead)
{
    ASSERT_TRUE(
        settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-header")))).isRight());
    const PurchaseOrder order = newestOrder();
    PurchaseOrderDetailsCubit page(repository);
    EXPECT_EQ(page.dateText(), AppLocalizations::tr(QStringLiteral("loading")));
    server().injectFault(detailsPath(order), Fault{.status = 503});
    QCoro::waitFor(page.loadDetails(order.id));
    ASSERT_EQ(page.loadStatus(), ActionStatus::Failure);
    EXPECT_EQ(page.dateText(), QString());
    EXPECT_EQ(page.poNumber(), AppLocalizations::tr(QStringLiteral("po_details_title")));

    QCoro::waitFor(page.loadDetails(order.id));
    ASSERT_TRUE(page.hasOrder());
    EXPECT_FALSE(page.dateText().isEmpty());
    EXPECT_NE(page.dateText(), AppLocalizations::tr(QStringLiteral("loading")));
}

// Each screen takes fresh state holders from the registry: a new form has no lines whatever an
// earlier one held, and the purchases screen starts on its orders tab.
// A reload that fails takes the supplier off the page, which then shows the failure; a delete
// tells the service's own words when done and its reason when refused, each in its own property.
TEST_F(PurchasesTest, TheSupplierPageDropsASupplierItCannotReadAgainAndTellsTheDeletesOutcome)
{
    SupplierDetailsCubit details(repository);
    QCoro::waitFor(details.loadSupplier(QStringLiteral("1")));
    ASSERT_TRUE(details.hasSupplier());
    server().injectFault(QStringLiteral("/suppliers/1"), Fault{.status = 500});
    QCoro::waitFor(details.loadSupplier(QStringLiteral("1")));
    EXPECT_EQ(details.loadStatus(), ActionStatus::Failure);
    EXPECT_FALSE(details.hasSupplier());
    EXPECT_FALSE(details.loadErrorMessage().isEmpty());

    QCoro::waitFor(details.loadSupplier(QStringLiteral("1")));
    ASSERT_TRUE(details.hasSupplier());
    server().injectFault(
        QStringLiteral("/suppliers/1"),
        Fault{.malformedBody = R"({"success":false,"message":"Supplier has open orders"})"});
    QCoro::waitFor(details.deleteAsync());
    EXPECT_EQ(details.deleteStatus(), ActionStatus::Failure);
    EXPECT_EQ(details.deleteErrorMessage(), QStringLiteral("Supplier has open orders"));
    EXPECT_EQ(details.deleteConfirmation(), QString());

    QCoro::waitFor(details.deleteAsync());
    EXPECT_EQ(details.deleteStatus(), ActionStatus::Success);
    EXPECT_EQ(details.deleteConfirmation(), QStringLiteral("Supplier deleted"));
    EXPECT_EQ(details.deleteErrorMessage(), QString());
}

TEST_F(PurchasesTest, TheRegistryGivesEachScreenFreshPurchasingAndStockReceivedHolders)
{
    configurePurchasesDI();
    configureStockTransferDI();
    configureStockReceivedDI();
    const auto form = sl<AddPurchaseOrderCubit>();
    form->addItem(line("2", "Basmati Rice 1 kg", "PIECE", 1, 95));
    const auto next = sl<AddPurchaseOrderCubit>();
    EXPECT_NE(next, form);
    EXPECT_EQ(next->lineCount(), 0);
    EXPECT_TRUE(next->supplierId().isEmpty());
    EXPECT_NE(next->syncId(), form->syncId());

    const auto screen = sl<PurchasesPageModel>();
    screen->setCurrentTab(1);
    EXPECT_EQ(sl<PurchasesPageModel>()->currentTab(), 0);
    EXPECT_NE(sl<PurchasesPageModel>()->orders(), screen->orders());
    EXPECT_NE(sl<PurchaseOrderDetailsCubit>(), sl<PurchaseOrderDetailsCubit>());
    EXPECT_NE(sl<ReceivePurchaseOrderCubit>(), sl<ReceivePurchaseOrderCubit>());
    EXPECT_NE(sl<StockReceivedPageModel>(), sl<StockReceivedPageModel>());
    EXPECT_NE(sl<StockReceivedDetailPageModel>(), sl<StockReceivedDetailPageModel>());
}
