// The profile state holder over scripted repositories: readable place names, the store type
// name, failures that keep the loaded profile, and saves with and without field errors.
#include "features/auth/stub_auth_repository.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/presentation/cubits/profile_cubit.h"
#include "features/shops/shops_repository_double.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Answers from fields a test sets beforehand, so each test decides what the cubit is told. Loads
// are played back in order; every kind of save shares saveResult, and the logo upload has its own
// result, so one can fail while the other succeeds. The arguments are ignored, so the tests judge
// a save by the cubit's state alone.
class ScriptedProfileRepository : public ProfileRepository
{
public:
    QList<Either<Failure, Profile>> loads;
    Either<Failure, bool> saveResult = Either<Failure, bool>::right(true);
    Either<Failure, bool> imageResult = Either<Failure, bool>::right(true);
    int loadCalls = 0;

    QCoro::Task<Either<Failure, Profile>> getProfile() override
    {
        // The answer is picked before the coroutine suspends, so overlapping loads get their
        // answers in the order they were started, not the order they finish. Past the end of the
        // script the last entry repeats. The list needs at least one entry, since last() is
        // evaluated on every call.
        const auto answer = loads.value(loadCalls, loads.last());
        ++loadCalls;
        // A real suspension lets a second load start while the first is still open.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return answer;
    }
    QCoro::Task<Either<Failure, bool>> updateProfile(Profile, ProfileEditSection) override
    {
        co_return saveResult;
    }
    QCoro::Task<Either<Failure, bool>> updateReceiptSwitches(bool, bool) override
    {
        co_return saveResult;
    }
    QCoro::Task<Either<Failure, bool>> updateProfileImage(QString) override
    {
        co_return imageResult;
    }
    QCoro::Task<Either<Failure, bool>> changePassword(QString, QString) override
    {
        co_return Either<Failure, bool>::right(true);
    }
    QCoro::Task<Either<Failure, AccountDeletionData>> getAccountDeletionSteps() override
    {
        co_return Either<Failure, AccountDeletionData>::left(Failure::server("none"));
    }
    QCoro::Task<Either<Failure, QString>> getLegalPage(QString) override
    {
        co_return Either<Failure, QString>::right({});
    }
};

// Stands in for the place lookup with two states and one city. A test can make the state list
// fail, or slow it down to hold a load open halfway.
class ScriptedGeo : public ShopsRepositoryDouble
{
public:
    bool failStates = false;
    int statesDelayMs = 0;
    int statesAsked = 0;
    QCoro::Task<Either<Failure, QJsonArray>> getStates(std::optional<int>) override
    {
        // Counted before the wait, so a count of 1 means a lookup is in flight and not that it has
        // finished.
        ++statesAsked;
        co_await QCoro::sleepFor(std::chrono::milliseconds(statesDelayMs));
        if (failStates)
            co_return Either<Failure, QJsonArray>::left(Failure::network("down"));
        co_return Either<Failure, QJsonArray>::right(
            QJsonArray{QJsonObject{{"id", 3}, {"name", "Goa"}},
                       QJsonObject{{"id", 21}, {"name", "Maharashtra"}}});
    }
    QCoro::Task<Either<Failure, QJsonArray>> getCities(int stateId) override
    {
        // The city id is text here while the state ids above are numbers, so the name lookup has
        // to match both JSON forms. A state other than 3 has no cities.
        co_return Either<Failure, QJsonArray>::right(
            stateId == 3 ? QJsonArray{QJsonObject{{"id", "12"}, {"name", "Panaji"}}}
                         : QJsonArray{});
    }
};

class ScriptedStoreTypes : public StubAuthRepository
{
public:
    QCoro::Task<Either<Failure, QList<StoreTypeModel>>> getStoreTypes() override
    {
        co_return authAnswer(QList<StoreTypeModel>{{.id = 4, .name = "Electronics"}});
    }
};

Profile placedProfile(const char *state, const char *city, const char *country = "101")
{
    Profile profile;
    profile.storeName = QStringLiteral("Gupta Stores");
    profile.state = QString::fromUtf8(state);
    profile.city = QString::fromUtf8(city);
    profile.country = QString::fromUtf8(country);
    return profile;
}

class ProfileCubitTest : public ::testing::Test
{
protected:
    std::shared_ptr<ScriptedProfileRepository> repository =
        std::make_shared<ScriptedProfileRepository>();
    std::shared_ptr<ScriptedGeo> geo = std::make_shared<ScriptedGeo>();

