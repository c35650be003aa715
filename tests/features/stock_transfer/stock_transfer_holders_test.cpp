// The state holders of the transfer screens against a scripted repository: failed loads,
// overlapping loads, the receiving side's filter and shop check, steps taken once, and the new
// transfer's quantities, checks and repeated submits.
#include "core/localization/app_localizations.h"
#include "features/products/scripted_products_repository.h"
#include "features/stock_transfer/presentation/cubits/add_stock_transfer_cubit.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_detail_cubit.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_listing_cubit.h"
#include "features/stock_transfer/presentation/cubits/transfer_product_picker.h"
#include "platform/state/form_model.h"
#include "platform/testing/test_wait.h"
#include "scripted_transfers_repository.h"
#include "two_shops.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The text of each refusal the new-transfer form tells, in order (the same text twice counts
// twice).
class RefusalLog : public QObject
{
public:
    // The log passes itself as the listening object. Make it before the calls whose refusals are
    // to be counted: `told` starts at 0, so a log made after three refusals could record no more
    // than the latest text.
    explicit RefusalLog(AddStockTransferCubit &form)
    {
        // States delivered for other reasons, such as a changed line or shop, land here too; an
        // unchanged refusal count tells them apart from a new refusal.
        form.listen(this, [this](const AddStockTransferState &delivered) {
            if (delivered.refusals == told)
                return;
            // One delivery adds one message whatever the jump in the count: going from 1 straight
            // to 3 would log just the last text. The expected lists below therefore need each
            // refusal to arrive in a state of its own.
            told = delivered.refusals;
            EXPECT_EQ(delivered.checkStatus, ActionStatus::Failure);
            messages.append(delivered.checkErrorMessage);
        });
    }

    QStringList messages;
    // Refusal count of the last logged state. Comparing texts instead would lose a refusal that
    // repeats the one before it.
    int told = 0;
};

// Keeps the order of the transfers, so a comparison with the result checks their order as well as
// which ones are there.
QStringList idsOf(const QList<StockTransfer> &transfers)
{
    QStringList ids;
    for (const StockTransfer &transfer : transfers)
        ids.append(transfer.id);
    return ids;
}

// Sets the transfers alone; the other fields of the page keep their defaults.
PaginatedStockTransfers pageOf(QList<StockTransfer> transfers)
{
    return {.transfers = std::move(transfers)};
}

// `stock` is the limit the line carries with it. `countable` also picks the unit, pcs or kg, so
// the two cannot disagree in a test line.
TransferItem line(const QString &productId, double quantity, double stock, bool countable = false)
{
    return {.productId = productId,
            .productName = QStringLiteral("Product ") + productId,
            .quantity = quantity,
            .unit = countable ? QStringLiteral("pcs") : QStringLiteral("kg"),
            .isCountable = countable,
            .availableStock = stock};
}

// The form with its shops read, from shop 1 to shop 2, with 2.9 kg of rice.
void fillRiceFrom1To2(AddStockTransferCubit &form)
{
    // The shops are awaited before either is chosen, so the choices are made against a list that
    // has been read. The line of 2.9 is under its stock of 10, which leaves the form ready to
    // submit.
    QCoro::waitFor(form.loadShops());
    form.updateFromShop(QStringLiteral("1"));
    form.updateToShop(QStringLiteral("2"));
    form.addItem(line("rice", 2.9, 10));
}

} // namespace

// While `failure` is set the repository answers with it whatever `pages` holds, so the first load
// ends in the error body. The retry needs both changes below, the failure cleared and a page
// scripted, before it starts.
TEST(StockTransferListing, AFailedLoadShowsTheErrorWithRetryAndRetryLoadsTheList)
{
    auto repository = std::make_shared<ScriptedTransfersRepository>();
    repository->failure = QStringLiteral("No internet connection");
    StockTransferListingCubit listing(repository, TransferDirection::both);
    QCoro::waitFor(listing.loadInitial());
    EXPECT_EQ(listing.shownBody(), ListBody::Error);
    EXPECT_EQ(listing.state().paging.error, u"No internet connection");

    repository->failure.clear();
    repository->pages.insert(ScriptedTransfersRepository::pageKey(std::nullopt, "1"),
                             pageOf({transferOf("7", TransferStatus::pending)}));
    // reload() is not awaited, so the test polls for the row instead of reading the list at once.
    listing.reload();
    ASSERT_TRUE(TestWait::until([&] { return listing.transfers()->count() == 1; }));
    EXPECT_EQ(listing.shownBody(), ListBody::Rows);
}

