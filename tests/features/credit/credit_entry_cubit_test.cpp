// The ledger's entry sheet and ledger against the in-process stand-in service: the amounts it
// takes, one entry per entry however often it is sent, and a balance the ledger does not state
// shown as unknown.
#include "core/localization/app_localizations.h"
#include "core/localization/language_test_support.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "envelope.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/repositories/credit_repository_impl.h"
#include "features/credit/presentation/cubits/credit_detail_page_model.h"
#include "features/credit/presentation/cubits/credit_entry_cubit.h"
#include "features/credit/presentation/cubits/credit_ledger_cubit.h"
#include "platform/state/form_model.h"
#include "platform/testing/test_wait.h"

#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString sunita = QStringLiteral("3"); // owes 450

class CreditEntryCubitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
        repository = std::make_shared<CreditRepositoryImpl>(
            std::make_shared<CreditRemoteDataSource>(env->api()), env->session());
        entry = std::make_unique<CreditEntryCubit>(repository);
        entry->start(sunita);
    }

    ActionStatus::Value save(const QString &amount, bool payment = true)
    {
        entry->setPayment(payment);
        entry->fields()->field(QStringLiteral("amount"))->edit(amount);
        QCoro::waitFor(entry->saveAsync());
        return entry->status();
    }

    QList<QByteArray> keysSent()
    {
        QList<QByteArray> keys;
        for (const DevRequest &request : env->server().server().requestLog()) {
            if (request.method == HttpMethod::Post &&
                request.path.endsWith(QStringLiteral("/credit-account/transaction")))
                keys.append(request.header("Idempotency-Key"));
        }
        return keys;
    }

    double balance()
    {
        return CreditLedger::balanceOf(
            *CustomerBook::find(env->server().store(), QStringLiteral("1"), sunita));
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<CreditRepository> repository;
    std::unique_ptr<CreditEntryCubit> entry;
};

} // namespace

TEST_F(CreditEntryCubitTest, TakesRupeesAboveZeroWithAtMostTwoDecimals)
{
    for (const char *typed : {"12.5", "12.50", "500", " 7 "})
        EXPECT_TRUE(CreditEntryCubit::amountOf(QString::fromLatin1(typed))) << typed;
    for (const char *typed : {"0", "0.00", ".", "", "12.505", "12a", "-5", "1e3"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(CreditEntryCubit::amountOf(QString::fromLatin1(typed)));
        EXPECT_EQ(save(QString::fromLatin1(typed)), ActionStatus::Initial);
        EXPECT_EQ(entry->fields()->firstError(), QStringLiteral("amount"));
    }
    EXPECT_TRUE(keysSent().isEmpty());
}

TEST_F(CreditEntryCubitTest, OneEntryIsRecordedOnceHoweverOftenItIsSent)
{
    const double before = balance();
    // No verdict the first time: the same entry goes again with the same key.
    env->server().server().injectFault(QStringLiteral("/customers/") + sunita +
                                           QStringLiteral("/credit-account/transaction"),
                                       {.status = 503, .times = 1});
    EXPECT_EQ(save(QStringLiteral("200")), ActionStatus::Failure);
    // A double tap: the second save is ignored while the first runs.
    auto first = entry->saveAsync();
    auto second = entry->saveAsync();
    QCoro::waitFor(std::move(second));
    QCoro::waitFor(std::move(first));
    ASSERT_EQ(entry->status(), ActionStatus::Success);
    EXPECT_DOUBLE_EQ(balance(), before + 200);
    QList<QByteArray> keys = keysSent();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.at(0), keys.at(1));

    // The next entry, even of the same amount, is another entry. An entry changed after a save
    // without a verdict keeps that save's key: the service never booked the first, so it books
    // the changed one.
    entry->start(sunita);
    EXPECT_EQ(save(QStringLiteral("200")), ActionStatus::Success);
    EXPECT_DOUBLE_EQ(balance(), before + 400);
    env->server().server().injectFault(QStringLiteral("/customers/") + sunita +
                                           QStringLiteral("/credit-account/transaction"),
                                       {.status = 503, .times = 1});
    entry->start(sunita);
    EXPECT_EQ(save(QStringLiteral("50"), false), ActionStatus::Failure);
    EXPECT_EQ(save(QStringLiteral("60"), false), ActionStatus::Success);
    EXPECT_DOUBLE_EQ(balance(), before + 400 - 60);
    keys = keysSent();
    ASSERT_EQ(keys.size(), 5);
    EXPECT_NE(keys.at(2), keys.at(1));
    EXPECT_NE(keys.at(3), keys.at(2));
    EXPECT_EQ(keys.at(4), keys.at(3));
}

