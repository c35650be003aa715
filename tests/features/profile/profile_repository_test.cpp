// The profile repository against the in-process stand-in service: loading, each section's
// save as the stand-in keeps it, the address ids, the logo, the password change and the
// deletion steps; calls without an answer; and that no password reaches a log line.
#include "core/crash_reporting/log_redactor.h"
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/storage/auth_local_provider.h"
#include "features/profile/data/datasources/profile_remote_data_source.h"
#include "features/profile/data/repositories/profile_repository_impl.h"
#include "features/shops/data/datasources/shops_remote_data_source.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "password_hash.h"

#include <QImage>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts the result into a std::optional, which can be default-constructed whether or not T can, so
// the waiting side never depends on T having an empty state.
template <typename T> QCoro::Task<std::optional<T>> profileSettledOptional(QCoro::Task<T> task)
{
    co_return co_await std::move(task);
}

// Runs the event loop until the task is done and hands back its result, which lets the tests call
// the asynchronous repository like plain functions. The dereference holds because the wrapper
// returns a filled optional whenever it ends normally.
template <typename T> T profileSettled(QCoro::Task<T> task)
{
    return *QCoro::waitFor(profileSettledOptional(std::move(task)));
}

// Kept outside the fixture because Qt takes the message handler as a plain function pointer, which
// cannot carry state of its own. A test that captures has to clear the list first.
QStringList capturedLogLines;
QtMessageHandler previousLogHandler = nullptr;

// Records each line and passes it on to the handler that was there before, so the usual test
// output stays visible during a capture.
void captureLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    capturedLogLines.append(message);
    if (previousLogHandler)
        previousLogHandler(type, context, message);
}

class ProfileRepositoryTest : public ::testing::Test
{
protected:
    // Each test gets its own environment with a signed-in session whose active shop is 1; the
    // request path and the stored record used below rely on that id. The repository is given a
    // function and not a fixed id, so the active shop is read from the session when it is needed.
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
        repository = makeRepository([session = env->session()] { return session->activeShopId(); });
    }
    void TearDown() override
    {
        // The repository is built on the environment's api, so it is released first.
        repository.reset();
        env.reset();
    }

    // The profile and shops repositories share one api, so injected faults and the request log
    // cover the state and city lookups of a save as well as the profile calls. The shop id is a
    // parameter so that a test can build a repository without an active shop.
    std::shared_ptr<ProfileRepositoryImpl> makeRepository(std::function<QString()> shopId) const
    {
        auto shops = std::make_shared<ShopsRepositoryImpl>(
            std::make_shared<ShopsRemoteDataSource>(env->api()));
        return std::make_shared<ProfileRepositoryImpl>(
            std::make_shared<ProfileRemoteDataSource>(env->api(), std::move(shopId)),
            std::move(shops));
    }

    DevServer &server() { return env->server().server(); }
    DemoStore &store() { return env->server().store(); }
    // Reads the record straight from the service's store, past the repository, to show what was
    // really kept. Shop 1 has to exist there, as the result is dereferenced unchecked.
    QJsonObject storedShop() { return *store().get(QStringLiteral("shops"), QStringLiteral("1")); }

    Profile load()
    {
        const auto result = profileSettled(repository->getProfile());
        EXPECT_TRUE(result.isRight())
            << (result.isLeft() ? result.leftValue().message.toStdString() : "");
        // A failed load is reported by the EXPECT above and then yields an empty profile. ASSERT
        // is no option here, since it can only be used in functions that return void.
        return result.isRight() ? result.rightValue() : Profile();
    }

    Either<Failure, bool> save(const Profile &profile, ProfileEditSection section)
    {
        return profileSettled(repository->updateProfile(profile, section));
    }

    // Searches backwards for the newest PATCH, because the log for this path can also hold
    // requests with other methods. Without one the body is empty, and an empty body passes any
    // "does not contain" check, so the tests assert that the save succeeded before looking for
    // absent keys.
    QByteArray lastPatchBody()
    {
        const auto requests = env->requestsTo(QStringLiteral("/shops/1/details"));
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->methodName == "PATCH")
                return it->body;
        }
        return {};
    }

    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<ProfileRepositoryImpl> repository;
};

} // namespace

