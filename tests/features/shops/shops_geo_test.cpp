// The state and city lists of the shop form: the repository against the stand-in service, the
// state holder over a scripted repository, and reading the entries.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "features/shops/data/datasources/shops_remote_data_source.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "features/shops/domain/entities/geo_entries.h"
#include "features/shops/presentation/cubit/shop_form_cubit.h"

#include <QCoro/QCoroTimer>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QJsonObject geoEntry(const QJsonValue &id, const QJsonValue &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

// Answers each call after its own delay, so tests can let answers overtake each other.
class ScriptedShopsRepository : public ShopsRepository
{
public:
    struct Answer
    {
        Either<Failure, QJsonArray> result = Either<Failure, QJsonArray>::right({});
        int delayMs = 0;
    };
    Answer states;
    QHash<int, Answer> cities;

    QCoro::Task<Either<Failure, QList<Shop>>> getShops() override
    {
        co_return Either<Failure, QList<Shop>>::right({});
    }

    QCoro::Task<Either<Failure, QJsonArray>> getStates(std::optional<int>) override
    {
        const Answer answer = states;
        co_await QCoro::sleepFor(std::chrono::milliseconds(answer.delayMs));
        co_return answer.result;
    }
    QCoro::Task<Either<Failure, QJsonArray>> getCities(int stateId) override
    {
        const Answer answer = cities.value(stateId);
        co_await QCoro::sleepFor(std::chrono::milliseconds(answer.delayMs));
        co_return answer.result;
    }
};

using GeoResult = Either<Failure, QJsonArray>;

// QCoro::waitFor needs a default-constructible result, which Either is not.
QCoro::Task<std::optional<GeoResult>> geoSettled(QCoro::Task<GeoResult> call)
{
    co_return co_await std::move(call);
}

GeoResult geoWait(QCoro::Task<GeoResult> call)
{
    return *QCoro::waitFor(geoSettled(std::move(call)));
}

} // namespace

TEST(GeoEntries, ReadsIdsFromNumbersOrTheirTextAndLeavesOutEntriesWithoutOne)
{
    const QJsonArray entries{
        geoEntry(7, QStringLiteral("Goa")),
        geoEntry(QStringLiteral("12"), QStringLiteral("Kerala")),
        geoEntry(QStringLiteral("x1"), QStringLiteral("Nowhere")),
        geoEntry(2.5, QStringLiteral("Half")),
        geoEntry(QJsonValue(), QStringLiteral("Nothing")),
        geoEntry(9, 42),
    };
    const QVariantList options = GeoEntries::options(entries);
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[0].toMap().value(QStringLiteral("value")).toInt(), 7);
    EXPECT_EQ(options[1].toMap().value(QStringLiteral("value")).toInt(), 12);
    EXPECT_EQ(options[1].toMap().value(QStringLiteral("label")).toString(), u"Kerala");
    EXPECT_EQ(options[2].toMap().value(QStringLiteral("label")).toString(), u"42");
}

