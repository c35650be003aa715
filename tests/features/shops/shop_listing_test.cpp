// The owner's shop list: reading shop objects, the repository against the stand-in service
// (its GET /shops route and answers of other shapes), and the shared list state holder.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/utils/json_reader.h"
#include "features/shops/data/datasources/shops_remote_data_source.h"
#include "features/shops/data/models/shop_model.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"
#include "features/shops/shops_repository_double.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ShopList = QList<Shop>;
using ShopsResult = Either<Failure, ShopList>;

// Text that doesn't parse gives an empty object instead of an error, so a typo in a test row would
// read as a shop made of defaults.
QJsonObject shopJson(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Awaits the call and hands its answer on in an optional, which is filled for a Failure as well as
// for a list.
QCoro::Task<std::optional<ShopsResult>> shopListSettled(QCoro::Task<ShopsResult> call)
{
    co_return co_await std::move(call);
}

// Runs the event loop until the answer is there. An exception thrown by the call comes out here
// instead of a result.
ShopsResult shopListWait(QCoro::Task<ShopsResult> call)
{
    return *QCoro::waitFor(shopListSettled(std::move(call)));
}

// Keeps the order of the shops, so comparing the ids also checks the sorting.
QStringList shopIdsOf(const ShopList &shops)
{
    QStringList ids;
    for (const Shop &shop : shops)
        ids.append(shop.id);
    return ids;
}

// Answers the list calls in the order they were made, each after its own delay, so tests can
// let an older answer arrive after a newer one.
class DelayedShopListRepository : public ShopsRepositoryDouble
{
public:
    // The defaults describe an immediate success with no shops, so a test sets just the parts it
    // cares about.
    struct Answer
    {
        ShopsResult result = ShopsResult::right({});
        int delayMs = 0;
        // When set, the result is ignored and the call ends in an exception, which is a different
        // path from a returned Failure.
        bool throws = false;
    };
    // Fill this before the first call; the position in the list is the number of the call it
    // answers.
    QList<Answer> answers;
    int calls = 0;

    // The index is taken before the wait, so overlapping calls keep their own answers whichever
    // finishes first. The answer is copied into the coroutine, and value() gives a default Answer,
    // an empty list, once the prepared ones run out.
    QCoro::Task<ShopsResult> getShops() override
    {
        const Answer answer = answers.value(calls++);
        co_await QCoro::sleepFor(std::chrono::milliseconds(answer.delayMs));
        if (answer.throws)
            throw std::runtime_error("list answer lost");
        co_return answer.result;
    }
};

Shop namedShop(const QString &id)
{
    return Shop{.id = id, .name = QStringLiteral("Shop ") + id};
}

} // namespace

