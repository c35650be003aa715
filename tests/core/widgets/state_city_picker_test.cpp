// The one state and city picker of the forms over a scripted list of places.
#include "core/services/geo/geo_directory.h"
#include "core/widgets/state_city_picker.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QHash>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using GeoResult = Either<Failure, QJsonArray>;

// The id goes in as a JSON number, while the picker takes and returns ids as text, such as "16".
QJsonObject place(int id, const QString &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

// Answers at once, or after its own delay so that answers can overtake each other; counts
// the calls and the answers given.
class ScriptedGeo : public GeoDirectory
{
public:
    // Left at its defaults, an answer is a successful empty list given without delay.
    struct Answer
    {
        GeoResult result = GeoResult::right({});
        int delayMs = 0;
    };
    Answer states;
    // Keyed by state id. A state with no entry gets the default answer, so it has no cities rather
    // than a failure.
    QHash<int, Answer> cities;
    int stateCalls = 0;
    QList<int> cityCalls;
    // Goes up only after an answer's delay has passed, so a test can wait until a late, outdated
    // answer has come in as well.
    int answered = 0;

    // A QCoro task starts running when it is called, so with no delay the answer is ready before
    // the call returns. That is why many tests below check the picker right after load() or
    // selectState() without waiting.
    QCoro::Task<GeoResult> getStates(std::optional<int>) override
    {
        ++stateCalls;
        co_return co_await answer(states);
    }
    QCoro::Task<GeoResult> getCities(int stateId) override
    {
        cityCalls.append(stateId);
        co_return co_await answer(cities.value(stateId));
    }

private:
    // Taken by value so the coroutine keeps its own copy across the sleep. A test may then change
    // the script while an answer is under way, and the answer still gives what was scripted when
    // it was asked for.
    QCoro::Task<GeoResult> answer(Answer given)
    {
        if (given.delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(given.delayMs));
        ++answered;
        co_return given.result;
    }
};

QStringList names(const QList<GeoPlace> &places)
{
    QStringList shown;
    for (const GeoPlace &shownPlace : places)
        shown.append(shownPlace.name);
    return shown;
}

class StateCityPickerTest : public ::testing::Test
{
protected:
    // Tests also call this midway to make the lists succeed again after a scripted failure. It
    // replaces the states' result and both city entries, delays included, but leaves the states'
    // delay, the call counts and the picker as they are.
    void SetUp() override
    {
        geo->states.result = GeoResult::right(
            {place(10, QStringLiteral("Goa")), place(16, QStringLiteral("Karnataka"))});
        geo->cities[10] = {GeoResult::right({place(100, QStringLiteral("Panaji"))})};
        geo->cities[16] = {GeoResult::right(
            {place(160, QStringLiteral("Bengaluru Urban")), place(161, QStringLiteral("Mysuru"))})};
    }

    // Declared before the picker because members are initialised in that order and the picker is
    // built from it.
    std::shared_ptr<ScriptedGeo> geo = std::make_shared<ScriptedGeo>();
    StateCityPicker picker{geo};
};

} // namespace

TEST_F(StateCityPickerTest, LoadsTheStatesOnceAndShowsThemAsRows)
{
    picker.load();
    picker.load();
    EXPECT_EQ(geo->stateCalls, 1);
    EXPECT_EQ(names(picker.state().states), QStringList({"Goa", "Karnataka"}));
    EXPECT_EQ(picker.statesStatus(), ActionStatus::Success);

    // The picker's state is checked at once, but the row model is read only after posted events
    // have been delivered.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(picker.statesModel()->count(), 2);
    EXPECT_EQ(picker.statesModel()->data(picker.statesModel()->index(1), Qt::UserRole + 1),
              QStringLiteral("Karnataka"));
}

TEST_F(StateCityPickerTest, ChoosingAStateClearsTheCityAndLoadsThatStatesCities)
{
    picker.load();
    picker.selectState(QStringLiteral("16"));
    picker.selectCity(QStringLiteral("161"));
    EXPECT_EQ(picker.cityName(), u"Mysuru");

    // Changing from Karnataka to Goa has to drop Mysuru, since a city id only makes sense within
    // its own state's list.
    picker.selectState(QStringLiteral("10"));
    EXPECT_EQ(picker.cityId(), QString());
    EXPECT_EQ(picker.stateName(), u"Goa");
    EXPECT_EQ(names(picker.state().cities), QStringList({"Panaji"}));
    picker.selectState(QStringLiteral("10"));
    EXPECT_EQ(geo->cityCalls, QList<int>({16, 10})) << "the chosen state is not asked for again";

    // An empty id clears the choice, and the city list goes with it.
    picker.selectState(QString());
    EXPECT_TRUE(picker.state().cities.isEmpty());
}

