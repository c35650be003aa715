// The stock transfer repository against the in-process stand-in service: what each call sends,
// how the two shops' stock moves at each step, and how refusals and failures come back.
#include "catalogue/large_shop_seed.h"
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/failures.h"
#include "core/network/network_test_support.h"
#include "core/storage/auth_local_provider.h"
#include "features/stock_transfer/data/datasources/stock_transfers_remote_data_source.h"
#include "features/stock_transfer/data/repositories/stock_transfers_repository_impl.h"
#include "features/stock_transfer/domain/stock_transfer_changes.h"
#include "features/stock_transfer/presentation/cubits/add_stock_transfer_cubit.h"
#include "features/stock_transfer/shared_products.h"
#include "platform/testing/settled_task.h"
#include "transfers/large_shop_transfers.h"
#include "transfers/transfer_book.h"
#include "two_shops.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A repository call run to its end: its value, or its failure's text.
template <typename T> struct Outcome
{
    // Empty exactly when the call failed. Tests assert on this before they dereference it, since
    // an empty failure text alone would not prove that a value came back.
    std::optional<T> value;
    QString failure;
};

// Flattens the Either into two plain fields, so that a test can compare the failure text directly
// or print it when the value is absent.
template <typename T> Outcome<T> settled(QCoro::Task<Either<Failure, T>> task)
{
    // The leading :: picks the shared helper that runs the task to its end. This template has the
    // same name, and it returns an Outcome rather than the Either needed here.
    const Either<Failure, T> answer = ::settled(std::move(task));
    if (answer.isLeft())
        return {.value = std::nullopt, .failure = answer.leftValue().message};
    return {.value = answer.rightValue(), .failure = {}};
}

// A write run to its end: its failure's text, empty when the service took it.
QString failureOf(QCoro::Task<Either<Failure, bool>> task)
{
    // The bool on the right side is dropped: a write counts as taken whenever the answer is not a
    // failure, so the tests compare with an empty QString for success.
    const Either<Failure, bool> answer = ::settled(std::move(task));
    return answer.isLeft() ? answer.leftValue().message : QString();
}

class StockTransfersRepositoryTest : public ::testing::Test
{
protected:
    // The environment comes first because the repository is built from its api and session. The
    // repository gets a function for the active shop, not a fixed id, so a later workIn() changes
    // the shop its next calls act for without building it again.
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        workIn(QStringLiteral("1"));
        repository = std::make_shared<StockTransfersRepositoryImpl>(
            std::make_shared<StockTransfersRemoteDataSource>(env->api()),
            [session = env->session()] { return session->activeShopId(); });
    }

    // Signs in the same user each time, with both shops open to them, and changes only the active
    // shop. A different answer after a switch is therefore due to the shop and not to the person,
    // and requestedByName and receivedByName stay the same on both sides.
    void workIn(const QString &shopId)
    {
        env->signIn(QStringLiteral("1"), shopId, {QStringLiteral("1"), QStringLiteral("2")});
    }

    DemoStore &store() { return env->server().store(); }
    DevServer &server() { return env->server().server(); }

    // Reads the service's own store, not an answer sent through the repository, so it shows what a
    // step really did to the stock. The product must exist, because the result of get() is
    // dereferenced without a check.
    double stockOf(const QString &productId)
    {
        return store()
            .get(QStringLiteral("products"), productId)
            ->value(u"currentStock")
            .toDouble();
    }

    // The id is a local one made from the current time. Tests that act on the stored transfer take
    // the id that create() reads back from the store, while a test that repeats a request must
    // send the same object again to keep this id.
    StockTransfer newTransfer(QList<TransferItem> items, const QString &from = QStringLiteral("1"),
                              const QString &to = QStringLiteral("2"))
    {
        return {.id = StockTransfer::localId(QDateTime::currentDateTime()),
                .fromShopId = from,
                .toShopId = to,
                .items = std::move(items)};
    }

    // Creates the transfer from the active shop and answers its id.
    QString create(const StockTransfer &transfer)
    {
        // A helper that returns a value cannot use ASSERT, so a refused create is recorded and the
        // code goes on. It relies on the store appending new transfers: the last one in the list
        // is taken as the one just made. With nothing stored, the answer is an empty id.
        EXPECT_EQ(failureOf(repository->createStockTransfer(transfer)), QString());
        const QJsonArray all = store().list(TransferBook::collection);
        return all.isEmpty() ? QString() : DemoStore::idText(all.last().toObject().value(u"id"));
    }

    // Answers the ids of the first page in the order received, so at most ten of them. The default
    // direction and status filters are passed straight on to the repository.
    QStringList numbersOf(TransferDirection direction,
                          std::optional<TransferStatus> status = std::nullopt)
    {
        const auto page = settled(repository->getStockTransfers(std::nullopt, status, direction));
        // A failed call also ends as an empty list below, so this check is what tells a failure
        // from a shop that has no transfers.
        EXPECT_EQ(page.failure, QString());
        QStringList ids;
        for (const StockTransfer &transfer :
             page.value.value_or(PaginatedStockTransfers()).transfers)
            ids.append(transfer.id);
        return ids;
    }

    // Declared before the repository so that it is destroyed after it: the repository holds the
    // environment's api and session.
    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<StockTransfersRepositoryImpl> repository;
};

} // namespace

