// Creating, reading, changing and deleting a shop through the repository against the stand-in
// service, and the shared list's deletion of the active shop.
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "features/shops/data/datasources/shops_remote_data_source.h"
#include "features/shops/data/models/shop_model.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"
#include "features/shops/shops_repository_double.h"

#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <typename T> using Result = Either<Failure, T>;

// QCoro::waitFor needs a result that can be default-constructed, which Either is not; the optional
// around it supplies the empty starting value.
template <typename T>
QCoro::Task<std::optional<Result<T>>> shopWriteSettled(QCoro::Task<Result<T>> call)
{
    co_return co_await std::move(call);
}

// Runs the event loop until the call ends, so a test reads the outcome as a plain value. The
// dereference needs no check, because shopWriteSettled returns a filled optional.
template <typename T> Result<T> shopWriteWait(QCoro::Task<Result<T>> call)
{
    return *QCoro::waitFor(shopWriteSettled(std::move(call)));
}

// With no request recorded it gives an empty object instead of calling last() on an empty list,
// which Qt does not allow.
QJsonObject lastBodyOf(const QList<DevRequest> &requests)
{
    return requests.isEmpty() ? QJsonObject() : requests.last().json();
}

} // namespace

class ShopWritesTest : public ::testing::Test
{
protected:
    // Each test starts as user 1 in shop 1. That user has two shops, 1 and 2, which the list sizes
    // below count on.
    void SetUp() override { env.signIn(QStringLiteral("1"), QStringLiteral("1")); }

    DemoStore &store() { return env.server().store(); }

    NetworkTestEnvironment env;
    // Declared after env because its initializer calls env.api(); swapping the two would use env
    // before it is constructed.
    ShopsRepositoryImpl repository{std::make_shared<ShopsRemoteDataSource>(env.api())};
};

TEST_F(ShopWritesTest, CreatesAShopThatJoinsTheOwnersShopsAndReadsItBack)
{
    const Shop fresh{.name = QStringLiteral("Green Leaf & Co"),
                     .address = QStringLiteral("MG Road"),
                     .phone = QStringLiteral(""),
                     .pincode = QStringLiteral("560001"),
                     .stateId = 16,
                     .cityId = 15,
                     .invoicePrefix = QStringLiteral("GREENL"),
                     .latitude = 12.9716,
                     .longitude = 77.5946};
    const auto created = shopWriteWait(repository.createShop(fresh));
    ASSERT_TRUE(created.isRight()) << created.leftValue().message.toStdString();
    const Shop shop = created.rightValue();
    EXPECT_FALSE(shop.id.isEmpty());
    EXPECT_EQ(shop.name, u"Green Leaf & Co");
    EXPECT_EQ(shop.stateId, 16);
    EXPECT_EQ(shop.cityId, 15);
    // No slug was given, so it is derived from the name: lower case, with the spaces and the
    // ampersand between Leaf and Co reduced to one hyphen.
    EXPECT_EQ(shop.slug, u"green-leaf-co");
    EXPECT_TRUE(shop.createdAt.has_value());

    // The create body leaves the empty phone out and names the place.
    const QJsonObject body = lastBodyOf(env.requestsTo(QStringLiteral("/shops")));
    // This alone would also hold if no request had been recorded, since lastBodyOf then gives an
    // empty object; the latitude check rules that out.
    EXPECT_FALSE(body.contains(u"phone"));
    EXPECT_EQ(body.value(u"latitude").toDouble(), 12.9716);

    const auto listed = shopWriteWait(repository.getShops());
    ASSERT_TRUE(listed.isRight());
    // The owner's two shops plus the new one, which comes last.
    ASSERT_EQ(listed.rightValue().size(), 3);
    EXPECT_EQ(listed.rightValue().last().id, shop.id);
    const auto read = shopWriteWait(repository.getShopDetails(shop.id));
    ASSERT_TRUE(read.isRight());
    EXPECT_EQ(read.rightValue(), shop);
}