// Two loads are held and answered in reverse order. Held call 0 is the one for cancelled and call
// 1 the one for completed, so release(1) delivers the newest answer first and release(0) the
// outdated one after it.
TEST(StockTransferListing, TheNewestFilterWinsOverAnOlderAnswerThatArrivesLate)
{
    auto repository = std::make_shared<ScriptedTransfersRepository>();
    repository->pages.insert(ScriptedTransfersRepository::pageKey(TransferStatus::cancelled, "1"),
                             pageOf({transferOf("c", TransferStatus::cancelled)}));
    repository->pages.insert(ScriptedTransfersRepository::pageKey(TransferStatus::completed, "1"),
                             pageOf({transferOf("r", TransferStatus::completed)}));
    // Set before either filter is chosen, so that both loads are still open when the test decides
    // their order.
    repository->hold = true;
    StockTransferListingCubit listing(repository, TransferDirection::both);
    listing.filterByStatus(QStringLiteral("cancelled"));
    listing.filterByStatus(QStringLiteral("completed"));
    ASSERT_TRUE(TestWait::until([&] { return repository->heldCount() == 2; }));
    repository->release(1);
    // Loading ends with the newest answer although the older call is still waiting; the overtaken
    // load must not keep the list busy.
    ASSERT_TRUE(TestWait::until([&] { return listing.loading() == ListLoad::None; }));
    repository->release(0);
    // Nothing observable marks an ignored answer, so there is no condition to poll for. The test
    // gives it time to do harm and then looks at the rows, where a wrong "c" would have replaced
    // "r".
    TestWait::quietWindow(); // the late answer changes nothing
    EXPECT_EQ(idsOf(listing.shownRows()), QStringList{"r"});
    EXPECT_EQ(listing.statusFilter(), u"completed");
}

// The active shop is 2, and transferOf() goes from shop 1 to shop 2 unless told otherwise. Of the
// four rows "out" is dropped for its destination and "approved" because it has not been dispatched
// yet, which leaves "in" and "done" in page order.
TEST(StockTransferListing, TheReceivingSideShowsOnlyTransfersComingToTheActiveShop)
{
    auto repository = std::make_shared<ScriptedTransfersRepository>();
    repository->shop = QStringLiteral("2");
    repository->pages.insert(ScriptedTransfersRepository::pageKey(std::nullopt, "1"),
                             pageOf({transferOf("in", TransferStatus::dispatched),
                                     transferOf("out", TransferStatus::dispatched, "2", "1"),
                                     transferOf("approved", TransferStatus::approved),
                                     transferOf("done", TransferStatus::completed)}));
    repository->pages.insert(ScriptedTransfersRepository::pageKey(TransferStatus::approved, "1"),
                             pageOf({transferOf("approved", TransferStatus::approved)}));
    StockTransferListingCubit incoming(repository, TransferDirection::incoming);
    QCoro::waitFor(incoming.loadInitial());
    EXPECT_EQ(idsOf(incoming.shownRows()), (QStringList{"in", "done"}));
    // The direction is also handed to the repository, but the scripted one picks its page by
    // status and cursor, so the rows missing above were dropped on this side of the call.
    EXPECT_EQ(repository->listCalls.last().direction, TransferDirection::incoming);

    // The same page without the receiving side's filter keeps all four rows, "out" and "approved"
    // included.
    StockTransferListingCubit both(repository, TransferDirection::both);
    QCoro::waitFor(both.loadInitial());
    EXPECT_EQ(both.shownRows().size(), 4);
}