TEST_F(StateCityPickerTest, TheNewestStatesCitiesWinWhenAnOlderAnswerArrivesLast)
{
    picker.load();
    // Goa is asked for first but answers after 80 ms, and Karnataka second but after 5 ms, so the
    // outdated answer arrives last.
    geo->cities[10].delayMs = 80;
    geo->cities[16].delayMs = 5;
    // The states' own answer is already counted here, so the wait below is for exactly the two
    // city answers. Stopping after the first would end the test before Goa's late answer could do
    // any harm.
    const int before = geo->answered;
    picker.selectState(QStringLiteral("10"));
    picker.selectState(QStringLiteral("16"));
    EXPECT_EQ(picker.citiesStatus(), ActionStatus::Loading);
    ASSERT_TRUE(TestWait::until([&] { return geo->answered == before + 2; }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(names(picker.state().cities), QStringList({"Bengaluru Urban", "Mysuru"}));
    EXPECT_EQ(picker.citiesStatus(), ActionStatus::Success);
}

TEST_F(StateCityPickerTest, AFailedListSaysWhyAndRetryLoadsItAgain)
{
    geo->states.result = GeoResult::left(Failure::server(QStringLiteral("List unavailable")));
    picker.load();
    EXPECT_EQ(picker.statesErrorMessage(), u"List unavailable");
    EXPECT_EQ(picker.errorMessage(), u"List unavailable");
    // A repeated load() is ignored after a success but asks again after a failure, which makes
    // this the second call.
    picker.load();
    EXPECT_EQ(geo->stateCalls, 2) << "a failed list is not kept as loaded";

    // Only the script is repaired here. The error stays until retry() loads the list again.
    SetUp();
    picker.retry();
    EXPECT_EQ(picker.statesErrorMessage(), QString());
    EXPECT_EQ(picker.state().states.size(), 2);

    geo->cities[16] = {GeoResult::left(Failure::network(QStringLiteral("No connection")))};
    picker.selectState(QStringLiteral("16"));
    EXPECT_EQ(picker.citiesErrorMessage(), u"No connection");
    EXPECT_TRUE(picker.state().cities.isEmpty()) << "the failure is told, not shown as no cities";

    // This time it was the cities that failed, so retry() asks for state 16 once more, as the two
    // equal entries in the call list show.
    SetUp();
    picker.retry();
    EXPECT_EQ(picker.citiesErrorMessage(), QString());
    EXPECT_EQ(names(picker.state().cities), QStringList({"Bengaluru Urban", "Mysuru"}));
    EXPECT_EQ(geo->cityCalls, QList<int>({16, 16}));
}

TEST_F(StateCityPickerTest, AWantedPlaceIsChosenOnceTheListsHoldIt)
{
    struct Case
    {
        const char *state;
        const char *city;
        const char *stateId;
        const char *cityId;
    };
    // Names and ids are both accepted, and a partial name is enough: "bengaluru" finds "Bengaluru
    // Urban", id 160. An unknown state leaves both ids empty.
    const Case cases[] = {
        {"Karnataka", "Mysuru", "16", "161"},    // names, case kept
        {"karnataka", "bengaluru", "16", "160"}, // a looked-up address's names
        {"16", "161", "16", "161"},              // ids
        {"Kerala", "Kochi", "", ""},             // nothing matches
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        // Each case gets its own picker so that no earlier choice carries over. load() is not
        // called, because wantPlace() fetches the states itself.
        StateCityPicker fresh{geo};
        fresh.wantPlace(QString::fromUtf8(c.state), QString::fromUtf8(c.city));
        EXPECT_EQ(fresh.stateId(), QString::fromUtf8(c.stateId));
        EXPECT_EQ(fresh.cityId(), QString::fromUtf8(c.cityId));
    }
}

TEST_F(StateCityPickerTest, AWantedPlaceWaitsForAFailedListToLoadOnRetry)
{
    geo->states.result = GeoResult::left(Failure::server(QStringLiteral("List unavailable")));
    // The states fail, so nothing can be matched yet. The wanted place has to be remembered until
    // a retry brings the list.
    picker.wantPlace(QStringLiteral("Karnataka"), QStringLiteral("Mysuru"));
    EXPECT_EQ(picker.stateId(), QString());
    SetUp();
    // Set after SetUp() so that only Karnataka's cities fail. The first retry can then choose the
    // state while the wanted city goes on waiting, and the second retry completes it.
    geo->cities[16].result = GeoResult::left(Failure::server(QStringLiteral("List unavailable")));
    picker.retry();
    EXPECT_EQ(picker.stateName(), u"Karnataka");
    EXPECT_EQ(picker.citiesErrorMessage(), u"List unavailable");
    SetUp();
    picker.retry();
    EXPECT_EQ(picker.cityName(), u"Mysuru");
}

TEST_F(StateCityPickerTest, TheUsersOwnChoiceWinsOverAWantedPlaceStillLoading)
{
    picker.load();
    // The states are already loaded, so wantPlace() can choose Karnataka at once and its cities
    // are still on their way when Goa is selected.
    geo->cities[16].delayMs = 20;
    picker.wantPlace(QStringLiteral("Karnataka"), QStringLiteral("Mysuru"));
    picker.selectState(QStringLiteral("10"));
    // Read after Goa's immediate answer has been counted, so the one answer still to come is
    // Karnataka's. It must bring back neither that state nor Mysuru.
    const int before = geo->answered;
    ASSERT_TRUE(TestWait::until([&] { return geo->answered == before + 1; }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(picker.stateId(), u"10");
    EXPECT_EQ(picker.cityId(), QString());
}

TEST_F(StateCityPickerTest, EmitsNothingOnceClosed)
{
    geo->states.delayMs = 20;
    // The task is kept so the test can close the picker during the 20 ms delay and then run the
    // load to its end. The answer does arrive, but the state has to stay empty.
    auto load = picker.loadStates();
    picker.close();
    QCoro::waitFor(std::move(load));
    EXPECT_TRUE(picker.state().states.isEmpty());
}

TEST(GeoPlace, ReadsEntriesWithAnIdInTheirTextFormAndLeavesOutTheOthers)
{
    // Ids, names and pin codes may come as numbers or text and are all read as text, so 682001
    // becomes "682001". A null or absent id drops the entry, which leaves three of the five.
    const QJsonArray entries{
        place(7, QStringLiteral("Goa")),
        QJsonObject{{"id", "12"}, {"name", "Kerala"}, {"pin_code", 682001}},
        QJsonObject{{"id", QJsonValue()}, {"name", "Nothing"}},
        QJsonObject{{"name", "No id"}},
        QJsonObject{{"id", 9}, {"name", 42}},
    };
    const QList<GeoPlace> places = GeoPlace::listFrom(entries);
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[0], (GeoPlace{.id = "7", .name = "Goa"}));
    EXPECT_EQ(places[1], (GeoPlace{.id = "12", .name = "Kerala", .pincode = "682001"}));
    EXPECT_EQ(places[2].name, u"42");
}

TEST(GeoPlace, FindsAnEqualNameOrIdFirstThenANameContainedEitherWay)
{
    // "NCT of Delhi" stands before "Delhi" on purpose: a search that took the first partial match
    // would return id 2 for "Delhi" instead of the equal name's 4.
    const QList<GeoPlace> states{{.id = "1", .name = "Goa"},
                                 {.id = "2", .name = "NCT of Delhi"},
                                 {.id = "3", .name = "Karnataka"},
                                 {.id = "4", .name = "Delhi"}};
    struct Case
    {
        const char *wanted;
        const char *id; // empty: none
    };
    const Case cases[] = {
        {"Delhi", "4"},           // an equal name wins over one that contains it
        {"nct", "2"},             // part of the list's name
        {"delhi ncr", "4"},       // the first name contained in it
        {"karnataka state", "3"}, // the list's name is part of it
        {"GOA", "1"},             // case does not matter
        {"3", "3"},               // an id
        {"Tamil Nadu", ""},
        {"  ", ""},
    };
    for (const Case &c : cases) {
        // The result is null when nothing fits, including for blank text, so it is checked before
        // its id is read.
        const GeoPlace *found = GeoPlace::find(states, QString::fromUtf8(c.wanted));
        EXPECT_EQ(found ? found->id : QString(), QString::fromUtf8(c.id)) << c.wanted;
    }
}