// The colour is read by dropping the hashes and then requiring exactly six hex digits. Any other
// text gives the opaque indigo 0xFF6366F1.
TEST(ShopAccentColors, SixHexDigitsAfterRemovingEveryHashElseIndigo)
{
    struct Case
    {
        const char *hex;
        QRgb rgba;
    };
    // "#2#2C55E" still leaves 22C55E and is accepted. Short forms and eight digits with alpha are
    // refused, and so is "+12345", which has six characters and would pass a number parser that
    // allows a sign.
    const Case cases[] = {
        {"#22C55E", 0xFF22C55E},   {"22c55e", 0xFF22C55E},  {"##22C55E", 0xFF22C55E},
        {"#2#2C55E", 0xFF22C55E},  {"#2C5", 0xFF6366F1},    {"", 0xFF6366F1},
        {"#22C55E80", 0xFF6366F1}, {"#GGGGGG", 0xFF6366F1}, {"+12345", 0xFF6366F1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShopAccentColors::fromHex(QString::fromUtf8(c.hex)).rgba(), c.rgba) << c.hex;
    // A shop with no colour set goes through the same rule and must not end up with an invalid
    // colour.
    EXPECT_EQ(Shop{}.accentColor().rgba(), 0xFF6366F1u);
}

// Location values can sit at the top level, beside the address line or in nested state and city
// objects. The table fixes which place wins and what happens when a value can't be read.
TEST(ShopModel, ReadsTheAddressObjectAndPrefersTopLevelPincodeAndIds)
{
    struct Case
    {
        const char *name;
        const char *json;
        const char *id;
        const char *address;
        std::optional<QString> pincode;
        std::optional<int> stateId;
        std::optional<int> cityId;
    };
    // Ids are read leniently: "29" becomes 29 and the number 9.8 is cut to 9, while the text "1.5"
    // and true give none. An unreadable top-level id doesn't block the nested one, so "Goa" falls
    // back to 30. An address may also be plain text, and one of another kind leaves the line
    // empty. An id inside a data object beats the outer id unless it is null.
    const Case cases[] = {
        {"nested",
         R"({"id":12,"address":{"line1":"MG Road","pincode":560001,"state":{"id":"29"},
             "city":{"id":7}}})",
         "12", "MG Road", QStringLiteral("560001"), 29, 7},
        {"top level wins",
         R"({"id":12,"pincode":"411030","stateId":27,"address":{"line1":"MG Road",
             "pincode":560001,"state":{"id":"29"},"city":{"id":7}}})",
         "12", "MG Road", QStringLiteral("411030"), 27, 7},
        {"ids beside the address line", R"({"address":{"stateId":"5","cityId":9.8}})", "", "",
         std::nullopt, 5, 9},
        {"unreadable top-level id falls back", R"({"stateId":"Goa","address":{"state":{"id":30}}})",
         "", "", std::nullopt, 30, std::nullopt},
        {"unreadable ids are none", R"({"stateId":true,"cityId":"1.5","address":"Lane 2"})", "",
         "Lane 2", std::nullopt, std::nullopt, std::nullopt},
        {"address of another kind", R"({"address":42,"pincode":null})", "", "", std::nullopt,
         std::nullopt, std::nullopt},
        {"id of the data object", R"({"id":3,"data":{"id":"s-9"}})", "s-9", "", std::nullopt,
         std::nullopt, std::nullopt},
        {"data without an id", R"({"id":3,"data":{"id":null}})", "3", "", std::nullopt,
         std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const Shop shop = ShopModel::fromJson(shopJson(c.json));
        EXPECT_EQ(shop.id, QString::fromUtf8(c.id)) << c.name;
        EXPECT_EQ(shop.address, QString::fromUtf8(c.address)) << c.name;
        EXPECT_EQ(shop.pincode, c.pincode) << c.name;
        EXPECT_EQ(shop.stateId, c.stateId) << c.name;
        EXPECT_EQ(shop.cityId, c.cityId) << c.name;
    }
}

// Reading accepts two names for the staff number and userCount wins, so 3 is kept and 5 dropped.
// Writing uses the one name staffCount.
TEST(ShopModel, FillsDefaultsAndPrefersUserCountButWritesStaffCount)
{
    // Latitude arrives as text and longitude as a number; both must end up as numbers.
    const Shop shop = ShopModel::fromJson(
        shopJson(R"({"id":"4","name":"Baner","userCount":3,"staffCount":5,"latitude":"18.55",
                     "longitude":73.78})"));
    EXPECT_TRUE(shop.isActive);
    EXPECT_EQ(shop.iconColor, u"#6366F1");
    EXPECT_EQ(shop.todaySales, 0);
    EXPECT_EQ(shop.staffCount, 3);
    EXPECT_EQ(shop.latitude, 18.55);
    EXPECT_EQ(shop.longitude, 73.78);

    const QJsonObject written = ShopModel::toJson(shop).toJsonValue().toObject();
    EXPECT_EQ(written.value(u"staffCount").toInt(), 3);
    EXPECT_FALSE(written.contains(u"userCount"));
    // A missing key would give an undefined value and fail this check, so an unset phone has to be
    // written as an explicit null.
    EXPECT_TRUE(written.value(u"phone").isNull());
    // Unset members are written too, so the count is fixed at 23, one for each field set in the
    // round-trip test below. A new field that is written changes this number.
    EXPECT_EQ(written.size(), 23);
}