// Each transfer runs from shop 1 to shop 2, so shop "1" is the sender and "2" the receiver. The
// sender can cancel until dispatch, and the receiver gets its step from dispatch on. Completed and
// cancelled transfers offer nothing, and neither does a pending one when no shop is active.
TEST(StockTransferDetail, TheStepsOfferedFollowTheStatusAndTheActiveShop)
{
    const struct
    {
        TransferStatus status;
        const char *shop;
        // Whether the detail is opened as the receiving side. For a dispatched transfer at shop 2
        // this adds "cancel" to "receive".
        bool received;
        // Compared as a list, so the order in which the steps are offered counts too.
        QStringList steps;
    } cases[] = {
        {TransferStatus::pending, "1", false, {"cancel", "approve"}},
        {TransferStatus::pending, "2", false, {}},
        {TransferStatus::approved, "1", false, {"cancel", "dispatch"}},
        {TransferStatus::dispatched, "1", false, {}},
        {TransferStatus::dispatched, "2", false, {"receive"}},
        {TransferStatus::dispatched, "2", true, {"cancel", "receive"}},
        {TransferStatus::completed, "2", true, {}},
        {TransferStatus::cancelled, "1", false, {}},
        {TransferStatus::pending, "", false, {}},
    };
    for (const auto &testCase : cases) {
        auto repository = std::make_shared<ScriptedTransfersRepository>();
        repository->shop = QString::fromLatin1(testCase.shop);
        repository->transfers.insert("9", transferOf("9", testCase.status));
        StockTransferDetailCubit detail(repository, testCase.received);
        QCoro::waitFor(detail.fetchDetail("9"));
        // The status is printed as its number, beside the shop, to show which row of the table
        // failed.
        EXPECT_EQ(detail.steps(), testCase.steps)
            << int(testCase.status) << " at shop " << testCase.shop;
    }
}

// The repository's shop is "1" by default and the transfer goes to "2", so the read itself
// succeeds and the refusal comes from the holder's own check. The transfer must not count as
// loaded then, or its steps could be offered to the wrong shop.
TEST(StockTransferDetail, TheReceivingSideRefusesATransferThatIsNotComingToTheActiveShop)
{
    auto repository = std::make_shared<ScriptedTransfersRepository>();
    repository->transfers.insert("9", transferOf("9", TransferStatus::dispatched));
    StockTransferDetailCubit detail(repository, true);
    QCoro::waitFor(detail.fetchDetail("9")); // shop 1 sent it
    EXPECT_FALSE(detail.loaded());
    EXPECT_EQ(detail.status(), ActionStatus::Failure);
    EXPECT_EQ(detail.errorMessage(), u"This transfer is not coming to this shop.");
    EXPECT_TRUE(detail.steps().isEmpty());

    // An empty id gets its own message, which also replaces the one left by the fetch before.
    QCoro::waitFor(detail.fetchDetail(QString()));
    EXPECT_EQ(detail.errorMessage(), u"Received record not found.");
}

TEST(StockTransferDetail, AStepIsSentOnceForADoubleTapAndARefusalKeepsTheTransfer)
{
    auto repository = std::make_shared<ScriptedTransfersRepository>();
    repository->shop = QStringLiteral("2");
    repository->transfers.insert("9", transferOf("9", TransferStatus::dispatched));
    StockTransferDetailCubit detail(repository, true);
    QCoro::waitFor(detail.fetchDetail("9"));

    // Hold starts after the fetch. Held calls include reads, so a fetch awaited with `hold` set
    // would block in waitFor() before the test could release it.
    repository->hold = true;
    // The first call marks its step as running before it returns, as the check of runningStep()
    // right after shows. That mark turns away the second tap and also the different step, cancel.
    detail.takeStep(QStringLiteral("receive"));
    detail.takeStep(QStringLiteral("receive"));
    detail.takeStep(QStringLiteral("cancel"));
    EXPECT_EQ(detail.runningStep(), u"receive");
    ASSERT_TRUE(TestWait::until([&] { return repository->heldCount() == 1; }));
    EXPECT_EQ(repository->stepCalls.size(), 1);
    // The transfer is read again after a successful step, so its new status has to be in place
    // before the step is answered.
    repository->transfers.insert("9", transferOf("9", TransferStatus::completed));
    // Cleared before the release; otherwise the read that follows the step would be held as well
    // and the status would never become completed.
    repository->hold = false;
    repository->release(0);
    ASSERT_TRUE(TestWait::until([&] { return detail.statusName() == u"completed"; }));
    EXPECT_TRUE(detail.steps().isEmpty());
    // The reload keeps the step's outcome for the view to tell.
    EXPECT_EQ(detail.stepStatus(), ActionStatus::Success);
    EXPECT_EQ(detail.lastStep(), u"receive");
    EXPECT_EQ(detail.stepSuccessText(), u"Stock received successfully");

    // A refusal is told and the transfer stays shown as it was.
    repository->transfers.insert("10", transferOf("10", TransferStatus::dispatched));
    QCoro::waitFor(detail.fetchDetail("10"));
    // Set after the fetch, since the failure applies to reads too and transfer 10 has to be on
    // show before its step is refused.
    repository->failure = QStringLiteral("This transfer has already been received.");
    QCoro::waitFor(detail.takeStepAsync(TransferStep::receive));
    EXPECT_TRUE(detail.loaded());
    EXPECT_EQ(detail.statusName(), u"dispatched");
    // The running step is cleared after a refusal as well; left set, it would block the next
    // attempt.
    EXPECT_EQ(detail.runningStep(), QString());
    EXPECT_EQ(detail.stepStatus(), ActionStatus::Failure);
    EXPECT_EQ(detail.stepErrorMessage(), u"This transfer has already been received.");
}