    // Called without an argument it hands the cubit a null auth repository, so most tests here
    // also show that a load ends without a source of store type names. The fixture keeps its own
    // pointers to the doubles and can change their answers after the cubit is built.
    std::unique_ptr<ProfileCubit> makeCubit(std::shared_ptr<AuthRepository> auth = {})
    {
        return std::make_unique<ProfileCubit>(repository, geo, std::move(auth));
    }
    static Either<Failure, Profile> loaded(Profile profile)
    {
        return Either<Failure, Profile>::right(std::move(profile));
    }
};

} // namespace

// A numeric state or city starts the lookup. In the first row 3 becomes Goa, and 12 becomes Panaji
// among the cities of state 3. In the second the state is already a name, so there is no state id
// to search under and the city stays 12, yet country 101 still turns into India. In the third, id
// 99 matches no state and both ids stay. In the last nothing is numeric, so even country 101 is
// left alone.
TEST_F(ProfileCubitTest, NumericPlacesGetTheirNamesAndCountry101ReadsIndia)
{
    const struct
    {
        const char *state;
        const char *city;
        const char *country;
        const char *shownState;
        const char *shownCity;
        const char *shownCountry;
    } cases[] = {
        {"3", "12", "101", "Goa", "Panaji", "India"},
        {"Goa", "12", "101", "Goa", "12", "India"},
        {"99", "12", "Nepal", "99", "12", "Nepal"},
        {"Goa", "Panaji", "101", "Goa", "Panaji", "101"},
    };
    for (const auto &c : cases) {
        repository->loads = {loaded(placedProfile(c.state, c.city, c.country))};
        // The fixture lives through the whole table, so the counter starts over with each new
        // script, and a new cubit keeps one row's state out of the next.
        repository->loadCalls = 0;
        auto cubit = makeCubit();
        QCoro::waitFor(cubit->loadProfile());
        ASSERT_TRUE(cubit->state().profile) << c.state;
        EXPECT_EQ(cubit->state().profile->state, c.shownState);
        EXPECT_EQ(cubit->state().profile->city, c.shownCity);
        EXPECT_EQ(cubit->state().profile->country, c.shownCountry);
        EXPECT_EQ(cubit->state().status, ActionStatus::Success);
    }
}

// Place names are an extra: when the state list fails, the profile is still shown with its raw id
// and the load counts as a success.
TEST_F(ProfileCubitTest, AFailedPlaceLookupKeepsTheIdsAndTheLoadStillEnds)
{
    geo->failStates = true;
    repository->loads = {loaded(placedProfile("3", "12"))};
    auto cubit = makeCubit();
    QCoro::waitFor(cubit->loadProfile());
    ASSERT_TRUE(cubit->state().profile);
    EXPECT_EQ(cubit->state().profile->state, "3");
    EXPECT_EQ(cubit->state().status, ActionStatus::Success);
}

TEST_F(ProfileCubitTest, AnEmptyStoreTypeGetsItsNameFromTheStoreTypes)
{
    // The profile carries only the id 4 and no type name; the name has to come from the entry with
    // that id in the auth repository's list.
    Profile profile = placedProfile("Goa", "Panaji");
    profile.storeTypeId = 4;
    repository->loads = {loaded(profile)};
    auto cubit = makeCubit(std::make_shared<ScriptedStoreTypes>());
    QCoro::waitFor(cubit->loadProfile());
    EXPECT_EQ(cubit->state().profile->storeType, "Electronics");
}

// The older load needs its 5 ms plus 80 ms for the states, while the newer one has no ids to look
// up and is done first. When the older one finally returns, it must not overwrite the newer
// profile.
TEST_F(ProfileCubitTest, AnOlderLoadArrivingLastIsDropped)
{
    Profile before = placedProfile("3", "12"); // its place names are looked up: slow
    before.storeName = QStringLiteral("Before the save");
    Profile after = placedProfile("Goa", "Panaji");
    after.storeName = QStringLiteral("After the save");
    repository->loads = {loaded(before), loaded(after)};
    geo->statesDelayMs = 80;
    auto cubit = makeCubit();
    auto older = cubit->loadProfile();
    auto newer = cubit->loadProfile();
    // The newer load is awaited first, then the older, so the checks run after the late answer has
    // had its chance to do harm.
    QCoro::waitFor(std::move(newer));
    QCoro::waitFor(std::move(older));
    ASSERT_TRUE(cubit->state().profile);
    EXPECT_EQ(cubit->state().profile->storeName, "After the save");
    EXPECT_EQ(cubit->state().status, ActionStatus::Success);
}

