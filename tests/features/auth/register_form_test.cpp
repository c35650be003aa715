// The registration's state holders: the checks and the request of RegisterFormCubit, the store
// types, and the address lookup of the form's map pin against the stand-in service.
#include "core/network/network_test_support.h"
#include "core/services/location/reverse_geocoding_client.h"
#include "core/widgets/state_city_picker.h"
#include "features/auth/data/models/auth_request_models.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubits/register_form_cubit.h"
#include "features/auth/presentation/cubits/register_shop_form_state.h"
#include "features/auth/presentation/cubits/store_types_cubit.h"
#include "features/auth/stub_auth_repository.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Records registrations and answers them as told; every other call is a test fault.
class RegistrationRepository : public AuthRepository
{
public:
    // Each request that gets past the cubit's checks lands here in order, so the size tells a test
    // whether a call was made and how often.
    QList<RegisterRequestModel> registrations;
    std::optional<QString> refusal; // the service's refusal
    // A longer wait keeps the request in flight, so that a test can look at the Loading status and
    // submit again meanwhile.
    int delayMs = 0;
    // Left unset, getStoreTypes() answers with a refusal; any list that is set, even an empty one,
    // is a success.
    std::optional<QList<StoreTypeModel>> storeTypes;

    QCoro::Task<Either<Failure, UserSession>> registerUser(RegisterRequestModel request) override
    {
        // Recorded before the wait and before the refusal is looked at, so a call that is still
        // running or later turned down counts too.
        registrations.append(request);
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        if (refusal)
            co_return authRefusal<UserSession>(*refusal);
        UserSession session;
        session.accessToken = QStringLiteral("token");
        co_return authAnswer(session);
    }
    QCoro::Task<Either<Failure, QList<StoreTypeModel>>> getStoreTypes() override
    {
        // The wait makes the answer arrive through the event loop, after the caller has gone on,
        // which lets a test see the loading hint first.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // Read after the wait, so what counts is the value at the time of the answer and not at
        // the time of the call.
        if (!storeTypes)
            co_return authRefusal<QList<StoreTypeModel>>(
                QStringLiteral("Failed to get store types"));
        co_return authAnswer(QList<StoreTypeModel>(*storeTypes));
    }

    QCoro::Task<Either<Failure, std::optional<UserSession>>> checkSession() override
    {
        unexpected();
    }
    QCoro::Task<Either<Failure, bool>> logout() override { unexpected(); }
    QCoro::Task<Either<Failure, UserSession>> login(LoginRequestModel) override { unexpected(); }
    QCoro::Task<Either<Failure, UserSession>> verifyOtp(OtpRequestModel) override { unexpected(); }
    QCoro::Task<Either<Failure, bool>> sendOtp(QString) override { unexpected(); }
    QCoro::Task<Either<Failure, bool>> verifyResetOtp(QString, QString) override { unexpected(); }
    QCoro::Task<Either<Failure, bool>> forgotPassword(QString) override { unexpected(); }
    QCoro::Task<Either<Failure, bool>> resetPassword(QString, QString, QString) override
    {
        unexpected();
    }
    QCoro::Task<Either<Failure, bool>> setupAppPin(QString, QString) override { unexpected(); }
    QCoro::Task<Either<Failure, PinStatus>> getPinStatus() override { unexpected(); }
    QCoro::Task<Either<Failure, bool>> resetAppPin(QString, QString, QString, QString) override
    {
        unexpected();
    }
    QCoro::Task<Either<PinCheckFailure, PinVerificationResult>> verifyAppPin(QString) override
    {
        unexpected();
    }
    QCoro::Task<Either<Failure, bool>> changeAppPin(QString, QString, QString) override
    {
        unexpected();
    }
    QCoro::Task<Either<Failure, bool>> removeAppPin(QString) override { unexpected(); }
    QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool) override { unexpected(); }
    QCoro::Task<Either<Failure, std::optional<UserSession>>> getLocalSession() override
    {
        unexpected();
    }

