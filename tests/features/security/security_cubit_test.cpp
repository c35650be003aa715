/*
 * Checks the state holders behind the PIN settings page and its PIN entry sheet, and then the data
 * source and repository beneath them. Page tests script a repository's answers, call the page and
 * compare the messages, the state and the session. Sheet tests type digits; the sheet gathers the
 * PINs step by step and hands them to the page, which calls the scripted repository. The last two
 * tests use the real data source and repository over the base fixture's repository instead.
 * Several results arrive through the event loop, so tests settle or wait before checking them.
 */
#include "core/localization/app_localizations.h"
#include "features/auth/data/datasources/auth_remote_provider.h"
#include "features/auth/pin_screen_test_support.h"
#include "features/security/data/datasources/security_local_data_source.h"
#include "features/security/data/repositories/security_repository_impl.h"
#include "features/security/domain/repositories/security_repository.h"
#include "features/security/presentation/cubits/security_cubit.h"
#include "features/security/presentation/cubits/security_pin_sheet_cubit.h"
#include "platform/testing/settled_task.h"

#include <QSignalSpy>
#include <type_traits>

namespace {

// Settings and PIN answers the test decides; a QString answer is the service's failure, a false
// one a refusal.
class ScriptedSecurityRepository : public SecurityRepository
{
public:
    // A user with a PIN that is not required and who may change that. A test that needs other
    // settings on the first load must set them before openPage.
    PinAnswer<SecuritySettings> settings =
        SecuritySettings{.hasPin = true, .requireAppPin = false, .canToggleRequirePin = true};
    PinAnswer<bool> requireAnswer = true;
    PinAnswer<bool> changeAnswer = true;
    PinAnswer<bool> removeAnswer = true;
    // Records the PIN operations in order with their arguments, before they are answered, so
    // refused ones are listed too. An empty list proves that the page or the sheet stopped the
    // request itself.
    QStringList calls;

    QCoro::Task<Either<Failure, SecuritySettings>> getSettings() override
    {
        co_return answer(settings);
    }
    QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool required) override
    {
        calls.append(QStringLiteral("require %1").arg(required));
        co_return answer(requireAnswer, Failure::server(QString()));
    }
    QCoro::Task<Either<Failure, bool>> changePin(QString currentPin, QString newPin) override
    {
        calls.append(QStringLiteral("change %1 %2").arg(currentPin, newPin));
        // A refusal is a validation failure without text, while a scripted message becomes a
        // server failure. This difference lets the page say that the PIN was wrong in one case and
        // that the change failed in the other.
        co_return answer(changeAnswer, Failure::validation(QString()));
    }
    QCoro::Task<Either<Failure, bool>> removePin(QString pin) override
    {
        calls.append(QStringLiteral("remove %1").arg(pin));
        co_return answer(removeAnswer, Failure::validation(QString()));
    }

private:
    // Maps a script to an answer: a text becomes a server failure with that message, false becomes
    // the given refusal, and anything else is the value itself.
    template <typename T>
    static Either<Failure, T> answer(const PinAnswer<T> &scripted, Failure refusal = {})
    {
        if (const auto *message = std::get_if<QString>(&scripted))
            return Either<Failure, T>::left(Failure::server(*message));
        const T value = std::get<T>(scripted);
        // Settings have no truth value to test, so this check must be compiled only for bool.
        if constexpr (std::is_same_v<T, bool>) {
            if (!value)
                return Either<Failure, T>::left(refusal);
        }
        return Either<Failure, T>::right(value);
    }
};

class SecurityCubitTest : public PinScreenTest
{
protected:
    void SetUp() override
    {
        PinScreenTest::SetUp();
        security = std::make_shared<ScriptedSecurityRepository>();
    }

    // The page's state holder of a signed-in user, settings loaded, messages recorded.
    std::unique_ptr<SecurityCubit> openPage(bool hasAppPin = true)
    {
        signIn(pinTestSession(false, hasAppPin, UserRole::shopAdmin));
        auto page = std::make_unique<SecurityCubit>(security, authStatus);
        // The listener is attached before the first load, so a failure of that load is recorded as
        // well. Each state that carries a message adds an entry, so comparing with a one-entry
        // list also proves that the message was not sent twice.
        page->listen(page.get(), [this](const SecurityState &state) {
            if (state.errorMessage)
                errors.append(*state.errorMessage);
            if (state.successMessage)
                successes.append(*state.successMessage);
        });
        QCoro::waitFor(page->loadSettings());
        settle();
        return page;
    }

    std::shared_ptr<ScriptedSecurityRepository> security;
    QStringList errors;
    QStringList successes;
};

