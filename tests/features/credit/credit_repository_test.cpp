// The credit repository against the in-process stand-in service: accounts, figures, a
// customer's ledger, entries recorded once per key, credit sales booked at the sale screen, and
// failures that never turn into made-up accounts.
#include "catalogue/large_shop_seed.h"
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "customers/credit_ledger.h"
#include "customers/large_shop_customers.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/repositories/credit_repository_impl.h"
#include "orders/order_ledger.h"
#include "platform/testing/settled_task.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// Drives the repository over HTTP against the in-process service, and reads or changes that
// service's store directly where a test needs to check a result without going through the
// repository.
class CreditRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The second argument is the current shop, the one whose id the requests carry; the list
        // holds the shops the user may use.
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        repository = std::make_shared<CreditRepositoryImpl>(
            std::make_shared<CreditRemoteDataSource>(env->api()), env->session());
    }

    DemoStore &store() { return env->server().store(); }
    DevServer &server() { return env->server().server(); }

    // Reads one page of a ledger. A failure is recorded against the test and an empty ledger
    // returned, so the caller's later checks still run. The failure's message is read only when
    // the check fails, which is the case in which there is one.
    PaginatedCreditTransactions ledgerOf(const QString &accountId, int page = 1)
    {
        const auto ledger = settled(repository->getTransactions(accountId, page));
        EXPECT_TRUE(ledger.isRight()) << ledger.leftValue().message.toStdString();
        return ledger.isRight() ? ledger.rightValue() : PaginatedCreditTransactions();
    }

    // Takes the balance from the store itself, so it shows what was booked whatever the repository
    // reports. The customer has to exist, since the result of the lookup is dereferenced.
    double storedBalance(const QString &customerId)
    {
        return CreditLedger::balanceOf(*store().get(QStringLiteral("customers"), customerId));
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<CreditRepositoryImpl> repository;
};

} // namespace

TEST_F(CreditRepositoryTest, AccountsAndFiguresAreTheShopsCustomers)
{
    // The blanks around the search text are there to be trimmed: the request checked below carries
    // "anjali".
    const auto accounts =
        settled(repository->getAccounts(std::nullopt, QStringLiteral(" anjali ")));
    ASSERT_TRUE(accounts.isRight());
    ASSERT_EQ(accounts.rightValue().data.size(), 1);
    // A negative amount is money the customer owes, so this one owes 1200.
    EXPECT_EQ(accounts.rightValue().data.first(),
              (CreditAccount{.id = QStringLiteral("5"),
                             .name = QStringLiteral("Anjali Gupta"),
                             .phone = QStringLiteral("9823456704"),
                             .outstandingAmount = -1200}));
    // The limit and the shop were not passed by the test: the repository's side adds them, the
    // shop from the session.
    const DevRequest sent = env->requestsTo(QStringLiteral("/customers")).last();
    EXPECT_EQ(sent.queryValue(QStringLiteral("search")), QStringLiteral("anjali"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("limit")), QStringLiteral("10"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("shopId")), QStringLiteral("1"));

    const auto figures = settled(repository->getCreditSummary());
    ASSERT_TRUE(figures.isRight());
    // The 1650 owed is 1200 from customer 5 and 450 from customer 3. The 300 that customer 8 has
    // paid in advance is not taken off it, but makes that customer the third with a balance while
    // only two have dues.
    EXPECT_EQ(figures.rightValue(), (CreditSummary{.totalOutstandingBalance = 1650,
                                                   .customersWithBalance = 3,
                                                   .customersWithDue = 2}));

    const auto sanjay = settled(repository->getAccountDetails(QStringLiteral("8")));
    ASSERT_TRUE(sanjay.isRight());
    EXPECT_DOUBLE_EQ(sanjay.rightValue().outstandingAmount, 300); // an advance
}

