/*
 * Runs the app PIN reset as a sequence of steps: account credentials, a new PIN, then the same PIN
 * again. The credentials are only stored at first; they go out with both PINs in a single request
 * once the two entries match. PinEntry reports a completed PIN to submitPin, which picks its
 * action from the current step, and the emitted states come back through react, which clears the
 * entry, shows errors and unlocks the app after success. While a request runs, further input and
 * navigation are ignored.
 */
#include "features/auth/presentation/cubit/reset_app_pin_cubit.h"

#include "core/di/service_registry.h"
#include "core/widgets/app_snackbar.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubit/auth_status_cubit.h"
#include "platform/async/detach.h"

namespace ResetAppPinTexts {
const QString missingCredentials = QStringLiteral("Please enter your account number and password.");
const QString enterFourDigits = QStringLiteral("Please enter a 4-digit PIN");
const QString pinsDoNotMatch = QStringLiteral("PINs do not match. Please try again.");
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

// The entry gets busy() as a callback, the same condition under which submitPin drops a PIN.
// Listening to its own states lets react handle the side effects in one place.
ResetAppPinCubit::ResetAppPinCubit(std::shared_ptr<ResetAppPinUseCase> resetAppPin,
                                   std::shared_ptr<AuthStatusCubit> authStatus, QObject *parent)
    : Cubit(ResetAppPinState::initial(ResetAppPinStep::credentials), parent)
    , m_resetAppPin(std::move(resetAppPin))
    , m_authStatus(std::move(authStatus))
    , m_entry(new PinEntry(
          resetPinCompleteDelayMs, [this] { return busy(); }, this))
{
    connect(m_entry, &PinEntry::completed, this,
            [this](const QString &pin) { detach(submitPin(pin)); });
    listen(this, [this](const ResetAppPinState &delivered) { react(delivered); });
}

ResetAppPinCubit::~ResetAppPinCubit() = default;

// The step a submitted PIN counts for. Loading and success carry no step of their own and fall
// back to createPin.
ResetAppPinStep ResetAppPinCubit::currentStep() const
{
    switch (state().kind) {
    case ResetAppPinState::Kind::initial:
    case ResetAppPinState::Kind::failure:
        return state().step;
    case ResetAppPinState::Kind::loading:
    case ResetAppPinState::Kind::success:
        break;
    }
    return ResetAppPinStep::createPin;
}

// The step as a name for the view. It differs from currentStep while loading and after success:
// there this gives "credentials", where currentStep gives createPin.
QString ResetAppPinCubit::stepShown() const
{
    const bool inputState = state().kind == ResetAppPinState::Kind::initial ||
                            state().kind == ResetAppPinState::Kind::failure;
    switch (inputState ? state().step : ResetAppPinStep::credentials) {
    case ResetAppPinStep::credentials:
        return QStringLiteral("credentials");
    case ResetAppPinStep::createPin:
        return QStringLiteral("createPin");
    case ResetAppPinStep::confirmPin:
        break;
    }
    return QStringLiteral("confirmPin");
}

void ResetAppPinCubit::submitCredentials(const QString &identifier, const QString &password)
{
    if (busy())
        return;
    // Only the identifier is trimmed. Spaces in a password may be part of it, so it is kept as
    // typed and a password of blanks passes the check.
    const QString trimmed = identifier.trimmed();
    if (trimmed.isEmpty() || password.isEmpty()) {
        emitState(ResetAppPinState::failure(ResetAppPinTexts::missingCredentials,
                                            ResetAppPinStep::credentials));
        return;
    }
    // Nothing is verified here; wrong credentials show up only when the request with the PINs
    // fails.
    m_identifier = trimmed;
    m_password = password;
    emitState(ResetAppPinState::initial(ResetAppPinStep::createPin));
}

QCoro::Task<void> ResetAppPinCubit::submitPin(QString pin)
{
    if (busy())
        co_return;
    const ResetAppPinStep step = currentStep();
    // A short PIN keeps the step, so a failed confirmation does not lose the first PIN.
    if (pin.size() < PinEntry::pinLength) {
        emitState(ResetAppPinState::failure(ResetAppPinTexts::enterFourDigits, step));
        co_return;
    }
    if (step == ResetAppPinStep::createPin) {
        m_firstPin = pin;
        emitState(ResetAppPinState::initial(ResetAppPinStep::confirmPin));
        co_return;
    }
    // An unset first PIN also compares as different. Either way the user starts over at createPin:
    // after 1234 and then 1243, both have to be typed again.
    if (m_firstPin != pin) {
        m_firstPin.reset();
        emitState(ResetAppPinState::failure(ResetAppPinTexts::pinsDoNotMatch,
                                            ResetAppPinStep::createPin));
        co_return;
    }
    // Can happen when restartPinEntry opened the PIN steps before submitCredentials had stored
    // anything.
    if (!m_identifier || !m_password || !m_firstPin) {
        m_firstPin.reset();
        emitState(ResetAppPinState::failure(ResetAppPinTexts::sessionExpired,
                                            ResetAppPinStep::credentials));
        co_return;
    }
    // Locals carry the values across the await. The first PIN is dropped before the request, so
    // each new attempt needs both entries again.
    const QString identifier = *m_identifier;
    const QString password = *m_password;
    const QString newPin = *m_firstPin;
    m_firstPin.reset();
    emitState(ResetAppPinState::loading());
    const auto alive = guard();
    const auto resetAppPin = m_resetAppPin;
    bool reset = false;
    // The default text covers a false answer and exceptions of other types; only
    // AuthRepositoryException brings its own message.
    QString failure = ResetAppPinTexts::resetFailed;
    try {
        reset = co_await resetAppPin->call(identifier, password, newPin, pin);
    } catch (const AuthRepositoryException &error) {
        failure = error.message();
    } catch (...) {
    }
    // The cubit may have closed during the request, and no state may be emitted then.
    if (!alive)
        co_return;
    if (reset)
        emitState(ResetAppPinState::success());
    else
        emitState(ResetAppPinState::failure(failure, ResetAppPinStep::credentials));
}

// Keeps the stored identifier and password until submitCredentials replaces them. The entry is
// cleared here because react does not clear it for the credentials step.
void ResetAppPinCubit::goBackToCredentials()
{
    if (busy())
        return;
    m_firstPin.reset();
    m_entry->clear();
    emitState(ResetAppPinState::initial(ResetAppPinStep::credentials));
}

// Starts the PIN steps again with the credentials already stored, so they need not be typed twice.
void ResetAppPinCubit::restartPinEntry()
{
    if (busy())
        return;
    m_firstPin.reset();
    m_entry->clear();
    emitState(ResetAppPinState::initial(ResetAppPinStep::createPin));
}

void ResetAppPinCubit::react(const ResetAppPinState &delivered)
{
    switch (delivered.kind) {
    case ResetAppPinState::Kind::initial:
        // Moving from createPin to confirmPin must empty the digits, or the first PIN would still
        // stand in the entry for its confirmation.
        if (delivered.step != ResetAppPinStep::credentials)
            m_entry->clear();
        return;
    case ResetAppPinState::Kind::failure:
        AppSnackbar::show(delivered.message, AppSnackbarType::error);
        // Clears after a mismatch or a short first PIN. A short confirmation keeps its digits so
        // that the user can complete them.
        if (delivered.step == ResetAppPinStep::createPin)
            m_entry->clear();
        return;
    case ResetAppPinState::Kind::success:
        if (m_authStatus)
            detach(m_authStatus->pinUnlocked());
        return;
    case ResetAppPinState::Kind::loading:
        return;
    }
}
