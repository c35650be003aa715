// The customer form's state holder against the in-process stand-in service: which way an
// opening balance goes, what the checks refuse, an edit of a customer with an advance, a field
// cleared on edit, and one customer for repeated saves and retries.
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/widgets/state_city_picker.h"
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "features/customers/data/datasources/customers_remote_data_source.h"
#include "features/customers/data/repositories/customers_repository_impl.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/customers/no_places.h"
#include "features/customers/presentation/cubits/add_customer_cubit.h"
#include "platform/state/form_model.h"
#include "platform/testing/settled_task.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AddCustomerCubitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
        repository = std::make_shared<CustomersRepositoryImpl>(
            std::make_shared<CustomersRemoteDataSource>(env->api()), env->session());
    }

    std::unique_ptr<AddCustomerCubit> form()
    {
        return std::make_unique<AddCustomerCubit>(
            repository, std::make_shared<StateCityPicker>(std::make_shared<NoPlaces>()));
    }

    static void fill(AddCustomerCubit &form, const QList<std::pair<const char *, QString>> &values)
    {
        for (const auto &[name, text] : values)
            form.fields()->field(QString::fromLatin1(name))->edit(text);
    }

    // Saves and waits until the save has an outcome.
    static ActionStatus::Value saved(AddCustomerCubit &form)
    {
        QCoro::waitFor(form.saveAsync());
        return form.status();
    }

    std::optional<QJsonObject> customerNamed(const QString &name)
    {
        for (const QJsonValue &row : env->server().store().list(CustomerBook::collection)) {
            if (row.toObject().value(u"name").toString() == name)
                return row.toObject();
        }
        return std::nullopt;
    }

    QList<QByteArray> keysSentTo(const QString &path)
    {
        QList<QByteArray> keys;
        for (const DevRequest &request : env->server().server().requestLog()) {
            if (request.method == HttpMethod::Post && request.path == path)
                keys.append(request.header("Idempotency-Key"));
        }
        return keys;
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<CustomersRepository> repository;
};

} // namespace

TEST_F(AddCustomerCubitTest, TheOpeningBalanceIsStoredTheWayTheFormSaysItGoes)
{
    const struct
    {
        const char *name;
        bool owed;
        const char *typed;
        double stored;
        const char *entryType; // empty: no ledger entry
    } cases[] = {
        {"Owes Five Hundred", true, "500", -500, "CREDIT"},
        {"Paid Five Hundred", false, "500", 500, "DEBIT"},
        {"Owes Paise", true, "12.50", -12.5, "CREDIT"},
        {"Nothing Either Way", true, "", 0, ""},
    };
    int phone = 11;
    for (const auto &sample : cases) {
        SCOPED_TRACE(sample.name);
        auto holder = form();
        fill(*holder, {{"name", QString::fromLatin1(sample.name)},
                       {"phone", QStringLiteral("98765000%1").arg(phone++)},
                       {"openingBalance", QString::fromLatin1(sample.typed)}});
        holder->setBalanceOwed(sample.owed);
        ASSERT_EQ(saved(*holder), ActionStatus::Success) << holder->errorMessage().toStdString();
        const auto stored = customerNamed(QString::fromLatin1(sample.name));
        ASSERT_TRUE(stored.has_value());
        EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(*stored), sample.stored);
        EXPECT_DOUBLE_EQ(holder->state().saved->outstandingAmount, sample.stored);
        QStringList entries;
        for (const QJsonValue &entry : env->server().store().list(CreditLedger::collection)) {
            if (entry.toObject().value(u"accountId") == stored->value(u"id"))
                entries.append(entry.toObject().value(u"type").toString());
        }
        EXPECT_EQ(entries, sample.entryType[0] ? QStringList{QString::fromLatin1(sample.entryType)}
                                               : QStringList());
    }
}