TEST_F(ProfileRepositoryTest, LoadsTheActiveShopsProfile)
{
    const Profile profile = load();
    EXPECT_EQ(profile.id, "1");
    EXPECT_EQ(profile.storeName, "Annapurna Kirana Store");
    EXPECT_EQ(profile.ownerName, "Rajesh Sharma");
    EXPECT_EQ(profile.city, "Pune");
    EXPECT_EQ(profile.state, "Maharashtra");
    EXPECT_EQ(profile.gstNumber, "27AABCA1234F1Z9");
    EXPECT_EQ(profile.storeTypeId, 1);
}

// Bodies are compared as exact text, so the order of the keys counts as well as their values. Each
// save sends only its own section, and fields without a value go out as null, not left out. The
// three saves build on one another, and the final load checks them together.
TEST_F(ProfileRepositoryTest, EachSectionIsSentInItsOrderAndKeptByTheService)
{
    Profile profile = load();
    // Blanks are treated differently per section: here " U52100 " is sent trimmed and a GST number
    // of blanks becomes null, which is how a field gets cleared. The tagline in the store section
    // below keeps its blanks.
    profile = profile.copyWith({.businessRegistrationNumber = QStringLiteral(" U52100 "),
                                .gstNumber = QStringLiteral("   "),
                                .panNumber = QStringLiteral("ABCDE1234F")});
    ASSERT_TRUE(save(profile, ProfileEditSection::business).isRight());
    EXPECT_EQ(lastPatchBody(),
              R"({"businessDetails":{"businessRegistrationNumber":"U52100","gstNumber":null,)"
              R"("panNumber":"ABCDE1234F","vatNumber":null,"fssaiNumber":null}})");

    profile = profile.copyWith({.storeName = QStringLiteral("Annapurna Kirana"),
                                .storeTypeId = 2,
                                .tagline = QStringLiteral(" Fresh daily ")});
    ASSERT_TRUE(save(profile, ProfileEditSection::store).isRight());
    EXPECT_EQ(lastPatchBody(), R"({"storeName":"Annapurna Kirana","storeTypeId":2,)"
                               R"("tagline":" Fresh daily ","description":null})");

    // The address is edited as names but sent as ids: Mumbai becomes 26 and "maharashtra" becomes
    // 21, whatever the case of the letters.
    profile = profile.copyWith({.city = QStringLiteral("Mumbai"),
                                .ownerName = QStringLiteral("Rajesh S."),
                                .state = QStringLiteral("maharashtra")});
    ASSERT_TRUE(save(profile, ProfileEditSection::personal).isRight());
    EXPECT_EQ(lastPatchBody(),
              R"({"ownerName":"Rajesh S.","contactInfo":{"phoneNumber":"9822012345",)"
              R"("alternatePhoneNumber":null,"email":"annapurna.kirana@example.com",)"
              R"("website":null,"supportPhone":null,"supportEmail":null},)"
              R"("address":{"streetAddress":"Shop 4, Laxmi Road, Sadashiv Peth","landmark":null,)"
              R"("cityId":26,"stateId":21,"countryId":101,"pincode":"411030"}})");

    const Profile reloaded = load();
    EXPECT_EQ(reloaded.businessRegistrationNumber, "U52100");
    EXPECT_EQ(reloaded.gstNumber, std::nullopt);
    EXPECT_EQ(reloaded.storeName, "Annapurna Kirana");
    EXPECT_EQ(reloaded.storeTypeId, 2);
    EXPECT_EQ(reloaded.ownerName, "Rajesh S.");
    // Once ids are stored, the service answers with ids and no longer with names. The model passes
    // them on as text, and turning them back into names is left to the cubit.
    EXPECT_EQ(reloaded.state, "21");
    EXPECT_EQ(reloaded.city, "26");
}

