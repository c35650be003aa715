// The state and city lists against the stand-in service.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/services/geo/geo_place.h"
#include "features/shops/data/datasources/shops_remote_data_source.h"
#include "features/shops/data/repositories/shops_repository_impl.h"

#include <gtest/gtest.h>

namespace {

using GeoResult = Either<Failure, QJsonArray>;

// QCoro::waitFor needs a default-constructible result, which Either is not.
QCoro::Task<std::optional<GeoResult>> geoSettled(QCoro::Task<GeoResult> call)
{
    co_return co_await std::move(call);
}

// Blocks the test until the call ends; geoSettled returns a filled optional, so the dereference
// holds.
GeoResult geoWait(QCoro::Task<GeoResult> call)
{
    return *QCoro::waitFor(geoSettled(std::move(call)));
}

} // namespace

class ShopsRepositoryIntegrationTest : public ::testing::Test
{
protected:
    NetworkTestEnvironment env;
    // Built from env.api(), so env has to stay declared above it.
    ShopsRepositoryImpl repository{std::make_shared<ShopsRemoteDataSource>(env.api())};
};

TEST_F(ShopsRepositoryIntegrationTest, AsksForIndiasStatesAndAStatesCities)
{
    // The argument does not choose the country: 7 goes in, yet the request checked below carries
    // countryId 101.
    const auto states = geoWait(repository.getStates(7));
    ASSERT_TRUE(states.isRight());
    EXPECT_GT(states.rightValue().size(), 30);
    const auto stateRequests = env.requestsTo(QStringLiteral("/geo/states"));
    ASSERT_EQ(stateRequests.size(), 1);
    EXPECT_EQ(stateRequests[0].queryValue(QStringLiteral("countryId")), u"101");
    EXPECT_EQ(stateRequests[0].queryValue(QStringLiteral("limit")), u"100");

    const QList<GeoPlace> places = GeoPlace::listFrom(states.rightValue());
    const GeoPlace *karnataka = GeoPlace::find(places, QStringLiteral("Karnataka"));
    // find gives a null pointer when no name matches, so this must hold before karnataka->id is
    // read.
    ASSERT_TRUE(karnataka);
    const auto cities = geoWait(repository.getCities(karnataka->id.toInt()));
    ASSERT_TRUE(cities.isRight());
    EXPECT_TRUE(
        GeoPlace::find(GeoPlace::listFrom(cities.rightValue()), QStringLiteral("Bengaluru")));
    const auto cityRequests = env.requestsTo(QStringLiteral("/geo/cities"));
    // Exactly one request: the cities come in a single call with a limit of 500, and no further
    // page is asked for.
    ASSERT_EQ(cityRequests.size(), 1);
    EXPECT_EQ(cityRequests[0].queryValue(QStringLiteral("stateId")), karnataka->id);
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
    // A 500 status and a lost connection are both server failures, the first with the service's
    // own text and the second with a fixed one. A body that cannot be read as a list of objects is
    // a network failure instead, even though it arrived as a success. A success answer without
    // data is no failure and gives an empty list.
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
        // The fault is set just before the call it is meant for, since all cases share one path.
        env.server().server().injectFault(QStringLiteral("/geo/states"), c.fault);
        const auto result = geoWait(repository.getStates());
        if (c.failure) {
            // Stops the whole test, remaining cases included, because leftValue() below needs a
            // left result.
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