private:
    // The overrides that call this contain no co_await or co_return and so are plain functions:
    // the exception leaves the call itself instead of being stored in a task. As this never
    // returns, they need no return statement.
    [[noreturn]] static void unexpected() { throw std::logic_error("not part of registration"); }
};

// An input that passes all the checks, with the optional fields empty or unset. The spaces and the
// country code are there on purpose: they show which fields are cleaned up before sending and
// which go out as typed.
RegisterFormInput validInput()
{
    return RegisterFormInput{
        .fullName = QStringLiteral("Asha Rao"),
        .shopName = QStringLiteral("Rao Stores"),
        .email = QStringLiteral("  asha@example.com "),
        .phone = QStringLiteral("+91 9876501234"),
        .password = QStringLiteral(" secret12 "),
        .pincode = QString(),
        .address = QString(),
        .storeTypeId = 2,
    };
}

// The fixture and the use case share one repository, so a test can script its answers after the
// cubit has been made. The repository has to be declared first because the cubit's initializer
// uses it.
class RegisterFormCubitTest : public ::testing::Test
{
protected:
    std::shared_ptr<RegistrationRepository> repository = std::make_shared<RegistrationRepository>();
    RegisterFormCubit cubit{std::make_shared<RegisterUseCase>(repository)};

    // Runs the event loop until the request has ended, so the status read afterwards is the final
    // one.
    void submit(RegisterFormInput input) { QCoro::waitFor(cubit.submitRegister(std::move(input))); }
};

} // namespace

// Each case but the first spoils a single field of a valid input, so only that field's check can
// fail. The empty form fails several checks at once and shows that the full name is looked at
// first.
TEST_F(RegisterFormCubitTest, ChecksTheInputInOrderAndShowsTheFirstFailure)
{
    struct Case
    {
        const char *name;
        std::function<void(RegisterFormInput &)> change;
        const char *message;
    };
    // Lengths are judged without surrounding spaces: "  abcdefg  " is eleven characters long but
    // counts as seven. The phone number has nine digits after the country code, one too few.
    const Case cases[] = {
        {"empty form", [](RegisterFormInput &in) { in = {}; }, "Please enter your full name"},
        {"blank full name", [](RegisterFormInput &in) { in.fullName = QStringLiteral("  "); },
         "Please enter your full name"},
        {"no shop name", [](RegisterFormInput &in) { in.shopName.clear(); },
         "Please enter your shop name"},
        {"no store type", [](RegisterFormInput &in) { in.storeTypeId.reset(); },
         "Please select a store type"},
        {"nine digits", [](RegisterFormInput &in) { in.phone = QStringLiteral("+91 987650123"); },
         "Please enter a valid 10-digit phone number"},
        {"seven characters in spaces",
         [](RegisterFormInput &in) { in.password = QStringLiteral("  abcdefg  "); },
         "Password must be at least 8 characters"},
        {"five-digit pincode", [](RegisterFormInput &in) { in.pincode = QStringLiteral("56000"); },
         "Please enter a valid 6-digit pincode"},
        {"seven-digit pincode",
         [](RegisterFormInput &in) { in.pincode = QStringLiteral("5600012"); },
         "Please enter a valid 6-digit pincode"},
        {"letters in pincode", [](RegisterFormInput &in) { in.pincode = QStringLiteral("56a001"); },
         "Please enter a valid 6-digit pincode"},
    };
    for (const Case &c : cases) {
        // Starts again from the valid input, so one case's change can't leak into the next. The
        // cubit is kept, so a failed check must not block the following submit.
        RegisterFormInput input = validInput();
        c.change(input);
        submit(input);
        EXPECT_EQ(cubit.status(), ActionStatus::Failure) << c.name;
        EXPECT_EQ(cubit.errorMessage(), QString::fromUtf8(c.message)) << c.name;
    }
    // A failed check ends the submit before the repository is called, for all the cases above.
    EXPECT_TRUE(repository->registrations.isEmpty());
}