TEST(ShopModel, ReadsBackEveryFieldItWrote)
{
    // The values differ from the defaults, for instance isActive is false and the colour isn't
    // indigo, so a field lost in writing or reading makes the two shops unequal. Give a new field
    // such a value here as well.
    const Shop shop{.id = QStringLiteral("7"),
                    .name = QStringLiteral("Annapurna"),
                    .address = QStringLiteral("Laxmi Road"),
                    .phone = QStringLiteral("9822012345"),
                    .email = QStringLiteral("a@example.com"),
                    .panNumber = QStringLiteral("AABCA1234F"),
                    .gstin = QStringLiteral("27AABCA1234F1Z9"),
                    .gstState = QStringLiteral("Maharashtra"),
                    .pincode = QStringLiteral("411030"),
                    .stateId = 27,
                    .cityId = 411,
                    .isActive = false,
                    .iconColor = QStringLiteral("#22C55E"),
                    .todaySales = 1250.5,
                    .stockValue = 98000.25,
                    .staffCount = 4,
                    .slug = QStringLiteral("annapurna"),
                    .logo = QStringLiteral("/media/logo.png"),
                    .invoicePrefix = QStringLiteral("ANP"),
                    .createdAt = QStringLiteral("2024-04-01T09:30:00.000Z"),
                    .updatedAt = QStringLiteral("2024-05-01T09:30:00.000Z"),
                    .latitude = 18.5134,
                    .longitude = 73.8497};
    EXPECT_EQ(ShopModel::fromJson(ShopModel::toJson(shop).toJsonValue().toObject()), shop);
}

// Apart from the lenient location ids, a wrong kind stops the read instead of falling back to a
// default.
TEST(ShopModel, AMemberOfTheWrongKindFailsTheRead)
{
    // One bad member per row, so a failure names its cause. 2.5 is no whole count and "3" is text
    // where a number is required. Coordinates do accept numeric text, but not empty or wordy text.
    const char *rows[] = {
        R"({"name":5})",         R"({"address":{"line1":7}})", R"({"phone":9822012345})",
        R"({"gstin":true})",     R"({"isActive":"yes"})",      R"({"userCount":2.5})",
        R"({"staffCount":"3"})", R"({"todaySales":"100"})",    R"({"createdAt":1712000000})",
        R"({"latitude":""})",    R"({"longitude":"east"})",
    };
    for (const char *row : rows)
        EXPECT_THROW(ShopModel::fromJson(shopJson(row)), JsonTypeError) << row;
}

// Two rules meet in one body: optional texts vanish when empty, while pincode, the two ids and the
// coordinates are written as null when unset.
TEST(ShopModel, CreateBodyLeavesOutEmptyOptionalTextsButKeepsLocationKeys)
{
    Shop shop = namedShop(QStringLiteral("9"));
    // Sets the optional to an empty text, which is not the same as leaving it unset; the key has
    // to be missing in this case too.
    shop.phone = QString();
    shop.email = QStringLiteral("a@example.com");
    shop.stateId = 27;
    shop.gstin = QStringLiteral("27AAPFU0939F1ZV");
    shop.address = QStringLiteral("MG Road");
    // Members in the order the service documents, byte for byte.
    EXPECT_EQ(ShopModel::toCreateJson(shop).toJson(),
              QByteArray(R"({"name":"Shop 9","address":"MG Road","email":"a@example.com",)"
                         R"("gstin":"27AAPFU0939F1ZV","pincode":null,"stateId":27,"cityId":null,)"
                         R"("latitude":null,"longitude":null})"));
}

// Nobody is signed in by the fixture, so a test that needs a user signs in itself. The repository
// comes after env because it is built from env.api().
class ShopListRemoteTest : public ::testing::Test
{
protected:
    NetworkTestEnvironment env;
    ShopsRepositoryImpl repository{std::make_shared<ShopsRemoteDataSource>(env.api())};
};

