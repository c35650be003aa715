// The sellers' data layer against the stand-in service: a shop's sellers with search and pages,
// a new seller who can then sign in to that shop only, changes, deletion, and calls without a
// shop.
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/utils/json_reader.h"
#include "features/sellers/data/datasources/sellers_remote_data_source.h"
#include "features/sellers/data/models/seller_model.h"
#include "features/sellers/data/repositories/sellers_repository_impl.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "password_hash.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// An answer is either a Failure on the left or the wanted value on the right, so the tests check
// isRight() before they read rightValue().
template <typename T> using Result = Either<Failure, T>;

// Awaits the call and puts its answer into an optional, the form that sellersWait takes apart. A
// normal return fills the optional even when the answer is a Failure.
template <typename T>
QCoro::Task<std::optional<Result<T>>> sellersSettled(QCoro::Task<Result<T>> call)
{
    co_return co_await std::move(call);
}

// Lets the event loop run until the call has finished, so a plain test body can use a coroutine.
// The dereference needs no check because sellersSettled returns a filled optional or throws. The
// task is moved in and can't be awaited again by the caller.
template <typename T> Result<T> sellersWait(QCoro::Task<Result<T>> call)
{
    return *QCoro::waitFor(sellersSettled(std::move(call)));
}

QStringList namesOf(const PaginatedSellers &page)
{
    QStringList names;
    for (const Seller &seller : page.sellers)
        names.append(seller.fullName());
    return names;
}

// Kept at file level because a Qt message handler is a plain function pointer and can't carry
// state of its own. A test that reads it must clear it first.
QStringList capturedLog;

void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

} // namespace

class SellersRepositoryTest : public ::testing::Test
{
protected:
    // Tests start signed in as user 1 with shop 1, the same shop that activeShop names for the
    // repository.
    void SetUp() override { env.signIn(QStringLiteral("1"), QStringLiteral("1")); }

    DemoStore &store() { return env.server().store(); }

    NetworkTestEnvironment env;
    QString activeShop = QStringLiteral("1");
    // The repository asks for the shop through this lambda, so a test that changes activeShop
    // changes what later calls use. It is declared after env because its initializer needs
    // env.api().
    SellersRepositoryImpl repository{std::make_shared<SellersRemoteDataSource>(env.api()),
                                     [this] { return activeShop; }};
};

// Rows may use snake_case or camelCase keys. Missing members get defaults, but a member of the
// wrong JSON kind throws instead of being converted.
TEST(SellerModel, ReadsEitherKeyFormAndRefusesAFlagOfTheWrongKind)
{
    const auto row = [](const char *json) {
        return SellerModel::fromJson(QJsonDocument::fromJson(json).object());
    };
    // The nested shop name is null here, so the flat shopName has to supply "Main". The numeric id
    // 5 is read as the text "5".
    const Seller snake = row(
        R"({"id":5,"first_name":"Asha","last_name":"Rao","is_active":false,"shop":{"name":null},"shopName":"Main"})");
    EXPECT_EQ(snake.id, u"5");
    EXPECT_EQ(snake.fullName(), u"Asha Rao");
    EXPECT_FALSE(snake.isActive);
    EXPECT_EQ(snake.shopName, u"Main");
    EXPECT_EQ(snake.initials(), u"AR");
    // A row that doesn't mention the flag counts as active.
    EXPECT_TRUE(row(R"({"firstName":"asha"})").isActive);
    EXPECT_EQ(row(R"({"firstName":"asha"})").initials(), u"A");
    EXPECT_EQ(row(R"({})").initials(), u"?");
    EXPECT_THROW(row(R"({"isActive":"yes"})"), JsonTypeError);

    // Without a meta object the page must count as the last one, or a list would go on asking for
    // pages.
    const PaginatedSellers noMeta = SellerModel::pageFromJson(QJsonObject{{"data", QJsonArray()}});
    EXPECT_FALSE(noMeta.hasMore);
    EXPECT_EQ(noMeta.total, 0);
    // Page 1 of 2 means there is more, and the cursor for it is the next page number as text, "2".
    const PaginatedSellers more = SellerModel::pageFromJson(
        QJsonDocument::fromJson(R"({"data":[],"meta":{"total":9,"page":1,"totalPages":2}})")
            .object());
    EXPECT_TRUE(more.hasMore);
    EXPECT_EQ(more.nextCursor, u"2");
}