TEST_F(RegisterFormCubitTest, SendsThePasswordAsTypedAndTheOptionalFieldsOnlyWhenGiven)
{
    RegisterFormInput input = validInput();
    input.pincode = QStringLiteral("  560001 ");
    input.address = QStringLiteral(" MG Road ");
    input.stateId = 16;
    input.cityId = 40;
    // Eight decimals, so that rounding the coordinates to fewer places on the way would be
    // noticed.
    input.latitude = 12.97161234;
    input.longitude = 77.59461234;
    submit(input);
    ASSERT_EQ(cubit.status(), ActionStatus::Success) << cubit.errorMessage().toStdString();
    ASSERT_EQ(repository->registrations.size(), 1);
    // The check is made on the JSON object built from the request, so it covers the field names as
    // well as the values.
    const QJsonObject sent =
        AuthRequestJson::toJson(repository->registrations[0]).toJsonValue().toObject();
    // The password keeps its outer spaces, although its length is checked without them: " secret12
    // " has ten characters and counts as eight. The phone number loses its +91, and pincode and
    // email lose their padding.
    EXPECT_EQ(sent.value(u"password").toString(), u" secret12 ");
    EXPECT_EQ(sent.value(u"phone").toString(), u"9876501234");
    EXPECT_EQ(sent.value(u"pincode").toString(), u"560001");
    EXPECT_EQ(sent.value(u"email").toString(), u"asha@example.com");
    EXPECT_EQ(sent.value(u"storeTypeId").toInt(), 2);
    EXPECT_EQ(sent.value(u"stateId").toInt(), 16);
    EXPECT_EQ(sent.value(u"cityId").toInt(), 40);
    EXPECT_DOUBLE_EQ(sent.value(u"latitude").toDouble(), 12.97161234);
    EXPECT_DOUBLE_EQ(sent.value(u"longitude").toDouble(), 77.59461234);

    // The same cubit submits again after a success, this time with none of the optional fields.
    submit(validInput());
    ASSERT_EQ(repository->registrations.size(), 2);
    const QJsonObject bare =
        AuthRequestJson::toJson(repository->registrations[1]).toJsonValue().toObject();
    // Asks for the key itself, because value() on a missing key also converts to an empty string
    // or zero and would hide a field sent empty.
    for (const char *absent : {"pincode", "address", "stateId", "cityId", "latitude", "longitude"})
        EXPECT_FALSE(bare.contains(QLatin1String(absent))) << absent;
}

TEST_F(RegisterFormCubitTest, ARefusalShowsTheServicesMessageAndASecondSubmitWhileRunningIsIgnored)
{
    repository->refusal = QStringLiteral("Phone number already registered");
    repository->delayMs = 30;
    // A QCoro task starts at once and runs up to its first real wait, here the repository's 30 ms,
    // so Loading is visible before anything is awaited.
    auto first = cubit.submitRegister(validInput());
    EXPECT_EQ(cubit.status(), ActionStatus::Loading);
    // Comes back without a second request, as the first is still running.
    QCoro::waitFor(cubit.submitRegister(validInput()));
    // The first task must finish before the test ends, since it still works on the fixture's
    // cubit.
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(repository->registrations.size(), 1);
    EXPECT_EQ(cubit.errorMessage(), u"Phone number already registered");
}