TEST_F(ShopWritesTest, AnUpdateSendsBackWhatItReadAndTheStandInKeepsIt)
{
    const auto read = shopWriteWait(repository.getShopDetails(QStringLiteral("1")));
    ASSERT_TRUE(read.isRight());
    Shop shop = read.rightValue();
    // The demo shop's state and city names read as the lists' ids.
    EXPECT_EQ(shop.stateId, 21);
    EXPECT_TRUE(shop.cityId.has_value());
    shop.name = QStringLiteral("Annapurna Kirana");
    ASSERT_TRUE(shopWriteWait(repository.updateShop(shop)).isRight());

    // The read used the same path, so the list holds both requests and the last one is the update.
    const QJsonObject sent = lastBodyOf(env.requestsTo(QStringLiteral("/shops/1")));
    // An exact count catches a field that is dropped from or added to the body, even one not
    // checked by name.
    EXPECT_EQ(sent.size(), 23);
    // The slug still ends in "store" although the new name does not: an update keeps the slug it
    // read, where a create derives one.
    EXPECT_EQ(sent.value(u"slug").toString(), u"annapurna-kirana-store");
    EXPECT_EQ(sent.value(u"createdAt").toString(), u"2024-04-01T09:30:00.000Z");
    EXPECT_EQ(sent.value(u"email").toString(), u"annapurna.kirana@example.com");

    const QJsonObject stored = *store().get(QStringLiteral("shops"), QStringLiteral("1"));
    EXPECT_EQ(stored.value(u"name").toString(), u"Annapurna Kirana");
    EXPECT_EQ(stored.value(u"slug").toString(), u"annapurna-kirana-store");
    EXPECT_EQ(stored.value(u"email").toString(), u"annapurna.kirana@example.com");
    EXPECT_EQ(stored.value(u"gstin").toString(), u"27AABCA1234F1Z9");
    EXPECT_EQ(stored.value(u"createdAt").toString(), u"2024-04-01T09:30:00.000Z");
    EXPECT_EQ(stored.value(u"city").toString(), u"Pune");
    EXPECT_EQ(stored.value(u"latitude").toDouble(), 18.5134);
}

TEST_F(ShopWritesTest, RefusalsCarryTheServicesMessageAndNoAnswerTheOfflineText)
{
    Shop nameless{.id = QStringLiteral("1"), .name = QStringLiteral(" ")};
    const auto refused = shopWriteWait(repository.updateShop(nameless));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_TRUE(refused.leftValue().isServerFailure());

    const auto unknown = shopWriteWait(repository.getShopDetails(QStringLiteral("99")));
    ASSERT_TRUE(unknown.isLeft());
    EXPECT_EQ(unknown.leftValue().message, u"Shop not found");

    // An empty id has to fail before anything is sent, since its path would be the bare "/shops/";
    // the request list for that path shows that nothing went out.
    const auto noId = shopWriteWait(repository.deleteShop(QString()));
    ASSERT_TRUE(noId.isLeft());
    EXPECT_TRUE(env.requestsTo(QStringLiteral("/shops/")).isEmpty());

    // The fault drops two requests, so one repeat of the delete would meet it as well and the call
    // still ends without an answer.
    env.server().server().injectFault(QStringLiteral("/shops/2"),
                                      Fault{.dropConnection = true, .times = 2});
    const auto dropped = shopWriteWait(repository.deleteShop(QStringLiteral("2")));
    ASSERT_TRUE(dropped.isLeft());
    EXPECT_TRUE(dropped.leftValue().isNetworkFailure());
    EXPECT_TRUE(store().get(QStringLiteral("shops"), QStringLiteral("2")).has_value());
}

TEST_F(ShopWritesTest, DeletingAShopTakesItFromItsUsersAndLaterCallsToItAreRefused)
{
    ASSERT_TRUE(shopWriteWait(repository.deleteShop(QStringLiteral("2"))).isRight());
    EXPECT_FALSE(store().get(QStringLiteral("shops"), QStringLiteral("2")).has_value());
    const QJsonObject owner = *store().get(QStringLiteral("users"), QStringLiteral("1"));
    // The owner had shops 1 and 2; the deletion also takes the id out of the user record, which
    // leaves 1 alone.
    EXPECT_EQ(owner.value(u"shopIds").toArray(), QJsonArray{1});
    const auto listed = shopWriteWait(repository.getShops());
    ASSERT_TRUE(listed.isRight());
    EXPECT_EQ(listed.rightValue().size(), 1);

    // A seller may not delete the shop they work in.
    env.signIn(QStringLiteral("3"), QStringLiteral("1"));
    const auto refused = shopWriteWait(repository.deleteShop(QStringLiteral("1")));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_TRUE(store().get(QStringLiteral("shops"), QStringLiteral("1")).has_value());
}

