/*
 * Runs the app PIN reset as a chain of states: the credentials are kept in members, the new PIN is
 * entered twice, and then one request carries them all. Completed digits go from the PinEntry to
 * submitPin(), and the states it emits come back through react(), which clears the entry or
 * unlocks the session. While the request runs, busy() turns away further submits and steps back.
 */
#include "features/auth/presentation/cubits/reset_app_pin_cubit.h"

#include "core/di/service_registry.h"
#include "core/session/auth_status_cubit.h"
#include "features/auth/domain/usecases/auth_use_cases.h"

namespace ResetAppPinTexts {
const QString missingCredentials = QStringLiteral("Please enter your account number and password.");
const QString sessionExpired = QStringLiteral("Session expired. Please verify your account again.");
const QString resetFailed = QStringLiteral("Failed to reset PIN. Please try again.");
} // namespace ResetAppPinTexts

namespace {
constexpr int resetPinCompleteDelayMs = 120;
}

ResetAppPinCubit::ResetAppPinCubit(QObject *parent)
    : ResetAppPinCubit(sl<ResetAppPinUseCase>(), sl<AuthStatusCubit>(), parent)
{
}

ResetAppPinCubit::ResetAppPinCubit(std::shared_ptr<ResetAppPinUseCase> resetAppPin,
                                   std::shared_ptr<AuthStatusCubit> authStatus, QObject *parent)
    : Cubit(ResetAppPinState::initial(ResetAppPinStep::Credentials), parent)
    , m_resetAppPin(std::move(resetAppPin))
    , m_authStatus(std::move(authStatus))
    , m_entry(new PinEntry(
          resetPinCompleteDelayMs, [this] { return busy(); }, this))
{
    connect(m_entry, &PinEntry::completed, this,
            [this](const QString &pin) { detachReported(submitPin(pin)); });
    listen(this, [this](const ResetAppPinState &delivered) { react(delivered); });
}

ResetAppPinCubit::~ResetAppPinCubit() = default;

namespace {
bool waitsForInput(const ResetAppPinState &state)
{
    return state.status == ActionStatus::Initial || state.status == ActionStatus::Failure;
}
} // namespace

// Loading and Success leave `step` at its default, Credentials, so it is not read then; CreatePin
// stands in for it.
ResetAppPinStep ResetAppPinCubit::currentStep() const
{
    return waitsForInput(state()) ? state().step : ResetAppPinStep::CreatePin;
}

// Differs from currentStep() during Loading and Success, where the page is given Credentials.
ResetAppPinStep ResetAppPinCubit::stepShown() const
{
    return waitsForInput(state()) ? state().step : ResetAppPinStep::Credentials;
}

void ResetAppPinCubit::submitCredentials(const QString &identifier, const QString &password)
{
    if (busy())
        return;
    // The password is not trimmed: a single space passes as a password but not as an identifier.
    const QString trimmed = identifier.trimmed();
    if (trimmed.isEmpty() || password.isEmpty()) {
        emitState(ResetAppPinState::failure(ResetAppPinTexts::missingCredentials,
                                            ResetAppPinStep::Credentials));
        return;
    }
    m_identifier = trimmed;
    m_password = password;
    emitState(ResetAppPinState::initial(ResetAppPinStep::CreatePin));
}

QCoro::Task<void> ResetAppPinCubit::submitPin(QString pin)
{
    if (busy())
        co_return;
    const ResetAppPinStep step = currentStep();
    // Fails on the step it was typed on, so a short confirmation leaves the first PIN held for
    // another try.
    if (pin.size() < PinEntry::pinLength) {
        emitState(ResetAppPinState::failure(PinTexts::enterFourDigits, step));
        co_return;
    }
    // An entry at CreatePin is a first PIN again, so one held from an earlier round must not be
    // compared with it.
    if (step == ResetAppPinStep::CreatePin)
        m_newPin.forget();
    // For example, 1234 at CreatePin leads to ConfirmPin; there 1234 goes on to the request, while
    // 1243 is a mismatch and leads back to CreatePin.
    switch (m_newPin.take(pin)) {
    case NewPinConfirmation::Step::confirmNext:
        emitState(ResetAppPinState::initial(ResetAppPinStep::ConfirmPin));
        co_return;
    case NewPinConfirmation::Step::mismatch:
        emitState(ResetAppPinState::failure(PinTexts::pinsDoNotMatch, ResetAppPinStep::CreatePin));
        co_return;
    case NewPinConfirmation::Step::confirmed:
        break;
    }
    // Reached when both PINs match but submitCredentials() has not stored anything yet.
    if (!m_identifier || !m_password) {
        m_newPin.forget();
        emitState(ResetAppPinState::failure(ResetAppPinTexts::sessionExpired,
                                            ResetAppPinStep::Credentials));
        co_return;
    }
    const QString identifier = *m_identifier;
    const QString password = *m_password;
    // Read before forget() drops it. The request works on copies and its own share of the use
    // case, so it does not depend on these members while it runs.
    const QString newPin = *m_newPin.pin();
    m_newPin.forget();
    const auto resetAppPin = m_resetAppPin;
    auto action = runAction(
        ResetAppPinState::loading(),
        [resetAppPin, identifier, password, newPin, pin]() -> QCoro::Task<ResetAppPinState> {
            const Either<Failure, bool> reset =
                co_await resetAppPin->call(identifier, password, newPin, pin);
            // A Left shows its own message, while an answer of false or an exception shows
            // resetFailed; all three lead back to Credentials.
            if (reset.isLeft())
                co_return ResetAppPinState::failure(reset.leftValue().message,
                                                    ResetAppPinStep::Credentials);
            co_return reset.rightValue() ? ResetAppPinState::success()
                                         : ResetAppPinState::failure(ResetAppPinTexts::resetFailed,
                                                                     ResetAppPinStep::Credentials);
        },
        [](const std::exception_ptr &) {
            return ResetAppPinState::failure(ResetAppPinTexts::resetFailed,
                                             ResetAppPinStep::Credentials);
        });
    co_await std::move(action);
}

void ResetAppPinCubit::goBackToCredentials()
{
    if (busy())
        return;
    m_newPin.forget();
    // Cleared here because react() leaves the entry alone on an Initial state at Credentials.
    m_entry->clear();
    emitState(ResetAppPinState::initial(ResetAppPinStep::Credentials));
}

void ResetAppPinCubit::restartPinEntry()
{
    if (busy())
        return;
    m_newPin.forget();
    m_entry->clear();
    emitState(ResetAppPinState::initial(ResetAppPinStep::CreatePin));
}

void ResetAppPinCubit::react(const ResetAppPinState &delivered)
{
    switch (delivered.status) {
    case ActionStatus::Initial:
        // Each PIN step starts empty, so the confirmation is not added to the first PIN's digits.
        if (delivered.step != ResetAppPinStep::Credentials)
            m_entry->clear();
        return;
    case ActionStatus::Failure:
        // A mismatch starts over with no digits, whereas a short confirmation fails at ConfirmPin
        // and keeps what was typed.
        if (delivered.step == ResetAppPinStep::CreatePin)
            m_entry->clear();
        return;
    case ActionStatus::Success:
        // Without a session state holder the reset still counts as a success, but nothing is
        // unlocked from here.
        if (m_authStatus)
            detachReported(m_authStatus->pinUnlocked());
        return;
    case ActionStatus::Loading:
        return;
    }
}