// A step that got no verdict may have been taken: the transfer is read again before another
// step. A refused one leaves it as shown.
TEST(StockTransferDetail, AStepWithoutAVerdictHasTheTransferReadAgain)
{
    // Both passes fail with the same text, so the flag alone decides whether a second read
    // follows.
    for (const bool mayBeDone : {false, true}) {
        SCOPED_TRACE(mayBeDone);
        // A new repository for each pass starts `transferReads` at 0 again.
        auto repository = std::make_shared<ScriptedTransfersRepository>();
        repository->shop = QStringLiteral("2");
        repository->transfers.insert("9", transferOf("9", TransferStatus::dispatched));
        StockTransferDetailCubit detail(repository, true);
        QCoro::waitFor(detail.fetchDetail("9"));
        repository->failure = QStringLiteral("Gateway Timeout");
        repository->failureMayBeDone = mayBeDone;
        QCoro::waitFor(detail.takeStepAsync(TransferStep::receive));
        EXPECT_EQ(detail.stepStatus(), ActionStatus::Failure);
        // The opening fetch is read 1. A failure without a verdict adds read 2, a plain refusal
        // adds none. That second read fails too, as `failure` is still set, yet the step keeps its
        // Failure status.
        EXPECT_EQ(repository->transferReads, mayBeDone ? 2 : 1);
    }
}

// The first half collects three refusals from quantities, the second half three from the review
// check. Calls that succeed add no message, so a wrongly refused one would show up as an extra
// entry.
TEST(AddStockTransfer, LinesAreBoundedByTheirStockAndKeepTheirFractions)
{
    auto repository = std::make_shared<ScriptedTransfersRepository>();
    AddStockTransferCubit form(repository, std::make_shared<TwoShops>());
    RefusalLog refusals(form);
    QCoro::waitFor(form.loadShops());
    EXPECT_EQ(form.state().shops.size(), 2);

    EXPECT_TRUE(form.addItem(line("rice", 2.75, 10)));
    // 2.75 + 7.25 = 10 reaches the stock of the first line exactly and is accepted. The 99 brought
    // by this line does not raise that limit, so the next 0.5 would make 10.5 and is refused.
    EXPECT_TRUE(form.addItem(line("rice", 7.25, 99))); // merged up to the line's own stock
    EXPECT_FALSE(form.addItem(line("rice", 0.5, 99)));
    EXPECT_TRUE(form.addItem(line("soap", 3, 3, true)));
    // The soap line already holds its whole stock of 3, so raising it is refused and it stays at
    // 3.
    form.increase(QStringLiteral("soap"));
    // Zero is refused rather than taken as a removal: the line is still there for the next call,
    // which replaces its quantity with 2.9 instead of adding to it.
    form.updateItemQuantityText(QStringLiteral("rice"), QStringLiteral("0"));
    form.updateItemQuantityText(QStringLiteral("rice"), QStringLiteral("2.9"));
    ASSERT_EQ(form.state().items.size(), 2);
    EXPECT_DOUBLE_EQ(form.state().items[0].quantity, 2.9);
    EXPECT_DOUBLE_EQ(form.state().items[1].quantity, 3);
    // The log is filled by the form's deliveries, which need not have arrived when the calls
    // return, so the test waits for the count before comparing the texts.
    ASSERT_TRUE(TestWait::until([&] { return refusals.messages.size() == 3; }));
    EXPECT_EQ(refusals.messages, (QStringList{"Cannot transfer more than current stock (10.0).",
                                              "Cannot transfer more than current stock (3.0).",
                                              "Please enter a valid quantity greater than 0"}));

    // The review opens only with two different shops and a line.
    form.removeItem(QStringLiteral("rice"));
    form.removeItem(QStringLiteral("soap"));
    // Neither shops nor lines are set here, and the message told is the one about the shops, so
    // the shops are checked before the lines.
    EXPECT_FALSE(form.checkForReview());
    form.updateFromShop(QStringLiteral("1"));
    form.updateToShop(QStringLiteral("1"));
    // Both shops are filled in now, but with the same one, which gets a message of its own.
    EXPECT_FALSE(form.checkForReview());
    form.updateToShop(QStringLiteral("2"));
    EXPECT_EQ(form.toShopName(), u"Baner");
    // The shops are fine at last, so the check gets as far as the empty list of lines.
    EXPECT_FALSE(form.checkForReview());
    form.addItem(line("rice", 2.9, 10));
    EXPECT_TRUE(form.checkForReview());
    ASSERT_TRUE(TestWait::until([&] { return refusals.messages.size() == 6; }));
    // Skips the three quantity messages already compared above.
    EXPECT_EQ(refusals.messages.mid(3),
              (QStringList{"Please select both Source and Destination shops.",
                           "Source and Destination shops must be different.",
                           "Please add at least one item to transfer."}));
}