TEST_F(ProfileCubitTest, AFailedReloadKeepsTheLoadedProfileWithTheError)
{
    repository->loads = {loaded(placedProfile("Goa", "Panaji")),
                         Either<Failure, Profile>::left(Failure::network("error_network"))};
    auto cubit = makeCubit();
    QCoro::waitFor(cubit->loadProfile());
    // The second load draws the scripted failure. The profile of the first must survive it, so
    // that the screen can show the error over existing data.
    QCoro::waitFor(cubit->loadProfile());
    EXPECT_TRUE(cubit->state().profile);
    EXPECT_EQ(cubit->state().status, ActionStatus::Failure);
    EXPECT_EQ(cubit->state().errorMessage, "error_network");
}

TEST_F(ProfileCubitTest, ARefusedSaveFillsTheFieldErrorsAndTheNextSaveClearsThem)
{
    repository->loads = {loaded(placedProfile("Goa", "Panaji"))};
    auto cubit = makeCubit();
    QCoro::waitFor(cubit->loadProfile());
    repository->saveResult = Either<Failure, bool>::left(
        Failure::validation("Validation failed", {{"storeType", "Unknown type"}}));
    // A refused save returns false, and its message and field errors go to the save's own state
    // fields.
    EXPECT_FALSE(QCoro::waitFor(cubit->updateProfile(Profile(), ProfileEditSection::store)));
    EXPECT_EQ(cubit->state().saveStatus, ActionStatus::Failure);
    EXPECT_EQ(cubit->state().saveErrorMessage, "Validation failed");
    EXPECT_EQ(cubit->state().fieldErrors.value("storeType"), "Unknown type");

    repository->saveResult = Either<Failure, bool>::right(true);
    Profile saved = placedProfile("Goa", "Panaji");
    saved.storeName = QStringLiteral("Renamed");
    EXPECT_TRUE(QCoro::waitFor(cubit->updateProfile(saved, ProfileEditSection::store)));
    EXPECT_EQ(cubit->state().saveStatus, ActionStatus::Success);
    EXPECT_EQ(cubit->state().saveErrorMessage, QString());
    EXPECT_TRUE(cubit->state().fieldErrors.isEmpty());
    // The script still answers "Gupta Stores", so this holds only if the state takes over the
    // saved profile itself and does not end on a reloaded one.
    EXPECT_EQ(cubit->state().profile, saved);
}

TEST_F(ProfileCubitTest, ALogoUploadReloadsTheProfile)
{
    Profile withLogo = placedProfile("Goa", "Panaji");
    withLogo.imageUrl = QStringLiteral("http://127.0.0.1/uploads/a.png");
    // The second entry is the reload after the upload. An upload reports only true or false, so
    // the new image address can reach the state only by reading the profile again.
    repository->loads = {loaded(placedProfile("Goa", "Panaji")), loaded(withLogo)};
    auto cubit = makeCubit();
    QCoro::waitFor(cubit->loadProfile());
    EXPECT_TRUE(QCoro::waitFor(cubit->updateProfileImage(QStringLiteral("/tmp/a.png"))));
    EXPECT_EQ(cubit->state().profile, withLogo);
    EXPECT_EQ(cubit->state().logoStatus, ActionStatus::Success);

    repository->imageResult =
        Either<Failure, bool>::left(Failure::server("Failed to update image"));
    EXPECT_FALSE(QCoro::waitFor(cubit->updateProfileImage(QStringLiteral("/tmp/a.png"))));
    EXPECT_EQ(cubit->state().logoStatus, ActionStatus::Failure);
    EXPECT_EQ(cubit->state().logoErrorMessage, "Failed to update image");
}

TEST_F(ProfileCubitTest, AHolderClosedWhileThePlacesLoadEmitsNothingMore)
{
    geo->statesDelayMs = 50;
    repository->loads = {loaded(placedProfile("3", "12"))};
    auto cubit = makeCubit();
    auto task = cubit->loadProfile();
    // Closing must fall between the profile's arrival and the place names, and waiting for the
    // state request hits that gap without a guessed delay.
    ASSERT_TRUE(TestWait::until([&] { return geo->statesAsked == 1; }));
    cubit->close();
    // The task is run to its end after the close, so a late emission would show. The missing
    // profile also proves that nothing is published before the names are settled.
    QCoro::waitFor(std::move(task));
    EXPECT_FALSE(cubit->state().profile);
}
