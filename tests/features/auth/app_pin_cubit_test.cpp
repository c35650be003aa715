/*
 * Drives the PIN gate through digit entry, checks and set-up against a fake repository, and pins
 * down what it sends and which states it passes through. A test signs in a locked session, opens a
 * gate on it and chooses the repository's answers. It then either types into the gate's entry,
 * where a pause starts the submit, or hands a PIN straight to submitPin. Results are read from the
 * gate, from the calls the repository logged and from the states gathered in `seen`; those arrive
 * through a listener, so tests settle or wait before reading them.
 */
#include "features/auth/presentation/cubits/app_pin_cubit.h"
#include "pin_screen_test_support.h"

#include <QSignalSpy>

namespace {

class AppPinCubitTest : public PinScreenTest
{
protected:
    // The gate of a locked session, with or without a PIN, its delivered states recorded.
    std::unique_ptr<AppPinCubit> openGate(bool hasAppPin)
    {
        // Comes before the gate is built, because resolveMode picks the starting mode from the
        // signed-in session: Verify when it has a PIN, Setup when it has none.
        signIn(pinTestSession(true, hasAppPin));
        auto gate = std::make_unique<AppPinCubit>(
            std::make_shared<GetPinStatusUseCase>(repository),
            AppPinCubit::resolveMode(*authStatus), std::make_shared<SetupAppPinUseCase>(repository),
            std::make_shared<VerifyAppPinUseCase>(repository), authStatus);
        gate->listen(gate.get(), [this](const AppPinState &state) { seen.append(state); });
        return gate;
    }

    QList<ActionStatus::Value> seenStatuses() const
    {
        QList<ActionStatus::Value> statuses;
        for (const auto &state : seen)
            statuses.append(state.status);
        return statuses;
    }