TEST_F(AddCustomerCubitTest, ChecksRefuseWhatCannotBeSentAndSendNothing)
{
    const struct
    {
        const char *field;
        const char *typed;
        const char *message;
    } cases[] = {
        {"phone", "", "Please enter phone number"},
        {"phone", "987650001", "Please enter a valid phone number"},
        {"phone", "98765 0001x", "Please enter a valid phone number"},
        {"email", "meera@example", "Please enter a valid email address"},
        {"pincode", "41100", "Please enter valid pincode"},
        {"openingBalance", "-100", "Enter a valid amount"},
        {"openingBalance", "12.345", "Enter a valid amount"},
        {"openingBalance", "1,000", "Enter a valid amount"},
    };
    for (const auto &sample : cases) {
        SCOPED_TRACE(std::string(sample.field) + " " + sample.typed);
        auto holder = form();
        fill(*holder,
             {{"name", QStringLiteral("Meera Nair")}, {"phone", QStringLiteral("9876500011")}});
        fill(*holder, {{sample.field, QString::fromLatin1(sample.typed)}});
        EXPECT_EQ(saved(*holder), ActionStatus::Failure);
        EXPECT_EQ(holder->fields()->firstError(), QString::fromLatin1(sample.field));
        EXPECT_EQ(holder->errorMessage(), QString::fromUtf8(sample.message));
    }
    EXPECT_EQ(keysSentTo(QStringLiteral("/customers")).size(), 0);
}

TEST_F(AddCustomerCubitTest, APhoneWithTheCountryCodeAndSeparatorsIsSentAsItsTenDigits)
{
    auto holder = form();
    fill(*holder,
         {{"name", QStringLiteral("Meera Nair")}, {"phone", QStringLiteral("+91 98765-00011")}});
    ASSERT_EQ(saved(*holder), ActionStatus::Success);
    EXPECT_EQ(customerNamed(QStringLiteral("Meera Nair"))->value(u"phone").toString(),
              QStringLiteral("9876500011"));
}

TEST_F(AddCustomerCubitTest, ACustomerWithAnAdvanceIsEditedAndAClearedFieldIsCleared)
{
    // Sanjay Mehta has paid 300 in advance and has an address.
    const QJsonObject stored = *customerNamed(QStringLiteral("Sanjay Mehta"));
    ASSERT_GT(CreditLedger::balanceOf(stored), 0);
    const auto loaded = *QCoro::waitFor(
        settledOptional(repository->getCustomerDetails(DemoStore::idText(stored.value(u"id")))));
    ASSERT_TRUE(loaded.isRight());
    auto holder = form();
    holder->editCustomer(loaded.rightValue());
    ASSERT_TRUE(holder->editing());
    fill(*holder, {{"address", QString()}, {"notes", QStringLiteral("Pays in advance")}});
    ASSERT_EQ(saved(*holder), ActionStatus::Success) << holder->errorMessage().toStdString();

    const QJsonObject after = *customerNamed(QStringLiteral("Sanjay Mehta"));
    EXPECT_TRUE(after.value(u"address").isNull() || after.value(u"address").isUndefined())
        << after.value(u"address").toString().toStdString();
    EXPECT_EQ(after.value(u"notes").toString(), QStringLiteral("Pays in advance"));
    EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(after), CreditLedger::balanceOf(stored));
}

TEST_F(AddCustomerCubitTest, RepeatedSavesAndRetriesCreateOneCustomer)
{
    auto holder = form();
    fill(*holder,
         {{"name", QStringLiteral("Meera Nair")}, {"phone", QStringLiteral("9876500011")}});
    // The first attempt is made but a gateway's 504 replaces its answer: no verdict, so the form
    // says the customer may have been added, and the retry sends the same key.
    env->server().server().injectFault(QStringLiteral("/customers"),
                                       {.status = 504, .holdAnswer = true});
    EXPECT_EQ(saved(*holder), ActionStatus::Failure);
    EXPECT_EQ(holder->errorMessage(),
              AppLocalizations::tr(QStringLiteral("toast_customer_add_may_be_saved")));
    // A second save while one runs is ignored.
    auto first = holder->saveAsync();
    auto second = holder->saveAsync();
    QCoro::waitFor(std::move(second));
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(holder->status(), ActionStatus::Success);
    const QList<QByteArray> keys = keysSentTo(QStringLiteral("/customers"));
    ASSERT_EQ(keys.size(), 2);
    EXPECT_FALSE(keys.first().isEmpty());
    EXPECT_EQ(keys.first(), keys.last());
    int named = 0;
    for (const QJsonValue &row : env->server().store().list(CustomerBook::collection))
        named += row.toObject().value(u"name").toString() == QStringLiteral("Meera Nair") ? 1 : 0;
    EXPECT_EQ(named, 1);
}