// The first send is held so that a second submit falls into its loading time, and it then fails.
// The retry sends an unchanged transfer, and the equal sync id is what marks both sends as one and
// the same transfer.
TEST(AddStockTransfer, ASubmitIsSentOnceAndARetryAfterAFailureKeepsItsSyncId)
{
    auto repository = std::make_shared<ScriptedTransfersRepository>();
    AddStockTransferCubit form(repository, std::make_shared<TwoShops>());
    fillRiceFrom1To2(form);

    repository->hold = true;
    // Both switches are set once the form is filled. The failure stays set until after the
    // release, so the held create is answered with it.
    repository->failure = QStringLiteral("Request timed out");
    form.submitTransfer();
    form.submitTransfer();
    // Loading is set before submitTransfer() returns, which is what lets the form drop the second
    // submit.
    EXPECT_EQ(form.status(), ActionStatus::Loading);
    ASSERT_TRUE(TestWait::until([&] { return repository->heldCount() == 1; }));
    repository->release(0);
    ASSERT_TRUE(TestWait::until([&] { return form.status() != ActionStatus::Loading; }));
    EXPECT_EQ(form.status(), ActionStatus::Failure);
    EXPECT_EQ(form.errorMessage(), u"Request timed out");
    EXPECT_EQ(repository->created.size(), 1);

    // `hold` has to go as well as the failure, because the next submit is awaited and nothing
    // would release it.
    repository->hold = false;
    repository->failure.clear();
    QCoro::waitFor(form.submitTransferAsync());
    EXPECT_EQ(form.status(), ActionStatus::Success);
    EXPECT_EQ(form.errorMessage(), QString());
    // Creates are recorded when they fail too, so entry 0 is the timed-out send and entry 1 the
    // retry.
    ASSERT_EQ(repository->created.size(), 2);
    EXPECT_EQ(repository->created[1].syncId, repository->created[0].syncId);
    EXPECT_DOUBLE_EQ(repository->created[1].items[0].quantity, 2.9);
    EXPECT_EQ(repository->created[1].toShopName, u"Baner");
    EXPECT_TRUE(repository->created[1].id.startsWith(u"TRF-"));
    // Nothing more is taken once it is submitted.
    QCoro::waitFor(form.submitTransferAsync());
    EXPECT_EQ(repository->created.size(), 2);
}