// The session starts without a PIN. Turning the requirement on must still lock it, and the locked
// session must go on saying that no PIN exists.
TEST_F(SecurityCubitTest, TurningTheRequirementOnLocksTheSessionAtOnce)
{
    auto page = openPage(false);
    QCoro::waitFor(page->toggleRequireAppPin(true));
    // The lock reaches the session through the event loop and may come after the call has
    // returned, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return authStatus->state().isLocked(); }));
    EXPECT_FALSE(authStatus->state().session->hasAppPin) << "the gate opens in set-up mode";
    EXPECT_TRUE(page->requireAppPin());
    EXPECT_EQ(successes, QStringList{QStringLiteral("sec_success_require_pin_on")});
    EXPECT_EQ(page->changeStatus(), ActionStatus::Success);
    EXPECT_EQ(page->changeSuccessText(),
              AppLocalizations::tr(QStringLiteral("sec_success_require_pin_on")));
}

TEST_F(SecurityCubitTest, AFailedRequirementChangeMovesTheSwitchBack)
{
    struct Case
    {
        const char *name;
        PinAnswer<bool> answer;
        QString errorKey;
    };
    // A refusal and an ordinary service message end in the same general text, so the service's
    // words never reach the user. Only the message for a missing shop is recognised and given a
    // text of its own.
    const Case cases[] = {
        {"refused", false, QStringLiteral("sec_err_require_pin")},
        {"service message not shown", QStringLiteral("Server exploded"),
         QStringLiteral("sec_err_require_pin")},
        {"no shop selected", AuthRemoteProvider::noShopSelectedMessage(),
         QStringLiteral("error_no_shop")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so messages of the previous case must be cleared.
        errors.clear();
        security->requireAnswer = c.answer;
        auto page = openPage();
        QCoro::waitFor(page->toggleRequireAppPin(true));
        settle();
        // The switch was asked to turn on and must be off again, as the loaded settings say.
        EXPECT_FALSE(page->requireAppPin());
        EXPECT_EQ(errors, QStringList{c.errorKey});
        EXPECT_EQ(page->changeStatus(), ActionStatus::Failure);
        // The recorded errors are keys, while this text is already translated.
        EXPECT_EQ(page->changeErrorMessage(), AppLocalizations::tr(c.errorKey));
        // A failed change must not lock the session, unlike a successful one.
        EXPECT_TRUE(authStatus->state().isAuthenticated());
    }
}

TEST_F(SecurityCubitTest, TheRequirementStaysForUsersWhoMayNotChangeIt)
{
    // Set before openPage because the page reads its settings while it opens.
    security->settings =
        SecuritySettings{.hasPin = true, .requireAppPin = true, .canToggleRequirePin = false};
    auto page = openPage();
    QCoro::waitFor(page->toggleRequireAppPin(false));
    // The page itself turns the request down, so the repository is never called and no message is
    // needed from it.
    EXPECT_TRUE(security->calls.isEmpty());
    EXPECT_TRUE(page->requireAppPin());
}

TEST_F(SecurityCubitTest, ChangeAndRemoveReportTheirOutcomes)
{
    struct Case
    {
        const char *name;
        bool remove;
        PinAnswer<bool> answer;
        bool expected;
        QString errorKey;
        QString successKey;
    };
    // Each operation is tried with success, refusal and error. A refusal says that the PIN was
    // wrong; an error gives a general text for the operation, even where the service's message
    // speaks of an incorrect PIN and counts the attempts.
    const Case cases[] = {
        {"change", false, true, true, {}, QStringLiteral("sec_success_pin_updated")},
        {"change refused",
         false,
         false,
         false,
         QStringLiteral("sec_err_incorrect_current_pin"),
         {}},
        {"change error",
         false,
         QStringLiteral("Incorrect current PIN (1/5 attempts used)"),
         false,
         QStringLiteral("sec_err_update_pin"),
         {}},
        {"remove", true, true, true, {}, QStringLiteral("sec_success_pin_removed")},
        {"remove refused", true, false, false, QStringLiteral("sec_incorrect_pin"), {}},
        {"remove error",
         true,
         QStringLiteral("Incorrect PIN (1/5 attempts used)"),
         false,
         QStringLiteral("sec_err_remove_pin"),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        successes.clear();
        // Both answers are set alike because each case calls only one of the two operations.
        security->changeAnswer = c.answer;
        security->removeAnswer = c.answer;
        auto page = openPage();
        const bool done =
            c.remove
                ? QCoro::waitFor(page->removePin(QStringLiteral("1234")))
                : QCoro::waitFor(page->changePin(QStringLiteral("1234"), QStringLiteral("5678")));
        settle();
        EXPECT_EQ(done, c.expected);
        // A failed operation leaves the page loaded. The error status belongs to a failed load,
        // and here the settings are still good.
        EXPECT_EQ(page->state().status, SecurityStatus::loaded);
        EXPECT_EQ(errors, c.errorKey.isEmpty() ? QStringList() : QStringList{c.errorKey});
        EXPECT_EQ(successes, c.successKey.isEmpty() ? QStringList() : QStringList{c.successKey});
    }
}

TEST_F(SecurityCubitTest, RemovingThePinRecordsInTheSessionThatNoneExists)
{
    auto page = openPage(true);
    // The script changes only after openPage, so the page starts with a PIN and a load from now on
    // says that there is none.
    security->settings =
        SecuritySettings{.hasPin = false, .requireAppPin = false, .canToggleRequirePin = true};
    ASSERT_TRUE(QCoro::waitFor(page->removePin(QStringLiteral("1234"))));
    // The session is updated through the event loop, so the test waits for it. Removing the PIN
    // must also leave the user signed in, as checked next.
    ASSERT_TRUE(waitUntil([&] { return !authStatus->state().session->hasAppPin; }));
    EXPECT_TRUE(authStatus->state().isAuthenticated());
    EXPECT_FALSE(page->hasPin());
}

// Three loads in a row: the first fails with nothing to show, the second succeeds, and the third
// fails but must leave the settings of the second in place.
TEST_F(SecurityCubitTest, AFailedFirstLoadLeavesNoSettingsAndALaterOneKeepsThem)
{
    security->settings = QStringLiteral("Session expired. Please log in again.");
    auto page = openPage();
    EXPECT_FALSE(page->hasSettings());
    EXPECT_EQ(page->state().status, SecurityStatus::error);
    // The page shows its own text and not the session message that the repository answered.
    EXPECT_EQ(errors, QStringList{QStringLiteral("sec_err_load_settings")});

    security->settings = SecuritySettings{.hasPin = true};
    QCoro::waitFor(page->loadSettings());
    security->settings = QStringLiteral("offline");
    QCoro::waitFor(page->loadSettings());
    EXPECT_TRUE(page->hasSettings());
    EXPECT_TRUE(page->hasPin());
}

class SecurityPinSheetTest : public SecurityCubitTest
{
protected:
    // The sheet is given the page's address, so the page must live as long as the sheet uses it.
    // Tests create the page first, and so the sheet is destroyed before it.
    std::unique_ptr<SecurityPinSheetCubit> openSheet(SecurityCubit &page, PinSheetMode mode)
    {
        auto sheet = std::make_unique<SecurityPinSheetCubit>();
        sheet->setMode(mode);
        sheet->setSecurity(&page);
        return sheet;
    }

    // Types four digits and waits for the sheet to take them.
    void enter(SecurityPinSheetCubit &sheet, const QString &pin)
    {
        // Keeps a copy of the state to compare with. Either a changed state or an emptied entry
        // shows that the digits were taken.
        const auto before = sheet.state();
        type(*sheet.entry(), pin);
        ASSERT_TRUE(
            waitUntil([&] { return sheet.state() != before || sheet.entry()->length() == 0; }));
    }
};

// The steps count from zero: the current PIN, the new one and its confirmation.
TEST_F(SecurityPinSheetTest, ChangeTakesThreeStepsAndAMismatchStaysAtTheConfirmation)
{
    auto page = openPage();
    auto sheet = openSheet(*page, PinSheetMode::Change);

    enter(*sheet, QStringLiteral("1234"));
    EXPECT_EQ(sheet->step(), 1);
    EXPECT_EQ(sheet->titleKey(), QStringLiteral("sec_enter_new_pin"));
    enter(*sheet, QStringLiteral("5678"));
    EXPECT_EQ(sheet->step(), 2);
    enter(*sheet, QStringLiteral("5679"));
    // A wrong confirmation neither moves on nor starts over, and nothing has been sent to the
    // repository yet.
    EXPECT_EQ(sheet->step(), 2);
    EXPECT_EQ(sheet->errorMessage(), AppLocalizations::tr(QStringLiteral("sec_pins_not_match")));
    EXPECT_TRUE(security->calls.isEmpty());

    sheet->entry()->press(QStringLiteral("5"));
    EXPECT_TRUE(sheet->errorMessage().isEmpty()) << "typing clears the error";
    // With the 5 already pressed this completes 5678. The new PIN from the second step was kept
    // through the mismatch, so only the confirmation is typed again.
    type(*sheet->entry(), QStringLiteral("678"));
    ASSERT_TRUE(waitUntil([&] { return sheet->status() == ActionStatus::Success; }));
    EXPECT_EQ(security->calls, QStringList{QStringLiteral("change 1234 5678")});
}

TEST_F(SecurityPinSheetTest, ARefusalRestartsTheSheet)
{
    struct Case
    {
        const char *name;
        PinSheetMode mode;
        QStringList pins;
        QString errorKey;
    };
    // The sheet shows its own text for each mode, whatever the page reports. A refused change
    // gives the page sec_err_incorrect_current_pin but the sheet sec_err_update_pin; a remove
    // error gives the page sec_err_remove_pin but the sheet sec_incorrect_pin.
    const Case cases[] = {
        {"change",
         PinSheetMode::Change,
         {QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("2222")},
         QStringLiteral("sec_err_update_pin")},
        {"remove",
         PinSheetMode::Remove,
         {QStringLiteral("1111")},
         QStringLiteral("sec_incorrect_pin")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        security->changeAnswer = false;
        security->removeAnswer = QStringLiteral("Incorrect PIN (2/5 attempts used)");
        auto page = openPage();
        auto sheet = openSheet(*page, c.mode);
        for (const auto &pin : c.pins) {
            type(*sheet->entry(), pin);
            // The entry empties once a PIN is taken. Typing the next one earlier would mix its
            // digits with those still in the entry.
            ASSERT_TRUE(waitUntil([&] { return sheet->entry()->length() == 0; }));
        }
        ASSERT_TRUE(waitUntil([&] { return !sheet->errorMessage().isEmpty(); }));
        EXPECT_EQ(sheet->errorMessage(), AppLocalizations::tr(c.errorKey));
        // After a failure the user begins again at the first step, and the sheet must no longer be
        // busy so that it accepts digits.
        EXPECT_EQ(sheet->step(), 0);
        EXPECT_FALSE(sheet->busy());
    }
}

TEST_F(SecurityCubitTest, SettingsFollowTheSessionAndTheServicesPinStatus)
{
    struct Case
    {
        const char *name;
        UserRole role;
        bool superAdmin;
        bool mayToggle;
    };
    // Shop admins may change the requirement and managers and sellers may not. The super admin
    // case has the seller role on purpose, to show that the flag alone is enough.
    const Case cases[] = {
        {"shop admin", UserRole::shopAdmin, false, true},
        {"super admin", UserRole::seller, true, true},
        {"manager", UserRole::shopManager, false, false},
        {"seller", UserRole::seller, false, false},
    };
    // Whether a PIN exists and is required comes from this status, while the right to change it
    // comes from the signed-in session.
    repository->status = PinStatus{.hasPin = true, .pinRequired = false};
    SecurityLocalDataSource dataSource(repository);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UserSession session = pinTestSession(false, true, c.role);
        session.user.isSuperAdmin = c.superAdmin;
        signIn(session);
        const Either<Failure, SecuritySettings> settings = settled(dataSource.getSettings());
        ASSERT_TRUE(settings.isRight());
        EXPECT_EQ(settings.rightValue(),
                  (SecuritySettings{
                      .hasPin = true, .requireAppPin = false, .canToggleRequirePin = c.mayToggle}));
    }
}

TEST_F(SecurityCubitTest, TheRepositoryAnswersARefusalOrAnErrorOfTheSessionAsAFailure)
{
    signIn(pinTestSession(false, true, UserRole::shopAdmin));
    // This local repository hides the fixture's scripted one of the same name, so the calls below
    // run through the real code.
    SecurityRepositoryImpl security(std::make_shared<SecurityLocalDataSource>(repository));
    struct Case
    {
        const char *name;
        PinAnswer<bool> answer;
        std::optional<QString> failure;
    };
    // An absent failure text means success, while an empty one means a failure without a message.
    // A refusal gives the latter, and a service error keeps its message unchanged for the page to
    // recognise.
    const Case cases[] = {
        {"stored", true, std::nullopt},
        {"refused", false, QString()},
        {"service error", AuthRemoteProvider::noShopSelectedMessage(),
         AuthRemoteProvider::noShopSelectedMessage()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->requireAnswer = c.answer;
        const Either<Failure, bool> answer = settled(security.setRequireAppPin(true));
        ASSERT_EQ(answer.isLeft(), c.failure.has_value());
        if (c.failure) {
            EXPECT_EQ(answer.leftValue().message, *c.failure);
        }
    }
    // An exception from below must come back as a failure and not escape from the call.
    repository->statusThrows = true;
    EXPECT_TRUE(settled(security.getSettings()).isLeft());
}

} // namespace