// Follows one transfer through create, approve, dispatch and receive. Rice at the source goes from
// 85.5 to 82.75 at dispatch, and rice at the destination from 40 to 42.75 only at receive. The
// fractional 2.75 would show up any rounding to whole units on the way.
TEST_F(StockTransfersRepositoryTest, AFractionalTransferMovesEachShopsStockOnceAtItsStep)
{
    const QString id = create(newTransfer({{.productId = riceAtShop1, .quantity = 2.75},
                                           {.productId = basmatiAtShop1, .quantity = 3}}));
    ASSERT_FALSE(id.isEmpty());
    // Taken right after the create, while the newest request to this path is still the create
    // itself. The checks cover the fractional quantity in the body, the active shop's header and
    // the presence of an idempotency key.
    const DevRequest sent = env->requestsTo(QStringLiteral("/stock-transfers")).last();
    EXPECT_EQ(
        sent.json().value(u"items").toArray().at(0).toObject().value(u"requestedQty").toDouble(),
        2.75);
    EXPECT_EQ(sent.header("x-shop-id"), QByteArray("1"));
    EXPECT_FALSE(sent.header("Idempotency-Key").isEmpty());

    const auto created = settled(repository->getStockTransferById(id));
    ASSERT_TRUE(created.value) << created.failure.toStdString();
    EXPECT_EQ(created.value->status, TransferStatus::pending);
    EXPECT_EQ(created.value->fromShopName, u"Annapurna Kirana Store");
    EXPECT_EQ(created.value->toShopName, u"Annapurna Mart Baner");
    EXPECT_EQ(created.value->requestedByName, u"Rajesh Sharma");
    // The sum over both lines, 2.75 + 3.
    EXPECT_DOUBLE_EQ(created.value->totalQuantity(), 5.75);
    EXPECT_DOUBLE_EQ(created.value->items[0].quantity, 2.75);

    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::approve)), QString());
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop1), 85.5); // approving moves nothing
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::dispatch)), QString());
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop1), 82.75);
    EXPECT_DOUBLE_EQ(stockOf(basmatiAtShop1), 37);
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop2), 40); // in transit: not there yet

    // The source cannot receive; the destination receives once.
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::receive)),
              u"Only the destination shop can receive this transfer.");
    // Receiving belongs to the destination, so the active shop has to change before the step can
    // succeed. The refusal just before must also leave the transfer in transit, or this receive
    // would fail.
    workIn(QStringLiteral("2"));
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::receive)), QString());
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop2), 42.75);
    EXPECT_DOUBLE_EQ(stockOf(basmatiAtShop2), 13);
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::receive)),
              u"This transfer has already been received.");
    // The refused second receive added nothing: a repeat that still moved stock would give 45.5
    // here.
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop2), 42.75);

    const auto done = settled(repository->getStockTransferById(id));
    ASSERT_TRUE(done.value);
    EXPECT_EQ(done.value->status, TransferStatus::completed);
    EXPECT_EQ(done.value->items[0].sentQty, 2.75);
    EXPECT_EQ(done.value->items[0].receivedQty, 2.75);
    EXPECT_EQ(done.value->receivedByName, u"Rajesh Sharma");
    EXPECT_TRUE(done.value->dispatchedAt && done.value->receivedAt && done.value->approvedAt);
}