// The receipt settings pass their two switches on: one request with those two and nothing of
// the owner's details, which stay as they are.
TEST_F(ProfileRepositoryTest, TheReceiptSwitchesAreSentAloneAndKept)
{
    const Profile before = load();
    // Both switches must start as on, or switching the logo off would prove nothing.
    ASSERT_TRUE(before.showStoreLogo && before.showGSTNumber);
    // Drops the request of the load above, so the count of one belongs to the save alone.
    server().clearRequestLog();
    ASSERT_TRUE(profileSettled(repository->updateReceiptSwitches(false, true)).isRight());
    EXPECT_EQ(server().requestLog().size(), 1);
    EXPECT_EQ(lastPatchBody(),
              R"({"receiptSettings":{"showStoreLogo":false,"showGSTNumber":true}})");

    const Profile after = load();
    EXPECT_FALSE(after.showStoreLogo);
    EXPECT_TRUE(after.showGSTNumber);
    // With the logo switch put back and the new updatedAt accepted, the two profiles must be equal
    // in full, so a change to any other compared field would fail here.
    EXPECT_EQ(after.copyWith({.showStoreLogo = true}),
              before.copyWith({.updatedAt = after.updatedAt}));
}

TEST_F(ProfileRepositoryTest, AnAddressThatCannotBeResolvedKeepsTheStoredOne)
{
    Profile profile = load();
    // The lookup fails: the state and city names stay as stored, no id is sent.
    server().injectFault(QStringLiteral("/geo/states"), Fault{.status = 500, .times = -1});
    // The save goes through even though the state list cannot be fetched; the ids are just left
    // out of the request.
    ASSERT_TRUE(save(profile, ProfileEditSection::personal).isRight());
    EXPECT_FALSE(lastPatchBody().contains("stateId"));
    EXPECT_FALSE(lastPatchBody().contains("cityId"));
    // Cleared before the second half, so that there the ids are missing because of the texts alone
    // and not because of a failing lookup.
    server().clearFaults();
    // A state text with a leading blank matches nothing either.
    profile = profile.copyWith(
        {.country = QStringLiteral("Nepal"), .state = QStringLiteral(" Maharashtra")});
    ASSERT_TRUE(save(profile, ProfileEditSection::personal).isRight());
    // "Id" covers the country, state and city keys at once. Pune is a valid city, but without a
    // matched state it gets no id either.
    EXPECT_FALSE(lastPatchBody().contains("Id"));
    EXPECT_EQ(storedShop().value("state").toString(), "Maharashtra");
    EXPECT_EQ(storedShop().value("city").toString(), "Pune");
    // The record still holds its names and gained no id, so an unresolved address changes nothing
    // in these fields.
    EXPECT_FALSE(storedShop().contains("stateId"));
}

// India is matched in any case and is also what an empty country stands for. A number is taken as
// the id itself, so "977" is sent as 977, and any other name sends no country id. The null in the
// last row marks that the key must be absent.
TEST_F(ProfileRepositoryTest, TheCountryIdFollowsTheCountryText)
{
    const struct
    {
        const char *country;
        const char *sent;
    } cases[] = {{"INDIA", R"("countryId":101)"},
                 {"", R"("countryId":101)"},
                 {"977", R"("countryId":977)"},
                 {"Nepal", nullptr}};
    for (const auto &c : cases) {
        Profile profile = load().copyWith({.country = QString::fromUtf8(c.country)});
        ASSERT_TRUE(save(profile, ProfileEditSection::personal).isRight());
        if (c.sent)
            EXPECT_TRUE(lastPatchBody().contains(c.sent)) << c.country;
        else
            EXPECT_FALSE(lastPatchBody().contains("countryId")) << c.country;
    }
}