// An entry the stand-in booked whose answer a gateway replaced got no verdict: the sheet says it
// may have been saved and the ledger is read again; sent again as it was it is booked once, and
// changed it is refused under its key, after which the next save is a new entry.
TEST_F(CreditEntryCubitTest, AnEntryBookedBehindAGatewaysFailureIsRecordedOnce)
{
    CreditDetailPageModel page(repository);
    page.start(sunita, QStringLiteral("Sunita Pawar"), QString());
    const QString ledger =
        QStringLiteral("/customers/") + sunita + QStringLiteral("/credit-account/transactions");
    ASSERT_TRUE(TestWait::until([&] { return env->requestsTo(ledger).size() == 1; }));
    CreditEntryCubit &sheet = *page.entry();
    sheet.start(sunita);
    const double before = balance();
    env->server().server().injectFault(QStringLiteral("/customers/") + sunita +
                                           QStringLiteral("/credit-account/transaction"),
                                       {.status = 504, .holdAnswer = true});
    sheet.fields()->field(QStringLiteral("amount"))->edit(QStringLiteral("50"));
    QCoro::waitFor(sheet.saveAsync());
    EXPECT_EQ(sheet.status(), ActionStatus::Failure);
    EXPECT_EQ(sheet.errorMessage(),
              AppLocalizations::tr(QStringLiteral("credit_entry_may_be_saved")));
    EXPECT_DOUBLE_EQ(balance(), before + 50);
    EXPECT_TRUE(TestWait::until([&] { return env->requestsTo(ledger).size() == 2; }))
        << "the ledger is read again";

    // Sent again as it was, it keeps its key: recorded once.
    QCoro::waitFor(sheet.saveAsync());
    EXPECT_EQ(sheet.status(), ActionStatus::Success);
    EXPECT_DOUBLE_EQ(balance(), before + 50);
    const QList<QByteArray> keys = keysSent();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.at(1), keys.at(0));

    // Changed after a save that got no verdict, an entry is refused under its key: the first
    // went through, the sheet says so in the language shown, and the ledger is read again. That
    // entry is settled then: the next save is an entry of its own, under a key of its own.
    language_test_support::inEachLanguage([&](const QString &code) {
        const double start = balance();
        const qsizetype keysBefore = keysSent().size();
        env->server().server().injectFault(QStringLiteral("/customers/") + sunita +
                                               QStringLiteral("/credit-account/transaction"),
                                           {.status = 504, .holdAnswer = true});
        sheet.fields()->field(QStringLiteral("amount"))->edit(QStringLiteral("50"));
        QCoro::waitFor(sheet.saveAsync());
        ASSERT_EQ(sheet.status(), ActionStatus::Failure);

        sheet.fields()->field(QStringLiteral("amount"))->edit(QStringLiteral("60"));
        const qsizetype reads = env->requestsTo(ledger).size();
        QCoro::waitFor(sheet.saveAsync());
        EXPECT_EQ(sheet.status(), ActionStatus::Failure);
        EXPECT_EQ(sheet.errorMessage(),
                  AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done"), code));
        EXPECT_TRUE(TestWait::until([&] { return env->requestsTo(ledger).size() == reads + 1; }))
            << "the ledger is read again";
        EXPECT_DOUBLE_EQ(balance(), start + 50);

        QCoro::waitFor(sheet.saveAsync());
        EXPECT_EQ(sheet.status(), ActionStatus::Success);
        EXPECT_DOUBLE_EQ(balance(), start + 110);
        const QList<QByteArray> sent = keysSent().mid(keysBefore);
        ASSERT_EQ(sent.size(), 3);
        EXPECT_EQ(sent.at(1), sent.at(0)) << "the changed entry went under the first's key";
        EXPECT_NE(sent.at(2), sent.at(0)) << "the next save is an entry of its own";
    });
}

TEST_F(CreditEntryCubitTest, ABalanceTheLedgerDoesNotStateIsUnknownNotCleared)
{
    CreditDetailPageModel page(repository);
    page.start(sunita, QStringLiteral("Sunita Pawar"), QString());
    ASSERT_TRUE(TestWait::until([&] { return page.balanceRole() != QStringLiteral("unknown"); }));
    EXPECT_EQ(page.balanceRole(), QStringLiteral("due"));
    EXPECT_EQ(page.balanceText(), QStringLiteral("₹450"));

    // The same ledger without "meta.balance".
    env->server().server().addRoute(
        HttpMethod::Get, QStringLiteral("/customers/<id>/credit-account/transactions"),
        [](const DevRequest &) {
            DevResponse answer = Envelope::ok(QJsonArray());
            answer.body.insert(QStringLiteral("meta"), QJsonObject{{QStringLiteral("total"), 0},
                                                                   {QStringLiteral("page"), 1}});
            return answer;
        });
    CreditDetailPageModel unstated(repository);
    unstated.start(sunita, QStringLiteral("Sunita Pawar"), QString());
    // The account and its empty ledger have both arrived.
    ASSERT_TRUE(TestWait::until(
        [&] { return unstated.hasAccount() && unstated.ledger()->body() == ListBody::Empty; }));
    EXPECT_EQ(unstated.balanceRole(), QStringLiteral("unknown"));
    EXPECT_EQ(unstated.balanceText(), QStringLiteral("unknown"));
}