// Each refused step must leave the transfer as it was, because the steps after it depend on that:
// approving from shop 1 works only if the early dispatch and the other shop's approve changed
// nothing.
TEST_F(StockTransfersRepositoryTest, StepsOutOfTurnAndTheOtherSidesStepsAreRefusedWithTheReason)
{
    const QString id = create(newTransfer({{.productId = riceAtShop1, .quantity = 1}}));
    // The service's word for TransferStatus::pending is "requested", which is why the refusal
    // reads this way. The list filter sends the same word as REQUESTED.
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::dispatch)),
              u"This transfer is requested and cannot be dispatched.");
    workIn(QStringLiteral("2"));
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::approve)),
              u"Only the source shop can approve this transfer.");
    workIn(QStringLiteral("1"));
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::approve)), QString());
    // Repeating a step that is already done has its own wording, distinct from the "cannot be"
    // text for a step out of turn, so a user can tell that nothing is left to do.
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::approve)),
              u"This transfer has already been approved.");

    // A cancel before dispatch moves nothing, and nothing follows it.
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::cancel)), QString());
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop1), 85.5);
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::dispatch)),
              u"This transfer is cancelled and cannot be dispatched.");
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::cancel)),
              u"This transfer has already been cancelled.");

    // Stock the source no longer holds is not sent.
    const QString tooMuch = create(newTransfer({{.productId = riceAtShop1, .quantity = 90}}));
    // Approving does not look at stock, so 90 is accepted although only 85.5 is held. The check is
    // made at dispatch, the moment the stock would leave, and the refusal names both figures.
    EXPECT_EQ(failureOf(repository->moveStockTransfer(tooMuch, TransferStep::approve)), QString());
    EXPECT_EQ(failureOf(repository->moveStockTransfer(tooMuch, TransferStep::dispatch)),
              u"Not enough Sona Masoori Rice (loose) at Annapurna Kirana Store: 85.5 left, 90 to "
              u"send.");
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop1), 85.5);
}

// Once the goods are on their way, the right to cancel passes from the source to the destination.
// The stock still returns to the source: 85.5 falls to 85 at dispatch and is 85.5 again after the
// cancel, while the destination stays at 40 throughout.
TEST_F(StockTransfersRepositoryTest, ACancelInTransitPutsTheStockBackAtTheSource)
{
    const QString id = create(newTransfer({{.productId = riceAtShop1, .quantity = 0.5}}));
    // The results of these two steps are not checked here. If either were refused, the stock would
    // still be 85.5 and the check for 85 below would fail.
    failureOf(repository->moveStockTransfer(id, TransferStep::approve));
    failureOf(repository->moveStockTransfer(id, TransferStep::dispatch));
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop1), 85);
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::cancel)),
              u"Only the destination shop can cancel this transfer.");
    workIn(QStringLiteral("2"));
    EXPECT_EQ(failureOf(repository->moveStockTransfer(id, TransferStep::cancel)), QString());
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop1), 85.5);
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop2), 40);
}

// Two transfers in opposite directions, one left pending and one approved, let each filter be told
// apart by which single id it returns.
TEST_F(StockTransfersRepositoryTest, EachShopListsOnlyItsOwnTransfersAndTheirCounts)
{
    const QString outgoing = create(newTransfer({{.productId = riceAtShop1, .quantity = 1}}));
    workIn(QStringLiteral("2"));
    // The names outgoing and incoming are seen from shop 1. This transfer leaves shop 2, so its
    // line names shop 2's own rice product, and it is approved while shop 2 is still active
    // because only the source may approve.
    const QString incoming = create(newTransfer({{.productId = riceAtShop2, .quantity = 1}},
                                                QStringLiteral("2"), QStringLiteral("1")));
    failureOf(repository->moveStockTransfer(incoming, TransferStep::approve));

    // The newest transfer comes first in the list.
    EXPECT_EQ(numbersOf(TransferDirection::both), (QStringList{incoming, outgoing}));
    // For shop 2 the directions swap: the transfer called outgoing is the one coming in.
    EXPECT_EQ(numbersOf(TransferDirection::incoming), QStringList{outgoing});
    workIn(QStringLiteral("1"));
    EXPECT_EQ(numbersOf(TransferDirection::incoming), QStringList{incoming});
    EXPECT_EQ(numbersOf(TransferDirection::both, TransferStatus::approved), QStringList{incoming});
    EXPECT_EQ(numbersOf(TransferDirection::both, TransferStatus::pending), QStringList{outgoing});
    // The newest list request is the pending one just made. It shows how the filters travel: the
    // status in the service's own word, a page size of 10, and no direction item at all when both
    // directions are wanted.
    const DevRequest asked = env->requestsTo(QStringLiteral("/stock-transfers")).last();
    EXPECT_EQ(asked.queryValue(QStringLiteral("status")), u"REQUESTED");
    EXPECT_EQ(asked.queryValue(QStringLiteral("limit")), u"10");
    EXPECT_FALSE(asked.hasQueryItem(QStringLiteral("direction")));

    const auto both = settled(repository->getTransferSummary(TransferDirection::both));
    ASSERT_TRUE(both.value);
    // The counts that are not named keep their defaults, so the comparison also covers the
    // statuses no transfer has reached.
    EXPECT_EQ(*both.value, (TransferSummary{.total = 2, .pending = 1, .approved = 1}));
    const auto coming = settled(repository->getTransferSummary(TransferDirection::incoming));
    ASSERT_TRUE(coming.value);
    EXPECT_EQ(*coming.value, (TransferSummary{.total = 1, .approved = 1}));

    // A third shop of someone else sees none of them.
    EXPECT_EQ(settled(repository->getStockTransferById(outgoing)).failure, QString());
    // The same user is given shop 3 and the shop is added to the store, so the transfers disappear
    // because of the active shop and not because someone else is signed in. The successful read
    // just before shows that the transfer can still be found from shop 1.
    store().update(QStringLiteral("users"), QStringLiteral("1"),
                   {{QStringLiteral("shopIds"), QJsonArray{1, 2, 3}}});
    store().insert(QStringLiteral("shops"),
                   {{QStringLiteral("id"), 3}, {QStringLiteral("name"), QStringLiteral("Third")}});
    workIn(QStringLiteral("3"));
    EXPECT_TRUE(numbersOf(TransferDirection::both).isEmpty());
    // Another shop's transfer is answered as not found, so the text does not reveal that it
    // exists.
    EXPECT_EQ(settled(repository->getStockTransferById(outgoing)).failure,
              u"Stock transfer not found");
}