// A customer saved again with a changed name after a save that got no verdict: the service
// refuses the kept key, which says the first save went through. The form says so, the book is
// read again, and there is one customer, as first sent; the save after it is a new customer.
TEST_F(AddCustomerCubitTest, AChangedResendAfterALostAnswerSaysTheFirstWentThroughAndReadsAgain)
{
    auto holder = form();
    fill(*holder,
         {{"name", QStringLiteral("Meera Nair")}, {"phone", QStringLiteral("9876500011")}});
    env->server().server().injectFault(QStringLiteral("/customers"),
                                       {.status = 504, .holdAnswer = true});
    ASSERT_EQ(saved(*holder), ActionStatus::Failure);
    fill(*holder, {{"name", QStringLiteral("Meera R. Nair")}});

    {
        QSignalSpy readAgain(&CustomerBookChanges::instance(), &CustomerBookChanges::changed);
        EXPECT_EQ(saved(*holder), ActionStatus::Failure);
        EXPECT_EQ(holder->errorMessage(),
                  AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done")));
        EXPECT_EQ(readAgain.count(), 1);
    }
    EXPECT_TRUE(customerNamed(QStringLiteral("Meera Nair")).has_value());
    EXPECT_FALSE(customerNamed(QStringLiteral("Meera R. Nair")).has_value());

    // That customer is settled: the next save is a new customer, under a key of its own, which
    // the service refuses for the phone the first one has, naming it.
    EXPECT_EQ(saved(*holder), ActionStatus::Failure);
    EXPECT_EQ(holder->existingName(), QStringLiteral("Meera Nair"));
    fill(*holder, {{"phone", QStringLiteral("9876500012")}});
    EXPECT_EQ(saved(*holder), ActionStatus::Success);
    EXPECT_TRUE(customerNamed(QStringLiteral("Meera R. Nair")).has_value());
    const QList<QByteArray> keys = keysSentTo(QStringLiteral("/customers"));
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(keys.at(1), keys.at(0)) << "the changed resend went under the first's key";
    EXPECT_NE(keys.at(2), keys.at(0));
    EXPECT_EQ(keys.at(3), keys.at(2));
}

// The Customers tab's form: a phone another customer of the shop has is refused with the
// service's words, also under the phone; what was typed stays, and the corrected phone saves.
TEST_F(AddCustomerCubitTest, APhoneAnotherCustomerHasIsRefusedWithTheServicesWordsAndTheFormKept)
{
    auto holder = form();
    fill(*holder, {{"name", QStringLiteral("Sunita P.")},
                   {"phone", QStringLiteral("98234 56702")},
                   {"address", QStringLiteral("Lane 4, Kothrud")}});
    ASSERT_EQ(saved(*holder), ActionStatus::Failure);
    const QString message = QStringLiteral("Sunita Pawar already has the phone number 9823456702");
    EXPECT_EQ(holder->errorMessage(), message);
    EXPECT_EQ(holder->fields()->field(QStringLiteral("phone"))->error(), message);
    EXPECT_EQ(holder->existingName(), QStringLiteral("Sunita Pawar"));
    EXPECT_EQ(holder->fields()->field(QStringLiteral("name"))->text(), QStringLiteral("Sunita P."));
    EXPECT_EQ(holder->fields()->field(QStringLiteral("address"))->text(),
              QStringLiteral("Lane 4, Kothrud"));
    // Not opened from a sale: no sale takes anyone.
    QSignalSpy taken(&CustomerBookChanges::instance(), &CustomerBookChanges::addedForSale);
    holder->useExisting();
    EXPECT_TRUE(taken.isEmpty());

    fill(*holder, {{"phone", QStringLiteral("9823400000")}});
    EXPECT_TRUE(holder->fields()->field(QStringLiteral("phone"))->error().isEmpty());
    ASSERT_EQ(saved(*holder), ActionStatus::Success) << holder->errorMessage().toStdString();
    EXPECT_TRUE(holder->existingName().isEmpty());
    EXPECT_EQ(customerNamed(QStringLiteral("Sunita P."))->value(u"phone").toString(),
              QStringLiteral("9823400000"));
}