// A changed transfer sent after a refusal is another transfer. One whose creation got no verdict
// may have been made: the form says so, and until it is created every send keeps its key, changed
// or not, so the service never makes a second one.
TEST(AddStockTransfer, AChangedTransferIsAnotherOneUnlessTheLastGotNoVerdict)
{
    // Both rows fail with the same service text. A refusal shows that text unchanged, while a
    // missing verdict shows the form's own localized warning in its place.
    const struct
    {
        const char *name;
        bool mayBeDone;
        QString shown;
    } cases[] = {
        {"refused", false, QStringLiteral("Failed to create stock transfer.")},
        {"no verdict", true, AppLocalizations::tr(QStringLiteral("transfer_create_may_be_saved"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto repository = std::make_shared<ScriptedTransfersRepository>();
        AddStockTransferCubit form(repository, std::make_shared<TwoShops>());
        fillRiceFrom1To2(form);
        repository->failure = QStringLiteral("Failed to create stock transfer.");
        repository->failureMayBeDone = c.mayBeDone;
        QCoro::waitFor(form.submitTransferAsync());
        EXPECT_EQ(form.status(), ActionStatus::Failure);
        EXPECT_EQ(form.errorMessage(), c.shown);
        // 3.1 differs from the 2.9 already sent and is within the stock of 10, so the second send
        // carries a changed transfer that the form accepts.
        form.updateItemQuantity(QStringLiteral("rice"), 3.1);
        repository->failure.clear();
        QCoro::waitFor(form.submitTransferAsync());
        ASSERT_EQ(repository->created.size(), 2);
        // Checks both directions at once: after a refusal the two sync ids must differ, after a
        // missing verdict they must be equal.
        EXPECT_EQ(repository->created[1].syncId == repository->created[0].syncId, c.mayBeDone);
    }
}

// The number of page calls shows when a search was really sent: 1 for opening, 2 after typing,
// still 2 after picking, 3 after clearing.
TEST(TransferProductPicker, TypingSearchesAfterAPauseAndPickingAProductSearchesNothing)
{
    auto products = std::make_shared<ScriptedProductsRepository>();
    products->pages.insert(QStringLiteral("1"), productPage({{.id = QStringLiteral("1"),
                                                              .name = QStringLiteral("Rice"),
                                                              .currentStock = 85.5,
                                                              .unit = QStringLiteral("KG")}}));
    TransferProductPicker picker(products);
    FormField *search = picker.fields()->field(QStringLiteral("search"));
    picker.open(QStringLiteral("1"));
    ASSERT_TRUE(TestWait::until([&] { return picker.products()->count() == 1; }));
    ASSERT_EQ(products->pageCalls.size(), 1);

    // Keystrokes within the pause search once, for the last text, trimmed.
    search->edit(QStringLiteral("r"));
    // Arrives within the pause begun by "r", so the earlier text is dropped; two separate searches
    // would have made the count 3.
    search->edit(QStringLiteral("ri "));
    ASSERT_TRUE(TestWait::until([&] { return products->pageCalls.size() == 2; }));
    EXPECT_EQ(products->pageCalls.last().search, u"ri");

    // A product picked while a text waits for its pause: neither the text nor the name the
    // field then shows is searched.
    search->edit(QStringLiteral("ric"));
    // The earlier result stays listed while the new text waits, so there is still a product to
    // pick.
    ASSERT_EQ(picker.products()->count(), 1);
    picker.select(QStringLiteral("1"));
    EXPECT_EQ(search->text(), u"Rice");
    // Waits with the picker's own pause length, so a search left over from "ric", or started by
    // the name "Rice", would have had its chance to run.
    TestWait::quietWindow(TransferProductPicker::debounceMs);
    EXPECT_EQ(products->pageCalls.size(), 2);
    EXPECT_TRUE(picker.hasSelection());
    // Picking empties the list, so it has to be loaded again before another product can be picked.
    EXPECT_EQ(picker.products()->count(), 0);

    // Clearing the picked name lists the shop's products again.
    search->edit(QString());
    ASSERT_TRUE(TestWait::until([&] { return products->pageCalls.size() == 3; }));
    EXPECT_EQ(products->pageCalls.last().search, QString());
    // The call is counted when it is sent, not when it is answered. Waiting for Success as well
    // keeps the failure scripted next from meeting this search.
    ASSERT_TRUE(TestWait::until([&] { return picker.status() == ActionStatus::Success; }));

    // A failed search keeps the products on show and says why; the next one clears that.
    products->failing.insert(QStringLiteral("1"), Failure::server(QStringLiteral("Offline")));
    search->edit(QStringLiteral("dal"));
    ASSERT_TRUE(TestWait::until([&] { return picker.status() == ActionStatus::Failure; }));
    EXPECT_EQ(picker.errorMessage(), u"Offline");
    // The one row is from the search before; a failure does not empty the list.
    EXPECT_EQ(picker.products()->count(), 1);
    products->failing.clear();
    search->edit(QString());
    ASSERT_TRUE(TestWait::until([&] { return picker.status() == ActionStatus::Success; }));
    EXPECT_EQ(picker.errorMessage(), QString());
}

// The picker makes its own checks before the form gets a line, yet its refusals are told through
// the form, so one log collects them. Its stock message has no full stop, unlike the form's own.
TEST(TransferProductPicker, ThePickedQuantityMustBeAboveZeroWithinStockAndWholeForCountedGoods)
{
    auto products = std::make_shared<ScriptedProductsRepository>();
    products->pages.insert(QStringLiteral("1"), productPage({{.id = QStringLiteral("1"),
                                                              .name = QStringLiteral("Rice"),
                                                              .currentStock = 85.5,
                                                              .unit = QStringLiteral("KG")},
                                                             {.id = QStringLiteral("2"),
                                                              .name = QStringLiteral("Basmati"),
                                                              .currentStock = 40,
                                                              .unit = QStringLiteral("PIECE")}}));
    TransferProductPicker picker(products);
    AddStockTransferCubit form(std::make_shared<ScriptedTransfersRepository>(),
                               std::make_shared<TwoShops>());
    RefusalLog refusals(form);
    picker.open(QStringLiteral("1"));
    ASSERT_TRUE(TestWait::until([&] { return picker.products()->count() == 2; }));
    EXPECT_EQ(products->pageCalls.last().shopId, 1);

    // Basmati is kept in PIECE, which makes it counted goods with a stock of 40.
    picker.select(QStringLiteral("2"));
    EXPECT_EQ(picker.selectedName(), u"Basmati");
    EXPECT_EQ(picker.fields()->field(QStringLiteral("search"))->text(), u"Basmati");
    // Each refusal has its own cause: 2.5 is not whole, 41 is above the stock of 40, and "abc" is
    // not a number. The 40 that follows equals the stock and is accepted.
    EXPECT_FALSE(picker.addTo(&form, QStringLiteral("2.5")));
    EXPECT_FALSE(picker.addTo(&form, QStringLiteral("41")));
    EXPECT_FALSE(picker.addTo(&form, QStringLiteral("abc")));
    EXPECT_TRUE(picker.addTo(&form, QStringLiteral("40")));

    // The first pick emptied the list, so the picker is opened again to get both products back.
    picker.open(QStringLiteral("1"));
    ASSERT_TRUE(TestWait::until([&] { return picker.products()->count() == 2; }));
    picker.select(QStringLiteral("1"));
    // The spaces around the number are ignored, and a fraction is fine for goods kept in KG.
    EXPECT_TRUE(picker.addTo(&form, QStringLiteral(" 2.75 ")));
    ASSERT_EQ(form.state().items.size(), 2);
    // The service's unit words become the form's own: PIECE turns into pcs and counted, KG into kg
    // and weighed. Lines stand in the order they were added, Basmati first.
    EXPECT_EQ(form.state().items[0].unit, u"pcs");
    EXPECT_TRUE(form.state().items[0].isCountable);
    EXPECT_EQ(form.state().items[1].unit, u"kg");
    EXPECT_FALSE(form.state().items[1].isCountable);
    EXPECT_DOUBLE_EQ(form.state().items[1].quantity, 2.75);
    EXPECT_DOUBLE_EQ(form.state().items[1].availableStock, 85.5);
    ASSERT_TRUE(TestWait::until([&] { return refusals.messages.size() == 3; }));
    EXPECT_EQ(refusals.messages, (QStringList{"Enter a whole number of pcs",
                                              "Cannot transfer more than current stock (40.0)",
                                              "Please enter a valid quantity greater than 0"}));
}
