// The customers repository against the in-process stand-in service: what each call sends, what
// the stand-in keeps, and how refusals, failures and a missing shop come back.
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "customers/credit_ledger.h"
#include "features/customers/data/datasources/customers_remote_data_source.h"
#include "features/customers/data/repositories/customers_repository_impl.h"
#include "platform/testing/settled_task.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Reduces a page to its customer names in the order received, so that one comparison checks both
// who was returned and how they were sorted.
QStringList namesOf(const PaginatedCustomers &page)
{
    QStringList names;
    for (const Customer &customer : page.data)
        names.append(customer.name);
    return names;
}

class CustomersRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        // The second argument is the chosen shop; the last test signs in again with other values
        // there to take the shop away.
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        repository = std::make_shared<CustomersRepositoryImpl>(
            std::make_shared<CustomersRemoteDataSource>(env->api()), env->session());
    }

    DemoStore &store() { return env->server().store(); }
    DevServer &server() { return env->server().server(); }

    // Runs getCustomers to its end and unwraps the answer. A failure is recorded with EXPECT,
    // because ASSERT cannot be used in a function that returns a value. The empty page returned
    // then keeps rightValue() from being read on a failed answer, and the calling test goes on.
    PaginatedCustomers page(CustomerFilters filters, const QString &search = {},
                            std::optional<QString> cursor = std::nullopt)
    {
        const auto answer = settled(repository->getCustomers(cursor, filters, search));
        EXPECT_TRUE(answer.isRight()) << answer.leftValue().message.toStdString();
        return answer.isRight() ? answer.rightValue() : PaginatedCustomers();
    }

    // Picks one customer's entries out of the whole ledger collection. The accountId goes through
    // idText first, because the repository hands out customer ids as text and the two are compared
    // as strings.
    QJsonArray ledgerOf(const QString &customerId)
    {
        QJsonArray entries;
        for (const QJsonValue &entry : store().list(CreditLedger::collection)) {
            if (DemoStore::idText(entry.toObject().value(u"accountId")) == customerId)
                entries.append(entry);
        }
        return entries;
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<CustomersRepositoryImpl> repository;
};

} // namespace

// Each page() call adds one request, so last() is the request of the call just made. The default
// filters ask for all balances sorted by name.
TEST_F(CustomersRepositoryTest, TheListFiltersSortsSearchesAndPagesTheShopsCustomers)
{
    const PaginatedCustomers all = page({});
    EXPECT_EQ(all.total, 8); // shop 1's
    EXPECT_EQ(all.data.size(), 8);
    EXPECT_FALSE(all.hasMore);
    EXPECT_EQ(all.data.first().name, QStringLiteral("Anjali Gupta"));
    const DevRequest first = env->requestsTo(QStringLiteral("/customers")).last();
    // An unfiltered list still sends filter, with an empty value. Presence is checked on its own
    // because an empty value alone does not tell a sent item from one left out.
    EXPECT_TRUE(first.hasQueryItem(QStringLiteral("filter")));
    EXPECT_EQ(first.queryValue(QStringLiteral("filter")), QString());
    EXPECT_EQ(first.queryValue(QStringLiteral("sortBy")), QStringLiteral("name_asc"));
    EXPECT_EQ(first.queryValue(QStringLiteral("limit")), QStringLiteral("8"));
    EXPECT_EQ(first.queryValue(QStringLiteral("shopId")), QStringLiteral("1"));
    // Unlike filter, the page and the search text are left out altogether when there is no cursor
    // and nothing to search for.
    EXPECT_FALSE(first.hasQueryItem(QStringLiteral("page")));
    EXPECT_FALSE(first.hasQueryItem(QStringLiteral("search")));

    // Only the balance filter is set here; sortBy keeps its default, which is why the expected
    // names below are in alphabetical order.
    const auto filtered = [this](CustomerBalanceFilter filter) {
        return namesOf(page(CustomerFilters{.balanceFilter = filter}));
    };
    EXPECT_EQ(filtered(CustomerBalanceFilter::withDue),
              (QStringList{QStringLiteral("Anjali Gupta"), QStringLiteral("Sunita Pawar")}));
    // A balance of either sign counts: -1200, -450 and 300 make three customers. The five cleared
    // ones complete the shop's eight.
    EXPECT_EQ(filtered(CustomerBalanceFilter::withBalance).size(), 3);
    EXPECT_EQ(filtered(CustomerBalanceFilter::cleared).size(), 5);

    // The largest debt comes first under balanceDesc: -1200, then -450, then the 300 in the
    // customer's favour. Read as signed outstandingAmount values the list therefore rises.
    const PaginatedCustomers byBalance =
        page(CustomerFilters{.balanceFilter = CustomerBalanceFilter::withBalance,
                             .sortBy = CustomerSortBy::balanceDesc});
    EXPECT_EQ(namesOf(byBalance),
              (QStringList{QStringLiteral("Anjali Gupta"), QStringLiteral("Sunita Pawar"),
                           QStringLiteral("Sanjay Mehta")}));
    // A negative outstandingAmount is money the customer owes, and dueAmount() gives the same sum
    // as a positive figure.
    EXPECT_DOUBLE_EQ(byBalance.data.first().outstandingAmount, -1200);
    EXPECT_DOUBLE_EQ(byBalance.data.first().dueAmount(), 1200);
    EXPECT_DOUBLE_EQ(byBalance.data.last().outstandingAmount, 300);

    // The spaces are trimmed before the request is sent, and the lower-case text still finds
    // Sunita Pawar, so the match ignores case.
    const PaginatedCustomers searched = page({}, QStringLiteral("  sunita "));
    EXPECT_EQ(namesOf(searched), QStringList{QStringLiteral("Sunita Pawar")});
    EXPECT_EQ(
        env->requestsTo(QStringLiteral("/customers")).last().queryValue(QStringLiteral("search")),
        QStringLiteral("sunita"));
    // No name here contains digits, so this hit shows that the search looks at more than the name.
    EXPECT_EQ(namesOf(page({}, QStringLiteral("456701"))),
              QStringList{QStringLiteral("Vikram Joshi")});

    // A cursor that is no number asks for page 1.
    page({}, QString(), QStringLiteral("next"));
    EXPECT_EQ(
        env->requestsTo(QStringLiteral("/customers")).last().queryValue(QStringLiteral("page")),
        QStringLiteral("1"));
}