TEST_F(ProfileRepositoryTest, ARefusedSaveGivesTheFieldErrorsByProfileField)
{
    const Profile profile = load().copyWith({.email = QStringLiteral("not-an-address")});
    const auto result = save(profile, ProfileEditSection::personal);
    ASSERT_TRUE(result.isLeft());
    EXPECT_TRUE(result.leftValue().isValidationFailure());
    // The e-mail is sent inside contactInfo, but its error arrives under the plain profile field
    // name, which is what the form looks up.
    EXPECT_EQ(result.leftValue().errors.value("email"), "Enter a valid email address");

    server().injectFault(QStringLiteral("/shops/1/details"),
                         Fault{.status = 400, .message = QStringLiteral("Shop is closed")});
    // The business section is used because it does not carry the bad e-mail, so the injected
    // answer is what fails the save. An answer with only a message becomes a server failure, not a
    // validation failure, and its text is kept as it came.
    const auto refused = save(profile, ProfileEditSection::business);
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.leftValue(), Failure::server(QStringLiteral("Shop is closed")));
}

TEST_F(ProfileRepositoryTest, CallsWithoutAnAnswerFailAndNothingIsAnsweredLocally)
{
    // Loaded while the service still runs, to have a complete profile for the save that must fail
    // afterwards.
    const Profile profile = load();
    env->stopServer();
    const auto loaded = profileSettled(repository->getProfile());
    ASSERT_TRUE(loaded.isLeft());
    // The failure carries a text key and not a sentence; the cubit's displayMessage turns it into
    // readable text.
    EXPECT_EQ(loaded.leftValue(), Failure::network(QStringLiteral("error_network")));
    EXPECT_TRUE(save(profile, ProfileEditSection::store).isLeft());
    EXPECT_TRUE(
        profileSettled(repository->updateProfileImage(QStringLiteral("/nope.png"))).isLeft());
    EXPECT_TRUE(profileSettled(repository->getAccountDeletionSteps()).isLeft());
    const auto changed = profileSettled(
        repository->changePassword(QStringLiteral("anything"), QStringLiteral("Another@123")));
    ASSERT_TRUE(changed.isLeft());
    EXPECT_EQ(changed.leftValue().message, "error_network");
}

TEST_F(ProfileRepositoryTest, WithoutAnActiveShopNothingIsSent)
{
    // Replaces the fixture's repository with one whose shop id is empty, while the session itself
    // stays signed in.
    repository = makeRepository([] { return QString(); });
    server().clearRequestLog();
    const auto loaded = profileSettled(repository->getProfile());
    ASSERT_TRUE(loaded.isLeft());
    EXPECT_EQ(loaded.leftValue(), Failure::server(QStringLiteral("error_no_shop")));
    // The missing shop is noticed before any request is made, so the failure cannot come from the
    // service.
    EXPECT_TRUE(server().requestLog().isEmpty());
}

TEST_F(ProfileRepositoryTest, TheLogoIsUploadedAndServedWithTheProfile)
{
    // The directory and the file in it are deleted when this object goes out of scope, so it has
    // to outlive the upload. A real image is written because the upload reads the file from disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(path, "PNG"));
    ASSERT_TRUE(profileSettled(repository->updateProfileImage(path)).isRight());
    const Profile profile = load();
    ASSERT_TRUE(profile.imageUrl);
    // The file name is left open; what counts is that the address points into the uploads and
    // keeps the image type.
    EXPECT_TRUE(profile.imageUrl->contains("/uploads/")) << profile.imageUrl->toStdString();
    EXPECT_TRUE(profile.imageUrl->endsWith(".png"));
}

