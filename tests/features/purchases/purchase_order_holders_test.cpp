// The new order form and the receive sheet against the stand-in: one order per form however
// often its save is retried, and receipts that take what is pending line by line, once.
#include "core/localization/app_localizations.h"
#include "core/widgets/date_selection.h"
#include "features/purchases/presentation/cubits/add_purchase_order_cubit.h"
#include "features/purchases/presentation/cubits/receive_purchase_order_cubit.h"
#include "purchases_test_support.h"

namespace {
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

TEST_F(PurchasesTest, TheExpectedDateIsThePickedDayAtLocalMidnightFrom2000To2101)
{
    AddPurchaseOrderCubit form(repository);
    const QDateTime opened = form.expectedAt();
    EXPECT_EQ(opened.date(), QDate::currentDate());

    // Offered to the calendar as it stands, with the days it may take.
    DateSelection picker;
    form.offerExpectedDate(&picker);
    EXPECT_EQ(picker.date(), opened.date());
    EXPECT_EQ(picker.minimum(), QDate(2000, 1, 1));
    EXPECT_EQ(picker.maximum(), QDate(2101, 1, 1));

    // Today picked again still becomes midnight.
    picker.pick(opened.date());
    form.takeExpectedDate(&picker);
    EXPECT_EQ(form.expectedAt(), QDateTime(opened.date(), QTime(0, 0)));
    for (const QDate day : {QDate(2000, 1, 1), QDate(2101, 1, 1)}) {
        form.setExpectedDate(day);
        EXPECT_EQ(form.expectedAt(), QDateTime(day, QTime(0, 0)));
    }
    for (const QDate day : {QDate(1999, 12, 31), QDate(2101, 1, 2), QDate()}) {
        form.setExpectedDate(day);
        EXPECT_EQ(form.expectedAt(), QDateTime(QDate(2101, 1, 1), QTime(0, 0)));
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
    EXPECT_NE(rest.receiptKey(), sheet.receiptKey());
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 10);
    EXPECT_EQ(settled(repository->getPurchaseOrderDetails(order.id)).rightValue().status,
              PurchaseOrderStatus::received);
}