// Twelve transfers make one full page of 10 and a last page of 2. The cursor is the next page's
// number as text, "2" after the first page, and it is absent after the last.
TEST_F(StockTransfersRepositoryTest, PagesHoldTenTransfersAndTheCursorIsThePageNumber)
{
    for (int count = 0; count < 12; ++count)
        create(newTransfer({{.productId = riceAtShop1, .quantity = 0.25}}));
    const auto first =
        settled(repository->getStockTransfers(std::nullopt, std::nullopt, TransferDirection::both));
    ASSERT_TRUE(first.value);
    EXPECT_EQ(first.value->transfers.size(), 10);
    EXPECT_TRUE(first.value->hasMore);
    EXPECT_EQ(first.value->nextCursor, u"2");
    const auto second = settled(
        repository->getStockTransfers(QStringLiteral("2"), std::nullopt, TransferDirection::both));
    ASSERT_TRUE(second.value);
    EXPECT_EQ(second.value->transfers.size(), 2);
    EXPECT_FALSE(second.value->hasMore);
    EXPECT_FALSE(second.value->nextCursor);
    // Only the request matters here, so the result is dropped. A cursor that is not a number is
    // sent as page 1.
    settled(repository->getStockTransfers(QStringLiteral("next"), std::nullopt,
                                          TransferDirection::both));
    EXPECT_EQ(env->requestsTo(QStringLiteral("/stock-transfers"))
                  .last()
                  .queryValue(QStringLiteral("page")),
              u"1");
}

TEST_F(StockTransfersRepositoryTest, CreatingIsRefusedWithTheReasonAndARetriedRequestCreatesOnce)
{
    // Toor dal at shop 1 has its SKU at shop 2; the bath soap has none there.
    EXPECT_EQ(failureOf(repository->createStockTransfer(
                  newTransfer({{.productId = QStringLiteral("27"), .quantity = 1}}))),
              u"Neem Bath Soap 4 x 100 g is not sold at Annapurna Mart Baner");
    EXPECT_EQ(failureOf(repository->createStockTransfer(
                  newTransfer({{.productId = riceAtShop1, .quantity = 1}}, QStringLiteral("1"),
                              QStringLiteral("1")))),
              u"Source and destination shops must be different");
    EXPECT_EQ(failureOf(repository->createStockTransfer(
                  newTransfer({{.productId = riceAtShop1, .quantity = 0}}))),
              u"The quantity of Sona Masoori Rice (loose) must be above 0");
    // None of the three refusals may leave a transfer behind. The count of 1 at the end depends on
    // the collection being empty at this point.
    EXPECT_TRUE(store().list(TransferBook::collection).isEmpty());

    // One object is sent twice, so both requests carry the same local id. The repeat is answered
    // as a success, yet the store still holds a single transfer.
    const StockTransfer transfer = newTransfer({{.productId = riceAtShop1, .quantity = 1.5}});
    EXPECT_EQ(failureOf(repository->createStockTransfer(transfer)), QString());
    EXPECT_EQ(failureOf(repository->createStockTransfer(transfer)), QString());
    EXPECT_EQ(store().list(TransferBook::collection).size(), 1);
}