TEST_F(CustomersRepositoryTest, FiguresAndOneCustomerComeFromTheService)
{
    const auto figures = settled(repository->getCustomerSummary());
    ASSERT_TRUE(figures.isRight());
    // The amount counts debts only: 1200 + 450 = 1650. The customer with 300 in his favour is
    // among the three with a balance but adds nothing to the sum.
    EXPECT_EQ(figures.rightValue(), (CustomerSummary{8, 3, 1650}));

    const auto sunita = settled(repository->getCustomerDetails(QStringLiteral("3")));
    ASSERT_TRUE(sunita.isRight());
    EXPECT_EQ(sunita.rightValue().name, QStringLiteral("Sunita Pawar"));
    EXPECT_DOUBLE_EQ(sunita.rightValue().outstandingAmount, -450);
    // Parentheses matter here: they build six zeros, while braces would build a list of the two
    // values 6 and 0.
    EXPECT_EQ(sunita.rightValue().monthlySpendTrend, QList<double>(6, 0));

    // Another shop's customer is not found; an empty id is not requested.
    const auto other = settled(repository->getCustomerDetails(QStringLiteral("9")));
    ASSERT_TRUE(other.isLeft());
    EXPECT_EQ(other.leftValue().message, QStringLiteral("Customer not found"));
    // The log length is taken right before the call, so an unchanged length shows that the failure
    // was made on the client's side.
    const qsizetype before = server().requestLog().size();
    EXPECT_TRUE(settled(repository->getCustomerDetails(QString())).isLeft());
    EXPECT_EQ(server().requestLog().size(), before);
}

// The sign of the opening balance picks the type of the ledger entry, and the entry's amount has
// no sign. An opening of -500 gives one CREDIT of 500, and an opening of 200 gives one DEBIT of
// 200, while the customer keeps the signed figure.
TEST_F(CustomersRepositoryTest, AnOpeningBalanceKeepsItsSignAndOpensTheLedger)
{
    struct Case
    {
        double opening;
        const char *entryType;
        const char *phone; // one customer a phone number
    };
    for (const Case &c : {Case{-500, "CREDIT", "9812345677"}, Case{200, "DEBIT", "9812345678"}}) {
        // The key contains the opening balance, so the two cases send different keys, form--500
        // and form-200. With one shared key the second create would count as a repeat of the
        // first.
        const auto added =
            settled(repository->addCustomer(Customer{.name = QStringLiteral("  Farah Khan "),
                                                     .phone = QString::fromLatin1(c.phone),
                                                     .totalBalance = c.opening,
                                                     .state = QStringLiteral("21"),
                                                     .city = QStringLiteral("Pune")},
                                            QStringLiteral("form-%1").arg(c.opening)));
        ASSERT_TRUE(added.isRight()) << added.leftValue().message.toStdString();
        const Customer customer = added.rightValue();
        EXPECT_EQ(customer.name, QStringLiteral("Farah Khan"));
        EXPECT_DOUBLE_EQ(customer.totalBalance, c.opening);
        EXPECT_DOUBLE_EQ(customer.outstandingAmount, c.opening);
        EXPECT_EQ(customer.state, QStringLiteral("21"));
        const QJsonArray ledger = ledgerOf(customer.id);
        // A fatal check, because first() below needs an entry to read.
        ASSERT_EQ(ledger.size(), 1);
        EXPECT_EQ(ledger.first().toObject().value(u"type").toString(),
                  QString::fromUtf8(c.entryType));
        EXPECT_DOUBLE_EQ(ledger.first().toObject().value(u"amount").toDouble(),
                         std::abs(c.opening));
    }
    // The last request is that of the second case. The comparison is byte for byte: the name is
    // already trimmed, the state text 21 goes out as the number stateId, and the city is not part
    // of the body.
    EXPECT_EQ(
        env->requestsTo(QStringLiteral("/customers")).last().body,
        QByteArray(
            R"({"name":"Farah Khan","phone":"9812345678","openingBalance":200,"stateId":21})"));
}