    // Shared by the gates a test opens, so a test that loops over cases clears it before opening
    // the next gate.
    QList<AppPinState> seen;
};

TEST_F(AppPinCubitTest, DigitEntryHoldsFourDigitsAndCompletesAfterAPause)
{
    auto gate = openGate(true);
    PinEntry &entry = *gate->entry();
    QSignalSpy completed(&entry, &PinEntry::completed);

    // The x is dropped, leaving 12, and the two-character press adds nothing. Removing the last
    // digit leaves 1, and of 9876 the entry takes 987 before it is full, which gives 1987.
    type(entry, QStringLiteral("1x2"));
    entry.press(QStringLiteral("12"));
    EXPECT_EQ(entry.length(), 2) << "only single digits are taken";
    entry.removeLast();
    type(entry, QStringLiteral("9876"));
    EXPECT_EQ(entry.pin(), QStringLiteral("1987")) << "a fifth digit is ignored";
    EXPECT_TRUE(completed.isEmpty()) << "the check waits for the pause";

    ASSERT_TRUE(waitUntil([&] { return !repository->calls.isEmpty(); }));
    EXPECT_EQ(repository->calls, QStringList{QStringLiteral("verify 1987")});
}

TEST_F(AppPinCubitTest, ADigitDeletedDuringThePauseAsksForFourDigits)
{
    auto gate = openGate(true);
    type(*gate->entry(), QStringLiteral("1234"));
    // Leaves 123 when the pause ends. The pause still runs out and submits, and the gate refuses
    // the short PIN itself without asking the repository.
    gate->entry()->removeLast();

    ASSERT_TRUE(waitUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.last(),
              AppPinState::failure(QStringLiteral("Please enter a 4-digit PIN"), 0, 5));
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_EQ(gate->entry()->length(), 0) << "a failure clears the digits";
}

TEST_F(AppPinCubitTest, WrongPinFailsWithTheNewCountAndEntryStaysOpenAtTheLimit)
{
    auto gate = openGate(true);
    repository->verifyAnswer = PinVerificationResult{.valid = false, .failedAttempts = 5};
    QSignalSpy shakes(gate.get(), &AppPinCubit::shake);

    QCoro::waitFor(gate->submitPin(QStringLiteral("1111")));
    // The task may finish before its last state has reached the listener, so the events are let
    // through before `seen` is read.
    settle();

    EXPECT_EQ(seenStatuses(),
              (QList<ActionStatus::Value>{ActionStatus::Loading, ActionStatus::Failure}));
    EXPECT_EQ(seen.last().errorMessage, QStringLiteral("Incorrect PIN. Please try again."));
    EXPECT_EQ(gate->attemptsUsed(), 5);
    EXPECT_EQ(shakes.count(), 1);
    EXPECT_EQ(gate->modeShown(), AppPinMode::Verify);
    type(*gate->entry(), QStringLiteral("12"));
    EXPECT_EQ(gate->entry()->length(), 2) << "the client never locks the user out";
}

TEST_F(AppPinCubitTest, ARefusedCheckTakesNoDigitsUntilItsPauseEnds)
{
    struct Case
    {
        const char *name;
        // How long the refusal lasts; no value means that waiting does not lift it.
        std::optional<qint64> retryInMs;
        bool unlockedAfterPause;
    };
    const Case cases[] = {
        {"pause after wrong tries", 60, true},
        {"locked until reset", std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        // The call count below is for one case, so calls logged by the case before must go.
        repository->calls.clear();
        auto gate = openGate(true);
        const QString refusal = QStringLiteral("Too many incorrect PIN attempts.");
        repository->verifyLocked = lockedPinCheck(refusal, c.retryInMs);

        QCoro::waitFor(gate->submitPin(QStringLiteral("1111")));
        settle();

        EXPECT_EQ(seen.last().errorMessage, refusal);
        EXPECT_TRUE(gate->lockedOut());
        type(*gate->entry(), QStringLiteral("12"));
        EXPECT_EQ(gate->entry()->length(), 0) << "no digits while refused";
        // Goes past the entry, which already takes no digits, to show that submitPin holds back by
        // itself while the gate is locked out.
        QCoro::waitFor(gate->submitPin(QStringLiteral("2222")));
        EXPECT_EQ(repository->calls.size(), 1) << "nothing is sent while refused";

        // The first case waits for the lock to lift. The second has no event to wait for, so it
        // lets the same 60 ms go by and then checks that the gate is still locked.
        if (c.unlockedAfterPause)
            EXPECT_TRUE(waitUntil([&] { return !gate->lockedOut(); }));
        else
            TestWait::quietWindow(60);
        EXPECT_EQ(gate->lockedOut(), !c.unlockedAfterPause);
        type(*gate->entry(), QStringLiteral("12"));
        EXPECT_EQ(gate->entry()->length(), c.unlockedAfterPause ? 2 : 0);
    }
}

TEST_F(AppPinCubitTest, RightPinUnlocksTheSessionOnceAndBlocksFurtherInput)
{
    auto gate = openGate(true);

    QCoro::waitFor(gate->submitPin(QStringLiteral("2468")));
    ASSERT_TRUE(waitUntil([&] { return authStatus->state().isAuthenticated(); }));

    EXPECT_TRUE(gate->unlocked());
    type(*gate->entry(), QStringLiteral("1"));
    EXPECT_EQ(gate->entry()->length(), 0);
    // The session is already open, so this second submit must end without a call; the count of one
    // below is the check that unlocked it.
    QCoro::waitFor(gate->submitPin(QStringLiteral("2468")));
    EXPECT_EQ(repository->calls.size(), 1);
}

TEST_F(AppPinCubitTest, ASecondSubmitWhileACheckRunsIsIgnored)
{
    auto gate = openGate(true);
    // Keeps the first check unanswered long enough for the second submit to arrive while it runs.
    repository->answerDelayMs = 50;

    // A QCoro task starts running as soon as it is called, so the first check is already under way
    // here although it is awaited last.
    auto first = gate->submitPin(QStringLiteral("1234"));
    QCoro::waitFor(gate->submitPin(QStringLiteral("5678")));
    QCoro::waitFor(std::move(first));

    EXPECT_EQ(repository->calls, QStringList{QStringLiteral("verify 1234")});
}

TEST_F(AppPinCubitTest, SetUpTakesThePinTwiceAndAMismatchStartsOver)
{
    auto gate = openGate(false);
    ASSERT_EQ(gate->modeShown(), AppPinMode::Setup);

    type(*gate->entry(), QStringLiteral("1234"));
    ASSERT_TRUE(waitUntil([&] { return gate->confirming(); }));
    EXPECT_EQ(gate->entry()->length(), 0) << "the confirmation starts with empty dots";

    type(*gate->entry(), QStringLiteral("4321"));
    // The first PIN was 1234, so 4321 fails the comparison inside the gate; no set-up request goes
    // out, as the single call checked at the end shows.
    ASSERT_TRUE(waitUntil([&] { return seenStatuses().contains(ActionStatus::Failure); }));
    settle();
    // The failure stays the state, for the view to tell, and the gate asks for a new PIN.
    EXPECT_EQ(seen.last(),
              AppPinState::failure(QStringLiteral("PINs do not match. Please try again."), 0, 5));
    EXPECT_EQ(gate->modeShown(), AppPinMode::Setup);
    EXPECT_FALSE(gate->confirming());

    // The first PIN was forgotten: the next one is a new first PIN, then it is confirmed.
    QCoro::waitFor(gate->submitPin(QStringLiteral("9999")));
    // Confirms the 9999 given just before. Had 1234 been kept, the first 9999 would have been
    // compared with it and failed, and no set-up call with 9999 twice would follow.
    QCoro::waitFor(gate->submitPin(QStringLiteral("9999")));
    EXPECT_EQ(repository->calls, QStringList{QStringLiteral("setup 9999 9999")});
    ASSERT_TRUE(waitUntil([&] { return authStatus->state().isAuthenticated(); }));
}

TEST_F(AppPinCubitTest, FailuresDuringSetUpStartTheSetUpOver)
{
    struct Case
    {
        const char *name;
        // Either the service's yes or no, or the text of an error. A plain no gets the gate's own
        // message, while an error's text is shown as it came.
        PinAnswer<bool> answer;
        QString toast;
    };
    const Case cases[] = {
        {"refused", false, QStringLiteral("Failed to set up PIN. Please try again.")},
        {"error", QStringLiteral("Session expired. Please log in again."),
         QStringLiteral("Session expired. Please log in again.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        auto gate = openGate(false);
        repository->setupAnswer = c.answer;
        QCoro::waitFor(gate->submitPin(QStringLiteral("1357")));
        // The first submit is merely remembered; this one matches it and sends the set-up request
        // that the case's answer makes fail.
        QCoro::waitFor(gate->submitPin(QStringLiteral("1357")));
        ASSERT_TRUE(waitUntil([&] { return gate->status() == ActionStatus::Failure; }));
        EXPECT_EQ(gate->errorMessage(), c.toast);
        EXPECT_EQ(gate->modeShown(), AppPinMode::Setup);
        EXPECT_FALSE(gate->confirming());

        // The set-up starts over: the next PIN is a new first PIN.
        repository->calls.clear();
        // Without this the repository would go on giving the failing answer to the second set-up.
        repository->setupAnswer = true;
        QCoro::waitFor(gate->submitPin(QStringLiteral("2468")));
        EXPECT_TRUE(gate->confirming());
        QCoro::waitFor(gate->submitPin(QStringLiteral("2468")));
        EXPECT_EQ(repository->calls, QStringList{QStringLiteral("setup 2468 2468")});
    }
}

TEST_F(AppPinCubitTest, TheServiceDecidesWhetherAPinExists)
{
    // The locked session says there is a PIN; the status says there is none.
    auto gate = openGate(true);
    // Set after the gate has opened in Verify from the session's flag, so the change to Setup can
    // come from nothing but the loaded status.
    repository->status = PinStatus{.hasPin = false, .failedAttempts = 0};
    QCoro::waitFor(gate->loadAttemptStatus());
    EXPECT_EQ(gate->mode(), AppPinMode::Setup);
    EXPECT_EQ(gate->modeShown(), AppPinMode::Setup);

    // A check answered with "no PIN" switches to set-up as well.
    auto second = openGate(true);
    repository->verifyAnswer = PinVerificationResult{.valid = false, .hasPin = false};
    QCoro::waitFor(second->submitPin(QStringLiteral("1234")));
    EXPECT_EQ(second->state(), AppPinState::initial(AppPinMode::Setup, 0, 5));

    // And a status that reports a PIN and two failures turns set-up into verify.
    auto third = openGate(false);
    repository->status = PinStatus{.hasPin = true, .failedAttempts = 2};
    QCoro::waitFor(third->loadAttemptStatus());
    EXPECT_EQ(third->state(), AppPinState::initial(AppPinMode::Verify, 2, 5));
    // A wrong PIN then keeps asking for the PIN, though the session's own flag still says none.
    repository->verifyAnswer = PinVerificationResult{.valid = false, .failedAttempts = 3};
    // The answer replaced just above still said there is no PIN, which would have turned this gate
    // to set-up. modeShown is what the gate asks for, and it holds Verify even while the state is
    // a failure.
    QCoro::waitFor(third->submitPin(QStringLiteral("1111")));
    EXPECT_EQ(third->state().status, ActionStatus::Failure);
    EXPECT_EQ(third->modeShown(), AppPinMode::Verify);
}

TEST_F(AppPinCubitTest, AStatusThatComesWhileANewPinIsConfirmedKeepsTheFirstPinUnlessAPinExists)
{
    struct Case
    {
        const char *name;
        bool hasPin;
        AppPinState afterStatus;
        QString call;
    };
    const Case cases[] = {
        {"still no PIN", false, AppPinState::confirmSetup(0, 5), QStringLiteral("setup 2580 2580")},
        {"a PIN exists", true, AppPinState::initial(AppPinMode::Verify, 1, 5),
         QStringLiteral("verify 2580")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->calls.clear();
        auto gate = openGate(false);
        QCoro::waitFor(gate->submitPin(QStringLiteral("2580")));
        ASSERT_TRUE(gate->confirming());
        // One digit of the confirmation is in the entry when the status arrives, so the test can
        // tell whether loading it wipes what the user has typed.
        type(*gate->entry(), QStringLiteral("2"));

        repository->status = PinStatus{.hasPin = c.hasPin, .failedAttempts = c.hasPin ? 1 : 0};
        QCoro::waitFor(gate->loadAttemptStatus());
        EXPECT_EQ(gate->state(), c.afterStatus);
        EXPECT_EQ(gate->entry()->length(), 1) << "the digits typed so far stay";

        gate->entry()->clear();
        // The same PIN tells the two cases apart: with the first PIN kept it confirms and sends
        // "setup 2580 2580", and with an existing PIN reported it is checked as "verify 2580".
        QCoro::waitFor(gate->submitPin(QStringLiteral("2580")));
        EXPECT_EQ(repository->calls, QStringList{c.call});
    }
}

TEST_F(AppPinCubitTest, AnUnreadableStatusKeepsTheGateAsItIs)
{
    auto gate = openGate(false);
    repository->statusThrows = true;
    QCoro::waitFor(gate->loadAttemptStatus());
    // Gives a state the time to arrive; without it the list could be empty just because nothing
    // had been delivered yet.
    settle();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(gate->state(), AppPinState::initial(AppPinMode::Setup, 0, 5));
}

} // namespace