TEST(GeoEntries, MatchesANameContainedEitherWayIgnoringCase)
{
    const QJsonArray states{geoEntry(1, QStringLiteral("Goa")),
                            geoEntry(2, QStringLiteral("NCT of Delhi")),
                            geoEntry(3, QStringLiteral("Karnataka"))};
    struct Case
    {
        const char *name;
        std::optional<int> id;
    };
    const Case cases[] = {
        {"Delhi", 2},           // part of the list's name
        {"karnataka state", 3}, // the list's name is part of it
        {"GOA", 1},             // case does not matter
        {"Tamil Nadu", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GeoEntries::matchByName(states, QString::fromUtf8(c.name)), c.id) << c.name;

    const QJsonArray badName{geoEntry(1, 5)};
    EXPECT_THROW(GeoEntries::matchByName(badName, QStringLiteral("Goa")), std::runtime_error);
}

TEST(ShopFormCubit, LoadStatesShowsLoadingThenTheListAndKeepsTheListsWithTheErrorOnFailure)
{
    auto repository = std::make_shared<ScriptedShopsRepository>();
    repository->states.result = GeoResult::right({geoEntry(1, QStringLiteral("Goa"))});
    ShopFormCubit cubit(repository);
    EXPECT_TRUE(cubit.state().states.isEmpty());
    EXPECT_FALSE(cubit.isGeoLoading());

    auto load = cubit.loadStates();
    EXPECT_TRUE(cubit.isGeoLoading());
    QCoro::waitFor(std::move(load));
    EXPECT_FALSE(cubit.isGeoLoading());
    EXPECT_EQ(cubit.stateCount(), 1);

    repository->states.result = GeoResult::left(Failure::network(QStringLiteral("bad data")));
    QCoro::waitFor(cubit.loadStates());
    EXPECT_EQ(cubit.stateCount(), 1);
    EXPECT_FALSE(cubit.isGeoLoading());
    EXPECT_EQ(cubit.statesError(), u"bad data");

    repository->states.result = GeoResult::right({geoEntry(1, QStringLiteral("Goa"))});
    QCoro::waitFor(cubit.loadStates());
    EXPECT_EQ(cubit.statesError(), QString()) << "a load that succeeds clears the error";
}

TEST(ShopFormCubit, CitiesOfTheLatestStateWinAndAFailureEmptiesThem)
{
    auto repository = std::make_shared<ScriptedShopsRepository>();
    repository->cities[1] = {GeoResult::right({geoEntry(10, QStringLiteral("Panaji"))}), 80};
    repository->cities[2] = {GeoResult::right({geoEntry(20, QStringLiteral("Pune")),
                                               geoEntry(21, QStringLiteral("Mumbai"))}),
                             5};
    ShopFormCubit cubit(repository);

    auto slow = cubit.loadCities(1);
    auto fast = cubit.loadCities(2);
    QCoro::waitFor(std::move(fast));
    QCoro::waitFor(std::move(slow));
    EXPECT_EQ(cubit.cityCount(), 2) << "the older answer arrived last but was dropped";
    EXPECT_FALSE(cubit.isGeoLoading());

    repository->cities[3] = {GeoResult::left(Failure::network(QStringLiteral("bad data"))), 0};
    QCoro::waitFor(cubit.loadCities(3));
    EXPECT_EQ(cubit.cityCount(), 0);
    EXPECT_EQ(cubit.citiesError(), u"bad data") << "a failed load is told, not shown as no cities";
    QCoro::waitFor(cubit.loadCities(2));
    EXPECT_EQ(cubit.cityCount(), 2);
    EXPECT_EQ(cubit.citiesError(), QString()) << "a load that succeeds clears the error";
}

TEST(ShopFormCubit, EmitsNothingOnceClosed)
{
    auto repository = std::make_shared<ScriptedShopsRepository>();
    repository->states = {GeoResult::right({geoEntry(1, QStringLiteral("Goa"))}), 20};
    ShopFormCubit cubit(repository);
    auto load = cubit.loadStates();
    cubit.close();
    QCoro::waitFor(std::move(load));
    EXPECT_EQ(cubit.stateCount(), 0);
}

class ShopsRepositoryIntegrationTest : public ::testing::Test
{
protected:
    NetworkTestEnvironment env;
    ShopsRepositoryImpl repository{std::make_shared<ShopsRemoteDataSource>(env.api())};
};

TEST_F(ShopsRepositoryIntegrationTest, AsksForIndiasStatesAndAStatesCities)
{
    const auto states = geoWait(repository.getStates(7));
    ASSERT_TRUE(states.isRight());
    EXPECT_GT(states.rightValue().size(), 30);
    const auto stateRequests = env.requestsTo(QStringLiteral("/geo/states"));
    ASSERT_EQ(stateRequests.size(), 1);
    EXPECT_EQ(stateRequests[0].queryValue(QStringLiteral("countryId")), u"101");
    EXPECT_EQ(stateRequests[0].queryValue(QStringLiteral("limit")), u"100");

    const auto karnataka =
        GeoEntries::matchByName(states.rightValue(), QStringLiteral("Karnataka"));
    ASSERT_TRUE(karnataka);
    const auto cities = geoWait(repository.getCities(*karnataka));
    ASSERT_TRUE(cities.isRight());
    EXPECT_TRUE(GeoEntries::matchByName(cities.rightValue(), QStringLiteral("Bengaluru")));
    const auto cityRequests = env.requestsTo(QStringLiteral("/geo/cities"));
    ASSERT_EQ(cityRequests.size(), 1);
    EXPECT_EQ(cityRequests[0].queryValue(QStringLiteral("stateId")), QString::number(*karnataka));
    EXPECT_EQ(cityRequests[0].queryValue(QStringLiteral("limit")), u"500");
}

TEST_F(ShopsRepositoryIntegrationTest,
       AFailedCallIsAFailureMissingDataAnEmptyListAndUnreadableDataAFailure)
{
    struct Case
    {
        const char *name;
        Fault fault;
        std::optional<Failure::Kind> failure; // none: an empty list
        QString message;                      // of the failure, when given
    };
    const Case cases[] = {
        {"error status", Fault{.status = 500, .message = QStringLiteral("Geo service down")},
         Failure::Kind::server, QStringLiteral("Geo service down")},
        {"no answer", Fault{.dropConnection = true, .times = 2}, Failure::Kind::server,
         QStringLiteral("Failed to load states")},
        {"no data", Fault{.malformedBody = R"({"success":true})"}, std::nullopt, {}},
        {"page that is not JSON, as a success",
         Fault{.malformedBody = "<html>Log in to the shop Wi-Fi</html>"}, Failure::Kind::network,
         QStringLiteral("Failed to load states")},
        {"data not a list",
         Fault{.malformedBody = R"({"success":true,"data":"x"})"},
         Failure::Kind::network,
         {}},
        {"entry not an object",
         Fault{.malformedBody = R"({"success":true,"data":[1]})"},
         Failure::Kind::network,
         {}},
    };
    for (const Case &c : cases) {
        env.server().server().injectFault(QStringLiteral("/geo/states"), c.fault);
        const auto result = geoWait(repository.getStates());
        if (c.failure) {
            ASSERT_TRUE(result.isLeft()) << c.name;
            EXPECT_EQ(result.leftValue().kind, *c.failure) << c.name;
            if (!c.message.isEmpty()) {
                EXPECT_EQ(result.leftValue().message, c.message) << c.name;
            }
        } else {
            ASSERT_TRUE(result.isRight()) << c.name;
            EXPECT_TRUE(result.rightValue().isEmpty()) << c.name;
        }
    }
}