// Sends the same customer twice under one key, as a form would when it retries after a lost
// answer. The second call succeeds too, but with the id of the customer made by the first.
TEST_F(CustomersRepositoryTest, ARepeatedCreateWithItsKeyMakesOneCustomer)
{
    const qsizetype before = store().list(QStringLiteral("customers")).size();
    const Customer sent{.phone = QStringLiteral("9812345678")};
    const auto first = settled(repository->addCustomer(sent, QStringLiteral("form-1")));
    const auto again = settled(repository->addCustomer(sent, QStringLiteral("form-1")));
    ASSERT_TRUE(first.isRight());
    ASSERT_TRUE(again.isRight());
    EXPECT_EQ(first.rightValue().id, again.rightValue().id);
    // Counted in the store itself, since two equal ids in the answers would not rule out a second
    // stored record.
    EXPECT_EQ(store().list(QStringLiteral("customers")).size(), before + 1);
    // The key travels as a request header and is not a field of the customer.
    EXPECT_EQ(env->requestsTo(QStringLiteral("/customers")).last().header("Idempotency-Key"),
              QByteArray("form-1"));
    // No name: none is sent, and the stored one is empty.
    EXPECT_EQ(first.rightValue().name, QString());
}

// An edit sends emptied optional fields as explicit nulls so that the service clears them, and
// leaves the opening balance out so that it cannot be changed this way. The answer, the stored
// record and the request body are each checked for this.
TEST_F(CustomersRepositoryTest, AnEditClearsOptionalFieldsAndLeavesTheBalance)
{
    Customer anjali = settled(repository->getCustomerDetails(QStringLiteral("5"))).rightValue();
    ASSERT_TRUE(anjali.email.has_value());
    anjali.email.reset();
    anjali.notes = QStringLiteral("Pays on Sundays");
    anjali.state = std::nullopt;
    anjali.totalBalance = 99999; // not sent by an edit
    const auto saved = settled(repository->updateCustomer(anjali));
    ASSERT_TRUE(saved.isRight()) << saved.leftValue().message.toStdString();
    EXPECT_FALSE(saved.rightValue().email.has_value());
    EXPECT_EQ(saved.rightValue().notes, QStringLiteral("Pays on Sundays"));
    // Still the balance from before the edit; the 99999 set on the local copy has no effect.
    EXPECT_DOUBLE_EQ(saved.rightValue().outstandingAmount, -1200);

    const QJsonObject stored = *store().get(QStringLiteral("customers"), QStringLiteral("5"));
    // The value of a missing key is undefined, for which isNull() is false. These checks therefore
    // pass only if the field is there and holds null.
    EXPECT_TRUE(stored.value(u"email").isNull());
    EXPECT_TRUE(stored.value(u"state").isNull());
    EXPECT_DOUBLE_EQ(stored.value(u"openingBalance").toDouble(), -1200);
    const QJsonObject body =
        QJsonDocument::fromJson(env->requestsTo(QStringLiteral("/customers/5")).last().body)
            .object();
    EXPECT_FALSE(body.contains(QStringLiteral("openingBalance")));
    // As with the stored record, this proves that email was sent as null and not merely omitted.
    EXPECT_TRUE(body.value(u"email").isNull());
}