// Which shops are listed depends on the user: user 1 gets both, users 2 and 3 get shop 1.
TEST_F(ShopListRemoteTest, ListsTheSignedInUsersShopsInTheStoresOrder)
{
    struct Case
    {
        const char *user;
        QStringList shopIds;
    };
    const Case cases[] = {
        {"1", {QStringLiteral("1"), QStringLiteral("2")}}, // owner
        {"2", {QStringLiteral("1")}},                      // manager
        {"3", {QStringLiteral("1")}},                      // seller
    };
    for (const Case &c : cases) {
        env.signIn(QString::fromUtf8(c.user), QStringLiteral("1"));
        const ShopsResult result = shopListWait(repository.getShops());
        ASSERT_TRUE(result.isRight()) << c.user;
        EXPECT_EQ(shopIdsOf(result.rightValue()), c.shopIds) << c.user;
    }
    // Signs the owner in with shop 2 active instead of 1. The list and its order stay the same, so
    // the active shop neither filters nor sorts it.
    env.signIn(QStringLiteral("1"), QStringLiteral("2"));
    const ShopList shops = shopListWait(repository.getShops()).rightValue();
    ASSERT_EQ(shops.size(), 2);
    EXPECT_EQ(shops[0].name, u"Annapurna Kirana Store");
    EXPECT_EQ(shops[1].name, u"Annapurna Mart Baner");
    EXPECT_TRUE(shops[0].isActive);
    EXPECT_EQ(shops[0].latitude, 18.5134);
    const auto requests = env.requestsTo(QStringLiteral("/shops"));
    ASSERT_FALSE(requests.isEmpty());
    // The request carries no query, so the service has to work out the shops from the sign-in
    // alone.
    EXPECT_TRUE(requests.last().query.isEmpty());
}

TEST_F(ShopListRemoteTest, RefusesASignedOutCaller)
{
    // There was no sign-in before this call. The refusal must arrive as a server failure and not
    // as an empty list, which would look like a user without shops.
    const ShopsResult result = shopListWait(repository.getShops());
    ASSERT_TRUE(result.isLeft());
    EXPECT_TRUE(result.leftValue().isServerFailure());
}

// Replaces the answer of /shops with other bodies and statuses to fix which ones give rows, which
// give an empty list and which give a Failure.
TEST_F(ShopListRemoteTest, ReadsTheRowsOfEachAnswerShape)
{
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    // One id is a number and the other is text; both are expected as text.
    const QByteArray twoShops = R"([{"id":12,"name":"Kirana"},{"id":"13","name":"Mart"}])";
    struct Case
    {
        const char *name;
        Fault fault;
        QStringList ids;                      // when the list is read
        std::optional<Failure::Kind> failure; // else
        QString message = {};
    };
    // Three outcomes are told apart. A successful answer without a list in a known place gives no
    // shops. A list with a row that can't be read fails as a whole with the network kind, even if
    // another row is good. A refused request gives the server kind with the service's message or a
    // default text, but a message that isn't text is itself unreadable and gives the network kind.
    const Case cases[] = {
        {"data list",
         Fault{.malformedBody = R"({"success":true,"data":)" + twoShops + "}"},
         {QStringLiteral("12"), QStringLiteral("13")},
         std::nullopt},
        {"bare list",
         Fault{.malformedBody = twoShops},
         {QStringLiteral("12"), QStringLiteral("13")},
         std::nullopt},
        {"data object",
         Fault{.malformedBody = R"({"success":true,"data":{"id":1}})"},
         {},
         std::nullopt},
        {"list under another key",
         Fault{.malformedBody = R"({"shops":)" + twoShops + "}"},
         {},
         std::nullopt},
        {"text", Fault{.malformedBody = "<html>ok</html>"}, {}, std::nullopt},
        {"latitude as numeric text",
         Fault{.malformedBody = R"({"data":[{"id":1,"latitude":"18.52"}]})"},
         {QStringLiteral("1")},
         std::nullopt},
        {"latitude as empty text",
         Fault{.malformedBody = R"({"data":[{"id":1,"latitude":""}]})"},
         {},
         Failure::Kind::network},
        {"row not an object",
         Fault{.malformedBody = R"({"data":[{"id":1},3]})"},
         {},
         Failure::Kind::network},
        {"refused with a message",
         Fault{.status = 503, .message = QStringLiteral("Shops down")},
         {},
         Failure::Kind::server,
         QStringLiteral("Shops down")},
        {"refused without a message",
         Fault{.status = 500, .malformedBody = R"({"success":false})"},
         {},
         Failure::Kind::server,
         QStringLiteral("Failed to load shops")},
        {"refused with a message of another kind",
         Fault{.status = 500, .malformedBody = R"({"success":false,"message":5})"},
         {},
         Failure::Kind::network},
    };
    for (const Case &c : cases) {
        env.server().server().injectFault(QStringLiteral("/shops"), c.fault);
        const ShopsResult result = shopListWait(repository.getShops());
        if (c.failure) {
            ASSERT_TRUE(result.isLeft()) << c.name;
            EXPECT_EQ(result.leftValue().kind, *c.failure) << c.name;
            // An empty message in the table means that the text isn't checked, as in the network
            // cases.
            if (!c.message.isEmpty()) {
                EXPECT_EQ(result.leftValue().message, c.message) << c.name;
            }
        } else {
            ASSERT_TRUE(result.isRight()) << c.name;
            EXPECT_EQ(shopIdsOf(result.rightValue()), c.ids) << c.name;
        }
    }
}