namespace {

// The active shop as the list sees it, and the shops it was switched to.
struct ActiveShopRecord
{
    QString current;
    QStringList selected;

    // Both callbacks capture this, so the record must stay in place and outlive the cubit that
    // gets them. The tests declare the record before the cubit, which is then destroyed first.
    ActiveShopSelection selection()
    {
        return {.currentId = [this] { return current; },
                .select =
                    [this](const QString &id, const QString &) {
                        current = id;
                        selected.append(id);
                    }};
    }
};

Shop listedShop(const char *id, bool active = true)
{
    return Shop{.id = QString::fromLatin1(id),
                .name = QStringLiteral("Shop ") + QString::fromLatin1(id),
                .isActive = active};
}

} // namespace

TEST(ShopListingDelete, DeletingTheActiveShopMovesToAnotherActiveShopOrToNone)
{
    struct Case
    {
        const char *name;
        QList<Shop> shops;
        QString active;
        QString deleted;
        QStringList selected; // the switches made
    };
    // Deleting shop 1 while 2 is active makes no switch. Deleting the active shop 1 from 1, 2 and
    // 3, with 2 inactive, passes over 2 and selects 3. With just the inactive 2 left, 2 is
    // selected all the same. With nothing left there is one switch to an empty id, which differs
    // from no switch at all.
    const Case cases[] = {
        {"another shop", {listedShop("1"), listedShop("2")}, "2", "1", {}},
        {"the active one",
         {listedShop("1"), listedShop("2", false), listedShop("3")},
         "1",
         "1",
         {QStringLiteral("3")}},
        {"only inactive left", {listedShop("1"), listedShop("2", false)}, "1", "1", {"2"}},
        {"the last one", {listedShop("1")}, "1", "1", {QString()}},
    };
    for (const Case &c : cases) {
        auto repository = std::make_shared<ShopsRepositoryDouble>();
        repository->listed = c.shops;
        ActiveShopRecord active{.current = c.active};
        ShopListingCubit cubit(repository, active.selection());
        QCoro::waitFor(cubit.loadInitialData());
        EXPECT_TRUE(QCoro::waitFor(cubit.deleteShop(c.deleted))) << c.name;
        // Compares the full list of switches, so a second or needless switch fails as well as a
        // wrong one.
        EXPECT_EQ(active.selected, c.selected) << c.name;
        EXPECT_EQ(cubit.state().deleteStatus, ActionStatus::Success) << c.name;
        EXPECT_EQ(cubit.totalCount(), c.shops.size() - 1) << c.name;
    }
}

TEST(ShopListingDelete, AFailedDeleteKeepsTheListAndTheActiveShop)
{
    // Overrides only the delete, so the base's removal from listed and its record of deleted ids
    // do not run; loading still answers with both shops.
    class RefusingRepository : public ShopsRepositoryDouble
    {
    public:
        QCoro::Task<Either<Failure, bool>> deleteShop(QString) override
        {
            co_return Either<Failure, bool>::left(Failure::server(QStringLiteral("In use")));
        }
    };
    auto repository = std::make_shared<RefusingRepository>();
    repository->listed = {listedShop("1"), listedShop("2")};
    ActiveShopRecord active{.current = QStringLiteral("1")};
    ShopListingCubit cubit(repository, active.selection());
    QCoro::waitFor(cubit.loadInitialData());
    EXPECT_FALSE(QCoro::waitFor(cubit.deleteShop(QStringLiteral("1"))));
    // Shop 1 is active and was to be deleted, so a cubit that switched before knowing the outcome
    // would leave an entry here.
    EXPECT_TRUE(active.selected.isEmpty());
    EXPECT_EQ(cubit.totalCount(), 2);
    EXPECT_EQ(cubit.errorMessage(), u"In use");
    // The screen tells its own words for a refused deletion.
    EXPECT_EQ(cubit.deleteStatus(), ActionStatus::Failure);
    EXPECT_EQ(cubit.deleteErrorMessage(),
              AppLocalizations::tr(QStringLiteral("toast_shop_delete_error")));
}
