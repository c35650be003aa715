/*
 * Gates the app behind a PIN, either checking an existing one or setting up a new one. A completed
 * entry goes to submitPin, which sends it to the verify request or to the two-step set-up,
 * depending on the mode. Results come back as states, and react turns them into unlocking, shaking
 * or clearing the entry. The mode and the attempt figures start from local values and are
 * corrected by the status request and by the verify answers. A lockout blocks entry independently
 * of the state.
 */
#include "features/auth/presentation/cubits/app_pin_cubit.h"

#include "core/di/service_registry.h"
#include "core/session/auth_status_cubit.h"
#include "features/auth/domain/usecases/auth_use_cases.h"

#include <algorithm>

namespace AppPinTexts {
const QString incorrectPin = QStringLiteral("Incorrect PIN. Please try again.");
const QString setupFailed = QStringLiteral("Failed to set up PIN. Please try again.");
} // namespace AppPinTexts

namespace {
constexpr int appPinCompleteDelayMs = 80;
}

AppPinCubit::AppPinCubit(QObject *parent)
    : AppPinCubit(sl<GetPinStatusUseCase>(), resolveMode(*sl<AuthStatusCubit>()),
                  sl<SetupAppPinUseCase>(), sl<VerifyAppPinUseCase>(), sl<AuthStatusCubit>(),
                  parent)
{
}

// Starts with 0 failed of 5 attempts, figures that stand until the status is read. The entry's
// callback names the same three conditions under which submitPin drops a PIN: unlocked, busy or
// locked out.
AppPinCubit::AppPinCubit(std::shared_ptr<GetPinStatusUseCase> status, AppPinMode initialMode,
                         std::shared_ptr<SetupAppPinUseCase> setup,
                         std::shared_ptr<VerifyAppPinUseCase> verify,
                         std::shared_ptr<AuthStatusCubit> authStatus, QObject *parent)
    : Cubit(AppPinState::initial(initialMode, 0, 5), parent)
    , m_status(std::move(status))
    , m_setup(std::move(setup))
    , m_verify(std::move(verify))
    , m_authStatus(std::move(authStatus))
    , m_mode(initialMode)
    , m_entry(new PinEntry(
          appPinCompleteDelayMs, [this] { return m_unlocked || busy() || m_lockedOut; }, this))
{
    // One lockout ends once, so the timer must not repeat.
    m_lockEnd.setSingleShot(true);
    connect(&m_lockEnd, &QTimer::timeout, this, [this] { setLockedOut(false); });
    connect(m_entry, &PinEntry::completed, this,
            [this](const QString &pin) { detachReported(submitPin(pin)); });
    listen(this, [this](const AppPinState &delivered) { react(delivered); });
}

AppPinCubit::~AppPinCubit() = default;

// Set-up needs a locked session that is present and has no app PIN. Every other case, a missing
// session included, asks for verification.
AppPinMode AppPinCubit::resolveMode(const AuthStatusCubit &authStatus)
{
    const AuthStatusState &session = authStatus.state();
    if (session.isLocked() && session.session && !session.session->hasAppPin)
        return AppPinMode::Setup;
    return AppPinMode::Verify;
}

AppPinMode AppPinCubit::modeShown() const
{
    // An initial state carries its own mode; for other states the member is used.
    if (state().status == ActionStatus::Initial)
        return state().mode;
    // The mode the service's status set; the session's own PIN flag reflects only the local copy
    // (none on a machine the user just signed in on).
    return m_mode;
}

void AppPinCubit::start()
{
    detachReported(loadAttemptStatus());
}

// Asks the service for the PIN status and replaces the local guess. A left answer and an exception
// both leave the answer empty.
QCoro::Task<void> AppPinCubit::loadAttemptStatus()
{
    const auto alive = guard();
    const auto status = m_status;
    std::optional<PinStatus> answer;
    try {
        const Either<Failure, PinStatus> read = co_await status->call();
        if (read.isRight())
            answer = read.rightValue();
    } catch (...) {
    }
    // The gate keeps its mode and figures when the status cannot be read.
    if (!answer || !alive)
        co_return;
    m_failedAttempts = answer->failedAttempts;
    m_maxAttempts = answer->maxAttempts;
    // Mode and figures are stored before the early returns below, so later states carry them even
    // when nothing is emitted now.
    m_mode = answer->hasPin ? AppPinMode::Verify : AppPinMode::Setup;
    // A status that comes late, while the user confirms a new PIN and the gate stays in set-up,
    // leaves the first PIN and the confirmation being typed alone.
    if (m_mode == AppPinMode::Setup && confirming())
        co_return;
    const AppPinState next = AppPinState::initial(m_mode, m_failedAttempts, m_maxAttempts);
    // Returning before the first PIN is forgotten and the state emitted means an answer that
    // changes nothing does not disturb the user.
    if (state() == next)
        co_return;
    // The gate asks for a PIN from the start, so a first set-up PIN taken meanwhile is dropped.
    m_newPin.forget();
    emitState(next);
}