TEST_F(CreditRepositoryTest, EntriesMoveTheBalanceAndComeBackNewestFirst)
{
    const QString anjali = QStringLiteral("5");
    // The opening balance is itself an entry, so the ledger starts with one row and not with none.
    const PaginatedCreditTransactions opened = ledgerOf(anjali);
    ASSERT_EQ(opened.data.size(), 1);
    EXPECT_EQ(opened.data.first().title, QStringLiteral("Opening balance"));
    EXPECT_EQ(opened.balance, -1200.0);

    // A charge lowers the balance and a payment raises it: -1200 - 500 = -1700, then -1700 +
    // 1000.5 = -699.5.
    ASSERT_TRUE(
        settled(repository->addTransaction(anjali, {.type = CreditTransactionType::charge,
                                                    .amount = 500,
                                                    .idempotencyKey = QStringLiteral("entry-1")}))
            .rightValue());
    ASSERT_TRUE(
        settled(repository->addTransaction(anjali, {.type = CreditTransactionType::payment,
                                                    .amount = 1000.5,
                                                    .note = QStringLiteral("UPI"),
                                                    .idempotencyKey = QStringLiteral("entry-2")}))
            .rightValue());
    EXPECT_DOUBLE_EQ(storedBalance(anjali), -699.5);

    const PaginatedCreditTransactions ledger = ledgerOf(anjali);
    EXPECT_EQ(ledger.total, 3);
    EXPECT_EQ(ledger.balance, -699.5);
    ASSERT_EQ(ledger.data.size(), 3);
    // The newest entry comes first, and the balance after it is the ledger's own balance.
    const CreditTransaction &payment = ledger.data.at(0);
    EXPECT_EQ(payment.type, CreditTransactionType::payment);
    EXPECT_EQ(payment.title, QStringLiteral("UPI"));
    EXPECT_DOUBLE_EQ(payment.amount, 1000.5);
    EXPECT_DOUBLE_EQ(payment.currentDue, -699.5);
    EXPECT_EQ(payment.accountId, anjali);
    EXPECT_TRUE(payment.date.has_value());
    // This entry was sent without a note, so its title is the default description. Its currentDue
    // is the balance just after it, -1700, and not the balance now.
    const CreditTransaction &charge = ledger.data.at(1);
    EXPECT_EQ(charge.type, CreditTransactionType::charge);
    EXPECT_EQ(charge.title, QStringLiteral("Goods supplied on credit"));
    EXPECT_DOUBLE_EQ(charge.currentDue, -1700);

    // Entries are read from ".../transactions" and posted to ".../transaction". Page 1 is the
    // default of ledgerOf; the limit of 50 is added below it.
    const DevRequest request =
        env->requestsTo(QStringLiteral("/customers/5/credit-account/transactions")).last();
    EXPECT_EQ(request.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(request.queryValue(QStringLiteral("limit")), QStringLiteral("50"));
}

TEST_F(CreditRepositoryTest, AnEntryIsRecordedOncePerKeyWhateverTheRetries)
{
    const QString anjali = QStringLiteral("5");
    // The key is part of the entry, so sending the same object again repeats the key as well.
    const NewCreditEntry entry{.type = CreditTransactionType::payment,
                               .amount = 200,
                               .idempotencyKey = QStringLiteral("entry-7")};
    // A retry, or a second tap, sends the same entry with the same key again.
    ASSERT_TRUE(settled(repository->addTransaction(anjali, entry)).isRight());
    // Repeats succeed like the first save and are not reported as errors; the caller can't tell
    // that nothing new was booked.
    ASSERT_TRUE(settled(repository->addTransaction(anjali, entry)).isRight());
    ASSERT_TRUE(settled(repository->addTransaction(anjali, entry)).isRight());

    EXPECT_EQ(ledgerOf(anjali).total, 2); // the opening balance and one payment
    // One payment of 200 on a debt of 1200 leaves -1000; had each of the three sends been booked
    // it would be -600.
    EXPECT_DOUBLE_EQ(storedBalance(anjali), -1000);
    for (const DevRequest &post :
         env->requestsTo(QStringLiteral("/customers/5/credit-account/transaction")))
        EXPECT_EQ(post.header("Idempotency-Key"), QByteArray("entry-7"));

    // Another key is another entry.
    ASSERT_TRUE(
        settled(repository->addTransaction(anjali, {.type = CreditTransactionType::payment,
                                                    .amount = 200,
                                                    .idempotencyKey = QStringLiteral("entry-8")}))
            .isRight());
    // The same customer, type and amount under a new key is booked again: -1000 + 200 = -800.
    EXPECT_DOUBLE_EQ(storedBalance(anjali), -800);
}

TEST_F(CreditRepositoryTest, ACreditSaleIsAChargeOnTheCustomersLedger)
{
    const QString vikram = QStringLiteral("2");
    const QJsonObject product = *store().get(QStringLiteral("products"), QStringLiteral("3"));
    const double price = product.value(u"basePrice").toDouble();
    // The sale is placed straight in the service's store, as the sale screen's order would be, and
    // not through the credit repository. Nothing is received for it, so the whole total goes on
    // the customer's ledger.
    const DevResponse booked = OrderLedger::place(
        store(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("sale-1"),
        QJsonObject{
            {QStringLiteral("product"), QJsonArray{QJsonObject{{QStringLiteral("id"), 3},
                                                               {QStringLiteral("amount"), price},
                                                               {QStringLiteral("quantity"), 2}}}},
            {QStringLiteral("customerId"), 2},
            {QStringLiteral("paymentType"), QStringLiteral("credit")},
            {QStringLiteral("recievedAmount"), 0}});
    ASSERT_EQ(booked.status, 201);
    const QJsonObject order = booked.body.value(u"data").toObject();
    // The expected charge is the total the order itself states, not twice the price worked out
    // here.
    const double total = order.value(u"grandTotal").toDouble();

    const PaginatedCreditTransactions ledger = ledgerOf(vikram);
    // This customer starts without an opening entry, so the sale is the only row and the balance
    // below is exactly the total with its sign turned.
    ASSERT_EQ(ledger.data.size(), 1);
    EXPECT_EQ(ledger.data.first().type, CreditTransactionType::charge);
    EXPECT_DOUBLE_EQ(ledger.data.first().amount, total);
    EXPECT_EQ(ledger.data.first().title,
              QStringLiteral("Sale %1").arg(order.value(u"invoiceNumber").toString()));
    EXPECT_EQ(ledger.data.first().note, QStringLiteral("ORDER"));
    EXPECT_EQ(ledger.balance, -total);
    // The account's details and its ledger are separate requests, and both have to show the
    // charge.
    EXPECT_DOUBLE_EQ(settled(repository->getAccountDetails(vikram)).rightValue().outstandingAmount,
                     -total);

    // The same sale sent again books nothing more.
    OrderLedger::place(store(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("sale-1"),
                       QJsonObject{});
    // The second call used the first sale's key with an empty body, and the ledger still holds one
    // entry.
    EXPECT_EQ(ledgerOf(vikram).total, 1);
}

TEST_F(CreditRepositoryTest, TheLargeShopsBusyLedgerPagesThroughItsEntries)
{
    // The large shop has to be seeded before the sign-in below makes it the current one. The
    // repository was built in SetUp but shares the environment's session, so its requests follow
    // that change.
    ASSERT_TRUE(LargeShopSeed::ensure(store()));
    env->signIn(QStringLiteral("1"), QString::number(LargeShopSeed::shopId),
                {QStringLiteral("1"), QStringLiteral("2"), QString::number(LargeShopSeed::shopId)});
    const QString busy = QString::number(LargeShopCustomers::busyCustomerId);

    const PaginatedCreditTransactions first = ledgerOf(busy);
    EXPECT_EQ(first.total, LargeShopCustomers::busyLedgerEntries);
    EXPECT_EQ(first.data.size(), CreditRemoteDataSource::ledgerPageLimit);
    EXPECT_TRUE(first.hasMore());
    EXPECT_EQ(first.balance, storedBalance(busy));
    // With the newest entry first, the balance after it has to match the balance stored for the
    // customer.
    EXPECT_EQ(first.data.first().currentDue, storedBalance(busy)); // the newest entry
    // Whole-number division gives the last page only if the entries fill their pages exactly: 100
    // entries at 50 a page end on page 2, but 120 would need a third. The checks on this page and
    // the one after it depend on that.
    const int lastPage =
        LargeShopCustomers::busyLedgerEntries / CreditRemoteDataSource::ledgerPageLimit;
    const PaginatedCreditTransactions last = ledgerOf(busy, lastPage);
    EXPECT_FALSE(last.hasMore());
    // The last row of the last page is the oldest entry, so its time has to be before that of the
    // first row. Both must have a readable time, as they are dereferenced.
    EXPECT_LT(*last.data.last().date, *first.data.first().date);
    // A page past the end is a successful answer without rows, not a failure.
    EXPECT_TRUE(ledgerOf(busy, lastPage + 1).data.isEmpty());

    const auto accounts = settled(repository->getAccounts(std::nullopt, QString()));
    ASSERT_TRUE(accounts.isRight());
    EXPECT_EQ(accounts.rightValue().total, LargeShopCustomers::customerCount);
    const auto figures = settled(repository->getCreditSummary());
    ASSERT_TRUE(figures.isRight());
    // At least a third of the customers owe money; more have a balance than owe, so some of them
    // are in credit.
    EXPECT_GE(figures.rightValue().customersWithDue, LargeShopCustomers::customerCount / 3);
    EXPECT_GT(figures.rightValue().customersWithBalance, figures.rightValue().customersWithDue);
    // A search in Devanagari has to survive the encoding of the query and match names stored in
    // that script.
    const auto hindi = settled(repository->getAccounts(std::nullopt, QStringLiteral("शर्मा")));
    ASSERT_TRUE(hindi.isRight());
    EXPECT_GT(hindi.rightValue().total, 0);
    EXPECT_TRUE(hindi.rightValue().data.first().name.contains(QStringLiteral("शर्मा")));
}

TEST_F(CreditRepositoryTest, FailuresAreFailuresNeverDemoAccounts)
{
    // Covers a refused sign-in as well as a server error. The list and the figures have paths of
    // their own, so each gets the fault, and both faults are cleared before the next status is
    // tried.
    for (const int status : {401, 500}) {
        server().injectFault(QStringLiteral("/customers"), Fault{.status = status, .times = -1});
        server().injectFault(QStringLiteral("/customers/credit-account/dashboard"),
                             Fault{.status = status, .times = -1});
        EXPECT_TRUE(settled(repository->getAccounts(std::nullopt, QString())).isLeft()) << status;
        EXPECT_TRUE(settled(repository->getCreditSummary()).isLeft()) << status;
        server().clearFaults();
    }
    server().injectFault(QStringLiteral("/customers/5/credit-account/transaction"),
                         Fault{.status = 500});
    const auto unsaved = settled(repository->addTransaction(
        QStringLiteral("5"), {.amount = 10, .idempotencyKey = QStringLiteral("entry-9")}));
    ASSERT_TRUE(unsaved.isLeft());
    // The balance is still the opening one, so the failed save booked nothing.
    EXPECT_DOUBLE_EQ(storedBalance(QStringLiteral("5")), -1200);

    // A ledger whose answer does not say the balance leaves it unknown.
    server().injectFault(QStringLiteral("/customers/5/credit-account/transactions"),
                         Fault{.malformedBody = R"({"success":true,"data":[]})"});
    EXPECT_EQ(ledgerOf(QStringLiteral("5")).balance, std::nullopt);

    // Comes last because no request in this test can be answered after it.
    env->stopServer();
    const auto offline = settled(repository->getAccounts(std::nullopt, QString()));
    ASSERT_TRUE(offline.isLeft());
    EXPECT_EQ(offline.leftValue().message, AppLocalizations::tr(QStringLiteral("error_network")));
}

TEST_F(CreditRepositoryTest, AnIdThatIsNoNumberAndAMissingShopSendNothing)
{
    // The service's log counts the requests that reach it. The same count at the end shows that
    // each refusal below was made before anything was sent.
    const qsizetype before = server().requestLog().size();
    // The three calls refuse such an id with the same message, the empty id included.
    for (const QString &id : {QStringLiteral("cr-3"), QStringLiteral("abc"), QString()}) {
        const auto ledger = settled(repository->getTransactions(id));
        const auto saved = settled(repository->addTransaction(id, {.amount = 10}));
        const auto account = settled(repository->getAccountDetails(id));
        for (const Failure &failure : {ledger.leftValue(), saved.leftValue(), account.leftValue()})
            EXPECT_EQ(failure.message,
                      AppLocalizations::tr(QStringLiteral("credit_account_not_found")));
    }
    // Signs in again with an empty current shop, though the user still has shop 1 in the list.
    env->signIn(QStringLiteral("1"), QString(), {QStringLiteral("1")});
    EXPECT_EQ(settled(repository->getCreditSummary()).leftValue().message,
              AppLocalizations::tr(QStringLiteral("error_no_shop")));
    // The id 5 is a good one, so it is the missing shop that stops this entry.
    EXPECT_EQ(settled(repository->addTransaction(QStringLiteral("5"), {.amount = 10}))
                  .leftValue()
                  .message,
              AppLocalizations::tr(QStringLiteral("error_no_shop")));
    EXPECT_EQ(server().requestLog().size(), before);
}