// An answer that arrives normally can still say in its body that the call failed. The message is
// taken from message or error, and the repository's own text stands in when the body has neither.
// Each injected fault answers one request, after which the service replies for itself again; the
// later delete of customer 3 depends on that.
TEST_F(CustomersRepositoryTest, AnAnswerThatSaysItFailedIsAFailureWithItsMessage)
{
    // Read before the fault is set, because this request goes to the same path and would use the
    // fault up.
    const Customer sunita =
        settled(repository->getCustomerDetails(QStringLiteral("3"))).rightValue();
    server().injectFault(
        QStringLiteral("/customers/3"),
        Fault{.malformedBody = R"({"success":false,"message":"Customer is locked"})"});
    const auto saved = settled(repository->updateCustomer(sunita));
    ASSERT_TRUE(saved.isLeft());
    EXPECT_EQ(saved.leftValue().message, QStringLiteral("Customer is locked"));

    // A false status with no text at all: the failure gets the repository's own wording for a
    // failed delete.
    server().injectFault(QStringLiteral("/customers/3"),
                         Fault{.malformedBody = R"({"status":false})"});
    const auto deleted = settled(repository->deleteCustomer(QStringLiteral("3")));
    ASSERT_TRUE(deleted.isLeft());
    EXPECT_EQ(deleted.leftValue().message, QStringLiteral("Failed to delete customer"));

    // Here the reason stands under error instead of message and is shown just the same.
    server().injectFault(QStringLiteral("/customers"),
                         Fault{.malformedBody = R"({"success":false,"error":"Phone taken"})"});
    const auto added =
        settled(repository->addCustomer({.phone = QStringLiteral("9812345678")}, QString()));
    ASSERT_TRUE(added.isLeft());
    EXPECT_EQ(added.leftValue().message, QStringLiteral("Phone taken"));

    // The fault on this path is already spent, so this refusal is about the five-digit phone
    // number. Its message puts the name of the field before the reason.
    const auto refused =
        settled(repository->addCustomer({.phone = QStringLiteral("12345")}, QString()));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.leftValue().message,
              QStringLiteral("Phone number: Phone must have 10 digits"));

    // Sunita Pawar owes the shop: the service refuses and says why.
    const auto owing = settled(repository->deleteCustomer(QStringLiteral("3")));
    ASSERT_TRUE(owing.isLeft());
    EXPECT_TRUE(owing.leftValue().message.contains(QStringLiteral("owes")));
    EXPECT_TRUE(store().get(QStringLiteral("customers"), QStringLiteral("3")).has_value());

    // The counterpart of the refused delete above: customer 4 can go, and the record really leaves
    // the store.
    ASSERT_TRUE(settled(repository->deleteCustomer(QStringLiteral("4"))).isRight());
    EXPECT_FALSE(store().get(QStringLiteral("customers"), QStringLiteral("4")).has_value());
}

// Covers three kinds of failure: an error status, a body that cannot be read and a service that
// cannot be reached. Each must come back as a left value, since an empty list or zero figures
// would look like a shop without customers.
TEST_F(CustomersRepositoryTest, FailuresAreShownAsFailuresNeverAsEmptyAnswers)
{
    server().injectFault(QStringLiteral("/customers"), Fault{.status = 500});
    const auto failed = settled(repository->getCustomers(std::nullopt, {}, QString()));
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.leftValue().message, QStringLiteral("Simulated failure (500)"));

    // The total is text where a number is expected. The summary is refused as a whole with the
    // general server message, not read as zero customers.
    server().injectFault(QStringLiteral("/customers/stats"),
                         Fault{.malformedBody = R"({"data":{"totalCustomers":"eight"}})"});
    const auto unreadable = settled(repository->getCustomerSummary());
    ASSERT_TRUE(unreadable.isLeft());
    EXPECT_EQ(unreadable.leftValue().message, AppLocalizations::tr(QStringLiteral("error_server")));

    // Has to come last, because nothing answers after the service has stopped.
    env->stopServer();
    const auto offline = settled(repository->getCustomers(std::nullopt, {}, QString()));
    ASSERT_TRUE(offline.isLeft());
    EXPECT_EQ(offline.leftValue().message, AppLocalizations::tr(QStringLiteral("error_network")));
}

// Covers a session with no shop id and one whose shop id is not a number. Both a read and a write
// must fail before a request is made, which the unchanged log length shows.
TEST_F(CustomersRepositoryTest, WithoutAShopNothingIsSent)
{
    for (const QString &shopId : {QString(), QStringLiteral("abc")}) {
        env->signIn(QStringLiteral("1"), shopId, {QStringLiteral("1")});
        const qsizetype before = server().requestLog().size();
        const auto list = settled(repository->getCustomers(std::nullopt, {}, QString()));
        const auto added =
            settled(repository->addCustomer({.phone = QStringLiteral("9812345678")}, QString()));
        // The failure of the add is converted to Failure so that both can stand in one list; only
        // their texts are compared.
        for (const Failure &failure : {list.leftValue(), Failure(added.leftValue())})
            EXPECT_EQ(failure.message, AppLocalizations::tr(QStringLiteral("error_no_shop")));
        EXPECT_EQ(server().requestLog().size(), before);
    }
}