TEST_F(SellersRepositoryTest, ListsTheShopsSellersBySearchAndPage)
{
    const auto all = sellersWait(repository.getSellers({}, QString()));
    ASSERT_TRUE(all.isRight()) << all.leftValue().message.toStdString();
    EXPECT_EQ(namesOf(all.rightValue()), QStringList{QStringLiteral("Amit Patil")});
    EXPECT_EQ(all.rightValue().sellers.first().shopName, u"Annapurna Kirana Store");
    const auto requests = env.requestsTo(QStringLiteral("/sellers/1"));
    ASSERT_EQ(requests.size(), 1);
    // The page size of 8 is what the nine sellers added below are chosen to exceed. An empty
    // search is left out of the query altogether.
    EXPECT_EQ(requests[0].queryValue(QStringLiteral("limit")), u"8");
    EXPECT_FALSE(requests[0].hasQueryItem(QStringLiteral("search")));

    // Nine sellers are one more than a page holds, so the search gives pages of 8 and 1. The phone
    // pads n to two digits: n = 3 gives 9000000003, ten digits and different for each seller.
    for (int n = 0; n < 9; ++n) {
        const Seller seller{.firstName = QStringLiteral("Ravi"),
                            .lastName = QString::number(n),
                            .phone = QStringLiteral("90000000%1").arg(n, 2, 10, QLatin1Char('0')),
                            .email = QStringLiteral("ravi%1@example.com").arg(n)};
        // The empty last argument leaves the shop to activeShop, which is why these sellers turn
        // up in shop 1's list.
        ASSERT_TRUE(
            sellersWait(repository.addSeller(seller, QStringLiteral("secret1"), {})).isRight());
    }
    // Blanks around the search text and its letter case must not matter. The total of 9 leaves out
    // Amit Patil, who is in the same shop.
    const auto first = sellersWait(repository.getSellers({}, QStringLiteral("  RAVI ")));
    ASSERT_TRUE(first.isRight());
    EXPECT_EQ(first.rightValue().sellers.size(), 8);
    EXPECT_EQ(first.rightValue().total, 9);
    ASSERT_TRUE(first.rightValue().hasMore);
    const auto second =
        sellersWait(repository.getSellers(first.rightValue().nextCursor, QStringLiteral("ravi")));
    ASSERT_TRUE(second.isRight());
    EXPECT_EQ(second.rightValue().sellers.size(), 1);
    EXPECT_FALSE(second.rightValue().hasMore);
    // The request for the second page has to repeat the search beside the cursor, or it would
    // continue a different list.
    EXPECT_EQ(
        env.requestsTo(QStringLiteral("/sellers/1")).last().queryValue(QStringLiteral("search")),
        u"ravi");
}

// Follows one seller from the save, through the request body and the stored user, to the shops
// that user may see.
TEST_F(SellersRepositoryTest, ANewSellerSignsInWithTheirPasswordToThatShopOnly)
{
    const QString password = QStringLiteral("Counter@42");
    capturedLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    const Seller seller{.firstName = QStringLiteral("Meera"),
                        .lastName = QStringLiteral("Joshi"),
                        .phone = QStringLiteral("9812345678"),
                        .email = QStringLiteral("meera@example.com")};
    // Shop 2 is named here while activeShop is still 1, so the request going to /sellers/2 shows
    // that a given shop wins over the active one.
    const auto added = sellersWait(repository.addSeller(seller, password, QStringLiteral("2")));
    // The old handler goes back before the first assertion, since a failing ASSERT leaves the test
    // at once and would keep the capturing handler installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(added.isRight()) << added.leftValue().message.toStdString();
    // The password went in the body and nowhere else: not into a log line.
    EXPECT_EQ(env.requestsTo(QStringLiteral("/sellers/2")).last().json().value(u"password"),
              password);
    for (const QString &line : capturedLog)
        EXPECT_FALSE(line.contains(password)) << line.toStdString();

    // The test doesn't know the new id, so it finds the user by phone. The object stays empty if
    // no user matches, which the assertion after the loop catches.
    QJsonObject user;
    for (const QJsonValue &entry : store().list(QStringLiteral("users"))) {
        if (entry.toObject().value(u"phone").toString() == u"9812345678")
            user = entry.toObject();
    }
    ASSERT_FALSE(user.isEmpty());
    EXPECT_EQ(user.value(u"role").toString(), u"SELLER");
    // The store keeps a hash that fits the password, and no member with the plain text.
    EXPECT_TRUE(PasswordHash::matches(user.value(u"passwordHash").toString(), password));
    EXPECT_FALSE(user.contains(u"password"));

    // This sign-in takes an id and no password, so it is the hash check above that covers the
    // password itself.
    env.signIn(DemoStore::idText(user.value(u"id")), QStringLiteral("2"));
    ShopsRepositoryImpl shops(env.api());
    // The repository is passed as a parameter because parameters are copied into the coroutine's
    // frame, while captures would stay in the lambda object and depend on its lifetime.
    const auto listed = *QCoro::waitFor(
        [](ShopsRepositoryImpl *repo) -> QCoro::Task<std::optional<Result<QList<Shop>>>> {
            co_return co_await repo->getShops();
        }(&shops));
    ASSERT_TRUE(listed.isRight());
    ASSERT_EQ(listed.rightValue().size(), 1);
    EXPECT_EQ(listed.rightValue().first().id, u"2");
}