// The steps depend on each other. Two refused attempts come first, and the change after them still
// works with the original password, so a refusal leaves it in force. The last change then starts
// from the password set just before.
TEST_F(ProfileRepositoryTest, ThePasswordChangesOnlyWithTheRightCurrentPassword)
{
    const auto wrong = profileSettled(
        repository->changePassword(QStringLiteral("Wrong@123"), QStringLiteral("Fresh@2024")));
    ASSERT_TRUE(wrong.isLeft());
    EXPECT_EQ(wrong.leftValue(), Failure::server(QStringLiteral("Current password is incorrect")));

    // The screen's rule is the service's: six characters pass, five are refused by name.
    const auto short5 = profileSettled(
        repository->changePassword(QStringLiteral("Demo@1234"), QStringLiteral("Ab@12")));
    ASSERT_TRUE(short5.isLeft());
    EXPECT_EQ(short5.leftValue(),
              Failure::server(QStringLiteral("New password must be at least 6 characters")));
    ASSERT_TRUE(profileSettled(repository->changePassword(QStringLiteral("Demo@1234"),
                                                          QStringLiteral("Ab@123")))
                    .isRight());

    const auto changed = profileSettled(
        repository->changePassword(QStringLiteral("Ab@123"), QStringLiteral("Fresh@2024")));
    ASSERT_TRUE(changed.isRight());
    // Looks at the stored hash itself: only the newest password may match, and the one before it
    // must not.
    const QString hash =
        store().get(QStringLiteral("users"), QStringLiteral("1"))->value("passwordHash").toString();
    EXPECT_TRUE(PasswordHash::matches(hash, QStringLiteral("Fresh@2024")));
    EXPECT_FALSE(PasswordHash::matches(hash, QStringLiteral("Ab@123")));
}

// The change is tried against an injected server error, repeated, and tried again with the server
// stopped, so the lines written on failing calls are captured too. The secrets are distinctive
// words, which makes a plain text search reliable.
TEST_F(ProfileRepositoryTest, NoPasswordOfAChangeReachesALogLine)
{
    // Debug lines are switched on for all categories, as a password written only at debug level
    // would otherwise go unnoticed.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    capturedLogLines.clear();
    previousLogHandler = qInstallMessageHandler(&captureLogLine);
    server().injectFault(QStringLiteral("/auth/password/change"),
                         Fault{.status = 500, .message = QStringLiteral("Server down")});
    profileSettled(
        repository->changePassword(QStringLiteral("OldSecret#1"), QStringLiteral("NewSecret#2")));
    profileSettled(
        repository->changePassword(QStringLiteral("OldSecret#1"), QStringLiteral("NewSecret#2")));
    env->stopServer();
    profileSettled(
        repository->changePassword(QStringLiteral("OldSecret#1"), QStringLiteral("NewSecret#2")));
    // The handler and the filter rules belong to the whole process, so both are reset before the
    // first ASSERT, which would leave the test early and carry them into the next one.
    qInstallMessageHandler(previousLogHandler);
    QLoggingCategory::setFilterRules(QString());
    // With no captured lines the loop below would pass without checking anything.
    ASSERT_FALSE(capturedLogLines.isEmpty());
    // The body as the crash breadcrumbs keep it.
    capturedLogLines.append(LogRedactor::summarizeBody(
        QStringLiteral(R"({"oldPassword":"OldSecret#1","newPassword":"NewSecret#2"})"), true));
    for (const QString &line : capturedLogLines) {
        EXPECT_FALSE(line.contains(QStringLiteral("OldSecret"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("NewSecret"))) << line.toStdString();
    }
}

// The steps come as a list with a note, the legal page as HTML text that is handed on unchanged at
// least at its start, where the heading is checked.
TEST_F(ProfileRepositoryTest, TheDeletionStepsAndLegalPagesLoad)
{
    const auto steps = profileSettled(repository->getAccountDeletionSteps());
    ASSERT_TRUE(steps.isRight());
    EXPECT_EQ(steps.rightValue().steps.size(), 3);
    EXPECT_EQ(steps.rightValue().note, "This action is permanent.");

    const auto page =
        profileSettled(repository->getLegalPage(QStringLiteral("legal/privacy-policy")));
    ASSERT_TRUE(page.isRight());
    EXPECT_TRUE(page.rightValue().startsWith("<h1>Privacy Policy</h1>"));
}