// Takes one cubit through a good load, a returned failure, a thrown error and a refresh. The steps
// build on each other, as the later ones need the two shops from the first.
TEST(ShopListingCubit, LoadShowsLoadingThenTheListAndKeepsTheListOnFailure)
{
    auto repository = std::make_shared<DelayedShopListRepository>();
    // One answer for each of the four loads below, in the order they are started; adding a load in
    // between shifts the rest.
    repository->answers = {
        {ShopsResult::right({namedShop(QStringLiteral("1")), namedShop(QStringLiteral("2"))})},
        {ShopsResult::left(Failure::server(QStringLiteral("Shops down")))},
        {ShopsResult::right({}), 0, true},
        {ShopsResult::right({namedShop(QStringLiteral("3"))})},
    };
    ShopListingCubit cubit(repository);

    // The task starts running when it is called and stops at the first wait, so holding it here
    // lets the test look at the state while the load is under way.
    auto load = cubit.loadInitialData();
    EXPECT_EQ(cubit.loading(), ListLoad::FirstPage);
    QCoro::waitFor(std::move(load));
    EXPECT_EQ(cubit.loading(), ListLoad::None);
    EXPECT_EQ(shopIdsOf(cubit.state().shops),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The row model is read after a pass of the event loop, whereas state() above can be read as
    // soon as the load ends.
    QCoreApplication::processEvents();
    EXPECT_EQ(cubit.shops()->rows().value(1).name, u"Shop 2");

    QCoro::waitFor(cubit.loadInitialData());
    EXPECT_EQ(cubit.errorMessage(), u"Shops down");
    EXPECT_EQ(cubit.state().shops.size(), 2) << "a failed load keeps the shown shops";

    // Looks at the state between the start and the end of the load: the old error is gone already,
    // but the shops are still there.
    auto thrown = cubit.loadInitialData();
    EXPECT_FALSE(cubit.state().errorMessage) << "a new load clears the error";
    EXPECT_EQ(cubit.state().shops.size(), 2);
    QCoro::waitFor(std::move(thrown));
    // The exception doesn't reach the caller of the load. Its text becomes the error message, and
    // loading must still end, or the view would stay busy for good.
    EXPECT_EQ(cubit.errorMessage(), u"list answer lost");
    EXPECT_EQ(cubit.loading(), ListLoad::None);

    auto refresh = cubit.refresh();
    EXPECT_EQ(cubit.loading(), ListLoad::Refresh) << "a refresh over shown shops is no first load";
    // With shops on screen the body keeps showing rows during a refresh.
    EXPECT_EQ(cubit.body(), ListBody::Rows);
    QCoro::waitFor(std::move(refresh));
    EXPECT_EQ(cubit.loading(), ListLoad::None);
    EXPECT_EQ(shopIdsOf(cubit.state().shops), QStringList{QStringLiteral("3")});
}

TEST(ShopListingCubit, RefreshOfAnEmptyListAlsoShowsLoading)
{
    // No answers are prepared, so the repository gives its default, a success with no shops.
    auto repository = std::make_shared<DelayedShopListRepository>();
    ShopListingCubit cubit(repository);
    auto refresh = cubit.refresh();
    EXPECT_EQ(cubit.loading(), ListLoad::Refresh);
    // The load kind is the same as in the refresh over shown shops, but with no rows to keep the
    // body is a skeleton.
    EXPECT_EQ(cubit.body(), ListBody::Skeleton);
    QCoro::waitFor(std::move(refresh));
    EXPECT_EQ(cubit.loading(), ListLoad::None);
}

// Several loads can be under way at once, and an answer may be applied only if its load is still
// the current one. The three blocks overtake a load by a newer load, by a reset and by closing.
TEST(ShopListingCubit, DropsAnswersOfLoadsOvertakenByANewerLoadOrAReset)
{
    const ShopsResult older = ShopsResult::right({namedShop(QStringLiteral("old"))});
    const ShopsResult newer = ShopsResult::right({namedShop(QStringLiteral("new"))});
    {
        auto repository = std::make_shared<DelayedShopListRepository>();
        // The first load takes 80 ms and the second 5 ms, so the answers arrive in the reverse
        // order of the calls.
        repository->answers = {{older, 80}, {newer, 5}};
        ShopListingCubit cubit(repository);
        auto first = cubit.loadInitialData();
        auto second = cubit.loadInitialData();
        QCoro::waitFor(std::move(second));
        // Waiting for the overtaken load as well is what makes the check count, as its late answer
        // has then had its chance to overwrite the list.
        QCoro::waitFor(std::move(first));
        EXPECT_EQ(shopIdsOf(cubit.state().shops), QStringList{QStringLiteral("new")})
            << "the older answer arrived last but was dropped";
        EXPECT_EQ(cubit.loading(), ListLoad::None);
    }
    {
        auto repository = std::make_shared<DelayedShopListRepository>();
        // The first load fills the list at once, so the reset has shops to clear while the second,
        // 30 ms long, is still running.
        repository->answers = {{older, 0}, {newer, 30}};
        ShopListingCubit cubit(repository);
        QCoro::waitFor(cubit.loadInitialData());
        auto running = cubit.loadInitialData();
        cubit.reset();
        EXPECT_EQ(cubit.state(), ShopListingState{});
        // The state is compared again after the late answer is in. It must not bring shops back or
        // leave any mark of a finished load.
        QCoro::waitFor(std::move(running));
        EXPECT_EQ(cubit.state(), ShopListingState{}) << "the session ended while it loaded";
    }
    {
        auto repository = std::make_shared<DelayedShopListRepository>();
        repository->answers = {{newer, 20}};
        ShopListingCubit cubit(repository);
        auto running = cubit.loadInitialData();
        // Closes the cubit in the middle of a load. The task must still run to its end without
        // putting its shops into the state.
        cubit.close();
        QCoro::waitFor(std::move(running));
        EXPECT_TRUE(cubit.state().shops.isEmpty());
    }
}

// Calls the load from script, as a QML view would, where nothing on the C++ side holds the
// returned task.
TEST(ShopListingCubit, ViewsCanStartALoad)
{
    auto repository = std::make_shared<DelayedShopListRepository>();
    repository->answers = {{ShopsResult::right({namedShop(QStringLiteral("1"))}), 5}};
    ShopListingCubit cubit(repository);
    QQmlEngine engine;
    QStringList warnings;
    // Collects what the engine reports so that the test can fail on it at the end, as such
    // warnings don't stop a script by themselves.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine,
                     [&warnings](const QList<QQmlError> &errors) {
                         for (const QQmlError &error : errors)
                             warnings.append(error.toString());
                     });
    // The cubit lives on the stack and has no parent. Without this the script engine would take
    // ownership of it in newQObject and could delete it during garbage collection.
    QQmlEngine::setObjectOwnership(&cubit, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("shopList"), engine.newQObject(&cubit));
    // If the method couldn't be called from script, the result would be an error value and not a
    // C++ exception, hence the isError() check.
    const QJSValue called = engine.evaluate(QStringLiteral("shopList.loadInitialData()"));
    EXPECT_FALSE(called.isError()) << called.toString().toStdString();
    EXPECT_EQ(cubit.loading(), ListLoad::FirstPage);
    // There is no task to wait for here, so the test polls while events run until the 5 ms answer
    // has been handled.
    EXPECT_TRUE(TestWait::until([&cubit] { return cubit.loading() == ListLoad::None; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(cubit.shops()->count(), 1);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}