// Entry point for both modes. The conditions are checked again because a PIN can arrive by a
// direct call, not just through the entry.
QCoro::Task<void> AppPinCubit::submitPin(QString pin)
{
    if (busy() || m_unlocked || m_lockedOut)
        co_return;
    // A short PIN fails locally, so no request is made and the attempt count stays as it is.
    if (pin.size() < PinEntry::pinLength) {
        emitState(AppPinState::failure(PinTexts::enterFourDigits, m_failedAttempts, m_maxAttempts));
        co_return;
    }
    if (m_mode == AppPinMode::Setup) {
        co_await handleSetupPin(pin);
        co_return;
    }
    const auto alive = guard();
    const auto verify = m_verify;
    auto action = runAction(
        AppPinState::loading(m_failedAttempts, m_maxAttempts),
        [this, alive, verify, pin]() -> QCoro::Task<AppPinState> {
            const Either<PinCheckFailure, PinVerificationResult> answer =
                co_await verify->call(pin);
            // Members are out of reach once the cubit has gone, so a default state only completes
            // the coroutine.
            if (!alive)
                co_return AppPinState();
            if (answer.isLeft()) {
                // The lockout is set before the failure is returned, so entry is already blocked
                // when that state is handled.
                lockOutIfRefused(answer.leftValue());
                co_return AppPinState::failure(answer.leftValue().message, m_failedAttempts,
                                               m_maxAttempts);
            }
            const PinVerificationResult &result = answer.rightValue();
            // Taken over before the result is judged, so a wrong PIN shows the new count: with 2
            // failed of 5 in the answer, the failure carries 2 and 5.
            m_failedAttempts = result.failedAttempts;
            m_maxAttempts = result.maxAttempts;
            // The service knows no PIN for this account, so the gate turns to set-up instead of
            // reporting a wrong PIN.
            if (!result.hasPin) {
                m_mode = AppPinMode::Setup;
                m_newPin.forget();
                co_return AppPinState::initial(m_mode, m_failedAttempts, m_maxAttempts);
            }
            if (result.valid)
                co_return AppPinState::success();
            co_return AppPinState::failure(AppPinTexts::incorrectPin, m_failedAttempts,
                                           m_maxAttempts);
        },
        [this](std::exception_ptr error) {
            return AppPinState::failure(actionErrorText(error), m_failedAttempts, m_maxAttempts);
        });
    co_await std::move(action);
}

// The first PIN is stored and asked for again; a request is made only when the second entry
// matches.
QCoro::Task<void> AppPinCubit::handleSetupPin(QString pin)
{
    switch (m_newPin.take(pin)) {
    case NewPinConfirmation::Step::confirmNext:
        emitState(AppPinState::confirmSetup(m_failedAttempts, m_maxAttempts));
        co_return;
    case NewPinConfirmation::Step::mismatch:
        emitState(AppPinState::failure(PinTexts::pinsDoNotMatch, m_failedAttempts, m_maxAttempts));
        co_return;
    case NewPinConfirmation::Step::confirmed:
        break;
    }
    // The confirmed step implies a stored PIN, so it is read without a check. It is copied before
    // being forgotten, and a failed request then starts with a new first PIN.
    const QString firstPin = *m_newPin.pin();
    m_newPin.forget();
    const auto alive = guard();
    const auto setup = m_setup;
    auto action = runAction(
        AppPinState::loading(m_failedAttempts, m_maxAttempts),
        [this, alive, setup, firstPin, pin]() -> QCoro::Task<AppPinState> {
            const Either<Failure, bool> created = co_await setup->call(firstPin, pin);
            if (!alive)
                co_return AppPinState();
            if (created.isLeft())
                co_return AppPinState::failure(created.leftValue().message, m_failedAttempts,
                                               m_maxAttempts);
            // A right answer can still hold false, which counts as a failure with its own text.
            if (created.rightValue())
                co_return AppPinState::success();
            co_return AppPinState::failure(AppPinTexts::setupFailed, m_failedAttempts,
                                           m_maxAttempts);
        },
        [this](std::exception_ptr error) {
            return AppPinState::failure(actionErrorText(error), m_failedAttempts, m_maxAttempts);
        });
    co_await std::move(action);
}

// Blocks entry when the refusal says the PIN is locked; an ordinary failure changes nothing here.
void AppPinCubit::lockOutIfRefused(const PinCheckFailure &failure)
{
    if (!failure.locked)
        return;
    setLockedOut(true);
    // Without a retry time no timer is started, so the lockout has no end of its own. A negative
    // time counts as 0 and ends on the next pass of the event loop: -500 gives 0, 30000 gives 30
    // seconds.
    if (failure.retryInMs)
        m_lockEnd.start(std::chrono::milliseconds(std::max<qint64>(*failure.retryInMs, 0)));
}

void AppPinCubit::setLockedOut(bool lockedOut)
{
    // Signals only a real change, so repeated refusals do not notify the view again.
    if (m_lockedOut == lockedOut)
        return;
    m_lockedOut = lockedOut;
    emit lockedOutChanged();
}

// Drops a first PIN already taken and begins set-up again, keeping the attempt figures.
void AppPinCubit::resetSetupFlow()
{
    m_newPin.forget();
    m_mode = AppPinMode::Setup;
    emitState(AppPinState::initial(m_mode, m_failedAttempts, m_maxAttempts));
}

void AppPinCubit::react(const AppPinState &delivered)
{
    switch (delivered.status) {
    case ActionStatus::Success:
        // Unlocking happens once: a repeated success neither signals again nor calls pinUnlocked a
        // second time.
        if (m_unlocked)
            return;
        m_unlocked = true;
        emit unlockedChanged();
        if (m_authStatus)
            detachReported(m_authStatus->pinUnlocked());
        return;
    case ActionStatus::Initial:
        // The first PIN must leave the entry before the user types it again. Other initial states
        // keep the digits, so a late status does not wipe them.
        if (delivered.confirming)
            m_entry->clear();
        return;
    case ActionStatus::Failure:
        // Failures reach this point from the length check, a mismatch and both requests, so the
        // entry is emptied in one place for them all.
        emit shake();
        m_entry->clear();
        // The failure stays the state, so the view tells it; set-up asks for a new first PIN.
        if (m_mode == AppPinMode::Setup)
            m_newPin.forget();
        return;
    case ActionStatus::Loading:
        return;
    }
}