TEST_F(SellersRepositoryTest, AnUpdateSendsNoPhoneAndAPasswordOnlyWhenGiven)
{
    Seller amit = sellersWait(repository.getSellers({}, QString())).rightValue().sellers.first();
    amit.lastName = QStringLiteral("Patil-Rao");
    amit.isActive = false;
    // An empty password means no change, so the key must be missing from the body rather than sent
    // as empty text.
    ASSERT_TRUE(sellersWait(repository.updateSeller(amit, QString(), {})).isRight());
    const QJsonObject sent = env.requestsTo(QStringLiteral("/sellers/1/3")).last().json();
    EXPECT_FALSE(sent.contains(u"phone"));
    EXPECT_FALSE(sent.contains(u"password"));
    // This also proves that the flag was sent, as a missing key gives an undefined value, which
    // doesn't equal false.
    EXPECT_EQ(sent.value(u"isActive"), false);
    // The store holds one name and a status word, so the first and last names come back joined and
    // the false flag appears as INACTIVE.
    const QJsonObject stored = *store().get(QStringLiteral("users"), QStringLiteral("3"));
    EXPECT_EQ(stored.value(u"name").toString(), u"Amit Patil-Rao");
    EXPECT_EQ(stored.value(u"status").toString(), u"INACTIVE");

    // Deleting removes the user's row, unlike the deactivation above, which keeps it.
    ASSERT_TRUE(sellersWait(repository.deleteSeller(QStringLiteral("3"))).isRight());
    EXPECT_FALSE(store().get(QStringLiteral("users"), QStringLiteral("3")).has_value());
}

TEST_F(SellersRepositoryTest, WithoutAShopNothingIsSentAndFailuresAreNotSuccesses)
{
    // The repository sees the empty shop on its next call and answers with the localized message
    // as a Failure.
    activeShop.clear();
    const QString noShop = AppLocalizations::tr(QStringLiteral("error_no_shop"));
    const auto list = sellersWait(repository.getSellers({}, QString()));
    ASSERT_TRUE(list.isLeft());
    EXPECT_EQ(list.leftValue().message, noShop);
    const auto added = sellersWait(repository.addSeller(Seller{}, QStringLiteral("x"), {}));
    ASSERT_TRUE(added.isLeft());
    EXPECT_EQ(added.leftValue().message, noShop);
    EXPECT_TRUE(env.requestsTo(QStringLiteral("/sellers/101")).isEmpty());

    // No answer at all is a failure, never a made-up list or a pretended save.
    activeShop = QStringLiteral("1");
    // The pattern covers both the list and the save, and the fault has to last through both calls.
    // A shop is set again first, so these failures can't come from the missing-shop check.
    env.server().server().injectFault(QStringLiteral("/sellers/*"),
                                      Fault{.dropConnection = true, .times = -1});
    EXPECT_TRUE(sellersWait(repository.getSellers({}, QString())).isLeft());
    EXPECT_TRUE(sellersWait(repository.addSeller(Seller{.firstName = QStringLiteral("A")},
                                                 QStringLiteral("secret1"), {}))
                    .isLeft());
    env.server().server().clearFaults();
}