TEST(StoreTypesCubit, LoadsWhenMadeAndAFailureShowsItsErrorUntilARetryLoads)
{
    auto repository = std::make_shared<RegistrationRepository>();
    repository->storeTypes =
        QList<StoreTypeModel>{{.id = 3, .name = QStringLiteral("Pharmacy")},
                              {.id = 1, .name = QStringLiteral("Kirana"), .isActive = false}};
    // The constructor itself starts the load; no further call is needed.
    StoreTypesCubit loaded(repository);
    EXPECT_EQ(loaded.hint(), u"Loading...");
    ASSERT_TRUE(TestWait::until([&] { return loaded.options().size() == 2; }));
    // The service's order is kept, with id 3 ahead of id 1, and the inactive type is still among
    // the two options.
    EXPECT_EQ(loaded.options()[0].label, u"Pharmacy");
    EXPECT_EQ(loaded.hint(), u"Select store type");

    // The first cubit already has its options, so this affects only the one made next.
    repository->storeTypes.reset();
    StoreTypesCubit failed(repository);
    ASSERT_TRUE(TestWait::until([&] { return failed.status() == ActionStatus::Failure; }));
    EXPECT_TRUE(failed.options().isEmpty());
    // The hint goes back to the normal text after a failure; the error is told through
    // errorMessage() alone, and only by the cubit whose load failed.
    EXPECT_EQ(failed.hint(), u"Select store type");
    EXPECT_EQ(failed.errorMessage(), u"Failed to get store types");
    EXPECT_TRUE(loaded.errorMessage().isEmpty());

    repository->storeTypes = QList<StoreTypeModel>{{.id = 3, .name = QStringLiteral("Pharmacy")}};
    failed.retry();
    ASSERT_TRUE(TestWait::until([&] { return failed.options().size() == 1; }));
    EXPECT_TRUE(failed.errorMessage().isEmpty());
}

TEST(GeocodedAddress, BuildsTheAddressLineAndPincodeFromTheAnswer)
{
    struct Case
    {
        const char *answer;
        const char *line;
        const char *pincode;
        const char *city;
    };
    // The town or village stands in when there is no city, and the county stays out of the line.
    // Of the postcode only digits count, six at most: "560 001" gives 560001, "40360199" gives
    // 403601, and "4036" stays short.
    const Case cases[] = {
        {R"({"address":{"road":"MG Road","suburb":"Shivaji Nagar","city":"Bengaluru",
             "postcode":"560 001"}})",
         "MG Road, Shivaji Nagar, Bengaluru", "560001", "Bengaluru"},
        {R"({"address":{"town":"Margao","postcode":"40360199"}})", "Margao", "403601", "Margao"},
        {R"({"address":{"village":"Ponda","county":"South Goa","postcode":"4036"}})", "Ponda",
         "4036", "Ponda"},
        {R"({"address":{"state":"Goa"}})", "", "", ""},
    };
    for (const Case &c : cases) {
        const auto address =
            GeocodedAddress::fromAnswer(QJsonDocument::fromJson(c.answer).object());
        ASSERT_TRUE(address) << c.answer;
        EXPECT_EQ(address->addressLine, QString::fromUtf8(c.line)) << c.answer;
        EXPECT_EQ(address->pincodeDigits(), QString::fromUtf8(c.pincode)) << c.answer;
        EXPECT_EQ(address->city, QString::fromUtf8(c.city)) << c.answer;
    }
    // An answer without an address is an ordinary result and gives nothing, while a road that is a
    // number instead of text throws.
    EXPECT_FALSE(GeocodedAddress::fromAnswer(
        QJsonDocument::fromJson(R"({"error":"Unable to geocode"})").object()));
    EXPECT_THROW(
        GeocodedAddress::fromAnswer(QJsonDocument::fromJson(R"({"address":{"road":5}})").object()),
        std::runtime_error);
}

class RegisterShopFormLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the client is made, so that its lookups go to the test server.
        qputenv("QUILLO_GEOCODE_URL",
                (env.server().baseUrl().toString() + QStringLiteral("map/reverse")).toUtf8());
        QCoro::waitFor(places.loadStates());
        form.setPlaces(&places);
        form.setGeocoder(std::make_shared<ReverseGeocodingClient>());
    }
    // The variable belongs to the whole process and would otherwise point later tests at a server
    // that has gone.
    void TearDown() override { qunsetenv("QUILLO_GEOCODE_URL"); }

    // Members are destroyed in reverse order: the form goes before the picker it points to, and
    // the picker before the environment whose API it uses.
    NetworkTestEnvironment env;
    StateCityPicker places{std::make_shared<ShopsRepositoryImpl>(env.api())};
    RegisterShopFormState form;
};

TEST_F(RegisterShopFormLookupTest, APinFillsAddressPincodeStateAndCity)
{
    // A pincode already typed is replaced by the one found for the pin.
    form.setProperty("pincode", QStringLiteral("111111"));
    auto lookup = form.resolveAddress(12.9720, 77.5950);
    EXPECT_EQ(form.resolveStatus(), ActionStatus::Loading);
    EXPECT_EQ(form.locationText(), u"Resolving address…");
    QCoro::waitFor(std::move(lookup));

    EXPECT_EQ(form.resolveStatus(), ActionStatus::Success);
    // The coordinates are shown with four decimals, so 12.972 reads 12.9720.
    EXPECT_EQ(form.locationText(), u"Pinned: 12.9720, 77.5950");
    EXPECT_EQ(form.address(), u"MG Road, Shivaji Nagar, Bengaluru");
    EXPECT_EQ(form.pincode(), u"560001");
    EXPECT_EQ(places.stateName(), u"Karnataka");
    // The state is set when the lookup ends, but the city may follow later, so it is waited for.
    ASSERT_TRUE(TestWait::until([&] { return !places.cityId().isEmpty(); }));
    EXPECT_EQ(places.cityName(), u"Bengaluru");
}

TEST_F(RegisterShopFormLookupTest, APointWithoutAnAddressOrAFailedLookupChangesOnlyThePin)
{
    form.setProperty("address", QStringLiteral("Typed street"));
    places.selectState(QStringLiteral("10"));
    // Selecting a state starts loading its cities, and one can be picked only once they are there.
    ASSERT_TRUE(TestWait::until([&] { return !places.state().cities.isEmpty(); }));
    const QString cityId = places.state().cities.first().id;
    places.selectCity(cityId);

    QCoro::waitFor(form.resolveAddress(-40.0, 10.0)); // the stand-in knows no address there
    // The next lookup is for a point that has an address, so its failure comes from the 503 alone.
    env.server().server().injectFault(QStringLiteral("/map/reverse"), Fault{.status = 503});
    QCoro::waitFor(form.resolveAddress(12.9720, 77.5950));

    EXPECT_TRUE(form.hasPin());
    // The pin has moved on from -40.0 to the second point although that lookup failed.
    EXPECT_DOUBLE_EQ(*form.latitude(), 12.9720);
    EXPECT_EQ(form.resolveStatus(), ActionStatus::Failure);
    EXPECT_EQ(form.address(), u"Typed street");
    EXPECT_EQ(places.stateId(), u"10");
    EXPECT_EQ(places.cityId(), cityId);
}

TEST_F(RegisterShopFormLookupTest, HintsFollowTheSelectionAndTheLoadingFlag)
{
    // Has no picker yet, so it shows the hints used before any places are set.
    RegisterShopFormState fresh;
    EXPECT_EQ(fresh.stateHint(), u"Select state");
    EXPECT_EQ(fresh.cityHint(), u"Select state first");
    EXPECT_EQ(fresh.locationText(), u"Mark shop on map (optional)");
    fresh.setPlaces(&places);
    places.selectState(QStringLiteral("10"));
    // Read straight after the selection, before the event loop can deliver the cities.
    EXPECT_EQ(fresh.cityHint(), u"Loading…");
    ASSERT_TRUE(TestWait::until([&] { return places.citiesStatus() != ActionStatus::Loading; }));
    EXPECT_EQ(fresh.cityHint(), u"Select city");
}