// A transfer sent again with another quantity after a create that got no verdict: the service
// refuses the kept key, which says the first went through. The form says so, the transfers are
// read again, and there is one transfer; the send after it is a transfer of its own.
TEST_F(StockTransfersRepositoryTest, AChangedResendAfterALostAnswerSaysTheFirstWentThrough)
{
    // Goes through the form rather than the repository alone, because the form is what turns an
    // unclear answer into text for the user and decides when a send counts as a new transfer.
    AddStockTransferCubit form(repository, std::make_shared<TwoShops>());
    QCoro::waitFor(form.loadShops());
    form.updateFromShop(QStringLiteral("1"));
    form.updateToShop(QStringLiteral("2"));
    form.addItem({.productId = riceAtShop1,
                  .productName = QStringLiteral("Sona Masoori Rice (loose)"),
                  .quantity = 1.5,
                  .unit = QStringLiteral("kg"),
                  .availableStock = stockOf(riceAtShop1)});
    // The form gets a 504 although the service does store the transfer, as the single stored line
    // of 1.5 shows further down. The user can only be told that it may have been saved.
    server().injectFault(QStringLiteral("/stock-transfers"), {.status = 504, .holdAnswer = true});
    QCoro::waitFor(form.submitTransferAsync());
    ASSERT_EQ(form.status(), ActionStatus::Failure);
    EXPECT_EQ(form.errorMessage(),
              AppLocalizations::tr(QStringLiteral("transfer_create_may_be_saved")));
    // The quantity changes from 1.5 to 2 while the earlier attempt is still unresolved, so the
    // next request no longer matches the one first sent.
    form.updateItemQuantity(riceAtShop1, 2);

    {
        // Created after the first send, so it counts only what the second one signals. Exactly one
        // change means that the transfers are read again once, even though the form itself ends in
        // failure.
        QSignalSpy readAgain(&StockTransferChanges::instance(), &StockTransferChanges::changed);
        QCoro::waitFor(form.submitTransferAsync());
        EXPECT_EQ(form.status(), ActionStatus::Failure);
        EXPECT_EQ(form.errorMessage(),
                  AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done")));
        EXPECT_EQ(readAgain.count(), 1);
    }
    QJsonArray transfers = store().list(TransferBook::collection);
    ASSERT_EQ(transfers.size(), 1);
    const QJsonObject line =
        transfers.first().toObject().value(u"items").toArray().first().toObject();
    // The stored quantity is the first attempt's 1.5 and not the edited 2, so the refused resend
    // neither replaced nor altered the transfer.
    EXPECT_EQ(line.value(u"requestedQty"), QJsonValue(1.5));

    // That transfer is settled: the next send is a transfer of its own.
    QCoro::waitFor(form.submitTransferAsync());
    EXPECT_EQ(form.status(), ActionStatus::Success);
    transfers = store().list(TransferBook::collection);
    ASSERT_EQ(transfers.size(), 2);
}

// Covers the ways a call can fail without a usable answer: an error status with a message, a
// broken body, no active shop and no server.
TEST_F(StockTransfersRepositoryTest, FailuresAreErrorsNeverEmptyListsAndNothingGoesWithoutAShop)
{
    server().injectFault(QStringLiteral("/stock-transfers"),
                         Fault{.status = 503, .message = QStringLiteral("Down for maintenance")});
    EXPECT_EQ(
        settled(repository->getStockTransfers(std::nullopt, std::nullopt, TransferDirection::both))
            .failure,
        u"Down for maintenance");
    // The JSON is cut off in the middle, so it holds no message to pass on and the general server
    // error text is used. The 503 above did carry a message, and that one is shown unchanged.
    server().injectFault(QStringLiteral("/stock-transfers/stats"),
                         Fault{.malformedBody = QByteArray("{\"success\": true, \"data\": [")});
    EXPECT_EQ(settled(repository->getTransferSummary(TransferDirection::both)).failure,
              AppLocalizations::tr(QStringLiteral("error_server")));

    // Without an active shop nothing is sent.
    env->signIn(QStringLiteral("1"), QString(), {});
    // Counted before the two calls. The equal count afterwards shows that they were turned down
    // before any request left, which the error text alone would not prove.
    const qsizetype before = env->requestsTo(QStringLiteral("/stock-transfers")).size();
    EXPECT_EQ(failureOf(repository->createStockTransfer(
                  newTransfer({{.productId = riceAtShop1, .quantity = 1}}))),
              AppLocalizations::tr(QStringLiteral("error_no_shop")));
    EXPECT_EQ(
        settled(repository->getStockTransfers(std::nullopt, std::nullopt, TransferDirection::both))
            .failure,
        AppLocalizations::tr(QStringLiteral("error_no_shop")));
    EXPECT_EQ(env->requestsTo(QStringLiteral("/stock-transfers")).size(), before);

    // No answer at all is the offline text, never "not found".
    workIn(QStringLiteral("1"));
    // The sign-in comes first: without an active shop both calls would stop at the missing shop
    // text and never try the network.
    env->stopServer();
    EXPECT_EQ(settled(repository->getStockTransferById(QStringLiteral("1"))).failure,
              AppLocalizations::tr(QStringLiteral("error_network")));
    EXPECT_EQ(failureOf(repository->moveStockTransfer(QStringLiteral("1"), TransferStep::receive)),
              AppLocalizations::tr(QStringLiteral("error_network")));
}

TEST_F(StockTransfersRepositoryTest, TheLargeShopsTransfersPageByStatusAndStillMoveStock)
{
    ASSERT_TRUE(LargeShopSeed::ensure(store()));
    ASSERT_TRUE(LargeShopTransfers::ensure(store()));
    ASSERT_TRUE(LargeShopTransfers::ensure(store())); // a second start adds nothing
    const QString shop = QString::number(LargeShopTransfers::shopId);
    // Signs in directly because workIn() opens only shops 1 and 2 to the user.
    env->signIn(
        QStringLiteral("1"), shop,
        {QStringLiteral("1"), QStringLiteral("2"), QString::number(LargeShopSeed::shopId), shop});

    const auto counts = settled(repository->getTransferSummary(TransferDirection::both));
    ASSERT_TRUE(counts.value);
    EXPECT_EQ(counts.value->total, LargeShopTransfers::transferCount);
    // The seeded transfers are spread evenly over the five statuses, so each count is a fifth of
    // the total. Half of all of them come in to this shop.
    for (const qint64 count :
         {counts.value->pending, counts.value->approved, counts.value->dispatched,
          counts.value->completed, counts.value->cancelled})
        EXPECT_EQ(count, LargeShopTransfers::transferCount / 5);
    const auto incoming = settled(repository->getTransferSummary(TransferDirection::incoming));
    ASSERT_TRUE(incoming.value);
    EXPECT_EQ(incoming.value->total, LargeShopTransfers::transferCount / 2);

    // The newest in-transit transfer coming to shop 4 is received into shop 4's stock.
    const auto inTransit = settled(repository->getStockTransfers(
        std::nullopt, TransferStatus::dispatched, TransferDirection::incoming));
    ASSERT_TRUE(inTransit.value);
    ASSERT_EQ(inTransit.value->transfers.size(), 10);
    EXPECT_TRUE(inTransit.value->hasMore);
    const StockTransfer transfer = inTransit.value->transfers.first();
    EXPECT_EQ(transfer.toShopId, shop);
    // The sku links the two shops' products, since each shop keeps its own product record under
    // its own id.
    const QString sku = transfer.items.first().sku;
    // Looks the product up afresh on each call, so it gives the stock before and after the
    // receive. If the shop has no such product it answers -1 both times, and the final comparison
    // fails for any received quantity clearly above 0.
    const auto stockAtShop4 = [&] {
        for (const QJsonValue &value : store().list(QStringLiteral("products"))) {
            const QJsonObject product = value.toObject();
            if (DemoStore::idText(product.value(u"shopId")) == shop &&
                product.value(u"sku").toString() == sku)
                return product.value(u"currentStock").toDouble();
        }
        return -1.0;
    };
    const double before = stockAtShop4();
    EXPECT_EQ(failureOf(repository->moveStockTransfer(transfer.id, TransferStep::receive)),
              QString());
    // More than one line may carry the same sku, so their quantities are added up. The comparison
    // below allows a small difference because sums of fractions in doubles need not be exact.
    double received = 0;
    for (const TransferItem &item : transfer.items)
        received += item.sku == sku ? item.quantity : 0;
    EXPECT_NEAR(stockAtShop4(), before + received, 0.0005);
}
