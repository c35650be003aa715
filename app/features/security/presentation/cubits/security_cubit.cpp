/*
 * Holds the state of the security page and runs its actions: loading the settings, switching the
 * PIN requirement, and changing or removing the PIN. A single SecurityState carries all outcomes,
 * and status() and changeStatus() read it differently: the error status belongs to a failed load,
 * while a failed change returns to loaded with an error message. The actionInProgress status
 * doubles as a lock, since new changes are ignored while it is set. Messages are kept as text keys
 * and translated when read. After each await the cubit may be gone, so a guard is tested before
 * its state is touched.
 */
#include "features/security/presentation/cubits/security_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/session/auth_status_cubit.h"
#include "features/auth/data/datasources/auth_remote_provider.h"
#include "features/security/domain/repositories/security_repository.h"

namespace {
// The text key of a failed requirement change: the one failure worth naming is a missing shop,
// since the setting belongs to a shop; the other messages of the service are not shown.
QString securityRequirementErrorKey(const Failure &failure)
{
    // Compares the message text itself, so the layers below must hand it up unchanged; the
    // repository keeps the message when it rebuilds a failure.
    if (failure.message == AuthRemoteProvider::noShopSelectedMessage())
        return QStringLiteral("error_no_shop");
    return QStringLiteral("sec_err_require_pin");
}
} // namespace

SecurityCubit::SecurityCubit(QObject *parent)
    : SecurityCubit(sl<SecurityRepository>(), sl<AuthStatusCubit>(), parent)
{
}

SecurityCubit::SecurityCubit(std::shared_ptr<SecurityRepository> repository,
                             std::shared_ptr<AuthStatusCubit> authStatus, QObject *parent)
    : Cubit(SecurityState(), parent)
    , m_repository(std::move(repository))
    , m_authStatus(std::move(authStatus))
{
}

SecurityCubit::~SecurityCubit() = default;

ActionStatus::Value SecurityCubit::status() const
{
    // The switch has no default branch; initial leaves it and shares the return below.
    switch (state().status) {
    case SecurityStatus::initial:
        break;
    case SecurityStatus::loading:
    case SecurityStatus::actionInProgress:
        return ActionStatus::Loading;
    case SecurityStatus::loaded:
        return ActionStatus::Success;
    case SecurityStatus::error:
        return ActionStatus::Failure;
    }
    return ActionStatus::Initial;
}

QString SecurityCubit::errorMessage() const
{
    // A failed change also sets errorMessage but with the status loaded, so the status check keeps
    // that text out of the load's error.
    return state().status == SecurityStatus::error && state().errorMessage
               ? AppLocalizations::tr(*state().errorMessage)
               : QString();
}

ActionStatus::Value SecurityCubit::changeStatus() const
{
    // The order of these tests matters. A running change comes first, then a failed load, whose
    // errorMessage would otherwise pass for a failed change in the next test.
    if (state().status == SecurityStatus::actionInProgress)
        return ActionStatus::Loading;
    if (state().status == SecurityStatus::error)
        return ActionStatus::Initial; // the load failed: no change ran
    if (state().errorMessage)
        return ActionStatus::Failure;
    if (state().successMessage)
        return ActionStatus::Success;
    return ActionStatus::Initial;
}

QString SecurityCubit::changeErrorMessage() const
{
    // changeStatus() answers Failure only after it found errorMessage set, so the optional has a
    // value here.
    return changeStatus() == ActionStatus::Failure ? AppLocalizations::tr(*state().errorMessage)
                                                   : QString();
}

QString SecurityCubit::changeSuccessText() const
{
    return state().successMessage ? AppLocalizations::tr(*state().successMessage) : QString();
}

void SecurityCubit::load()
{
    detachReported(loadSettings());
}

void SecurityCubit::setRequireAppPin(bool required)
{
    detachReported(toggleRequireAppPin(required));
}

QCoro::Task<void> SecurityCubit::loadSettings()
{
    // Starting a load clears the messages of the last change. A success text must therefore be
    // emitted after a reload, as changePin and removePin do.
    return runAction(
        state().copyWith({.status = SecurityStatus::loading, .clearMessages = true}),
        [this, repository = m_repository, alive = guard()]() -> QCoro::Task<SecurityState> {
            // Runs on the captured copy of the repository, which stays valid if the cubit is
            // destroyed during the request.
            const Either<Failure, SecuritySettings> settings = co_await repository->getSettings();
            // state() would read a destroyed object, so the guard comes first; the empty state
            // merely ends the coroutine.
            if (!alive)
                co_return SecurityState();
            if (settings.isLeft())
                co_return state().copyWith(
                    {.status = SecurityStatus::error,
                     .errorMessage = QStringLiteral("sec_err_load_settings")});
            co_return state().copyWith({.status = SecurityStatus::loaded,
                                        .settings = settings.rightValue(),
                                        .clearMessages = true});
        },
        [this](std::exception_ptr) {
            // An exception shows the same text as a failure answered by the repository.
            return state().copyWith({.status = SecurityStatus::error,
                                     .errorMessage = QStringLiteral("sec_err_load_settings")});
        });
}

QCoro::Task<void> SecurityCubit::toggleRequireAppPin(bool required)
{
    // A copy, not a reference: it is what the switch returns to after the state has already moved
    // on.
    const std::optional<SecuritySettings> before = state().settings;
    // A load in progress blocks the switch too, because its answer would replace the settings
    // moved here.
    if (!before || !before->canToggleRequirePin || state().status == SecurityStatus::loading ||
        actionRunning())
        co_return;
    SecuritySettings moved = *before;
    moved.requireAppPin = required;
    // The switch moves at once and moves back when the service does not store the change.
    const auto movedBack = [this, before](const Failure &failure) {
        // The status goes back to loaded and not to error, so the page keeps its settings and
        // changeStatus() reports the failure.
        return state().copyWith({.status = SecurityStatus::loaded,
                                 .settings = before,
                                 .errorMessage = securityRequirementErrorKey(failure)});
    };
    auto action = runAction(
        state().copyWith(
            {.status = SecurityStatus::actionInProgress, .settings = moved, .clearMessages = true}),
        [this, repository = m_repository, alive = guard(), required,
         movedBack]() -> QCoro::Task<SecurityState> {
            // By now the view already shows the new value; the service's answer decides whether it
            // stays.
            const Either<Failure, bool> stored = co_await repository->setRequireAppPin(required);
            if (!alive)
                co_return SecurityState();
            if (stored.isLeft())
                co_return movedBack(stored.leftValue());
            // The session learns of the requirement only once the service has stored it. The sync
            // is detached, so the success text does not wait for it, and it is left out without a
            // session state holder.
            if (m_authStatus)
                detachReported(m_authStatus->syncPinRequirement(required));
            co_return state().copyWith(
                {.status = SecurityStatus::loaded,
                 .successMessage = required ? QStringLiteral("sec_success_require_pin_on")
                                            : QStringLiteral("sec_success_require_pin_off")});
        },
        [movedBack](std::exception_ptr error) {
            // The exception's text is wrapped in a Failure so that both ways of failing share
            // movedBack and its choice of text key.
            return movedBack(Failure::server(actionErrorText(error)));
        });
    co_await std::move(action);
}

QCoro::Task<bool> SecurityCubit::changePin(QString currentPin, QString newPin)
{
    if (actionRunning())
        co_return false;
    // Set before the request starts, so a second call during the request meets the check above.
    emitState(
        state().copyWith({.status = SecurityStatus::actionInProgress, .clearMessages = true}));
    const auto alive = guard();
    const auto repository = m_repository;
    // The Task is only held here; finishPinAction awaits it and handles its failure.
    QCoro::Task<Either<Failure, bool>> request = repository->changePin(currentPin, newPin);
    const QString failedKey = QStringLiteral("sec_err_update_pin");
    const QString refusedKey = QStringLiteral("sec_err_incorrect_current_pin");
    const bool changed = co_await finishPinAction(std::move(request), failedKey, refusedKey);
    // `changed` can be true while the cubit is gone, when it was destroyed during the reload. The
    // caller still learns that the PIN changed, but no state is emitted.
    if (!changed || !alive)
        co_return changed;
    // Comes after the reload in finishPinAction, which clears messages and would wipe this text if
    // it were emitted earlier.
    emitState(state().copyWith({.status = SecurityStatus::loaded,
                                .successMessage = QStringLiteral("sec_success_pin_updated")}));
    co_return true;
}

QCoro::Task<bool> SecurityCubit::removePin(QString pin)
{
    // False here means the call was ignored, not that the PIN was wrong; no message is set for it.
    if (actionRunning())
        co_return false;
    emitState(
        state().copyWith({.status = SecurityStatus::actionInProgress, .clearMessages = true}));
    const auto alive = guard();
    const auto repository = m_repository;
    QCoro::Task<Either<Failure, bool>> request = repository->removePin(pin);
    const QString failedKey = QStringLiteral("sec_err_remove_pin");
    const QString refusedKey = QStringLiteral("sec_incorrect_pin");
    const bool removed = co_await finishPinAction(std::move(request), failedKey, refusedKey);
    if (!removed || !alive)
        co_return removed;
    // Read after finishPinAction so that it uses the settings as the reload left them. Without
    // settings the requirement counts as off.
    const bool stillRequired = state().settings && state().settings->requireAppPin;
    // Unlike changePin, a removal also has to reach the session state holder, or the running
    // session would go on with the PIN state from before.
    if (m_authStatus)
        detachReported(m_authStatus->syncPinRequirement(stillRequired, false));
    // As in changePin, the success text must follow the reload to survive it.
    emitState(state().copyWith({.status = SecurityStatus::loaded,
                                .successMessage = QStringLiteral("sec_success_pin_removed")}));
    co_return true;
}

QCoro::Task<bool> SecurityCubit::finishPinAction(QCoro::Task<Either<Failure, bool>> request,
                                                 QString failedKey, QString refusedKey)
{
    // This coroutine needs its own guard, as the callers test theirs only after it has returned.
    const auto alive = guard();
    const Either<Failure, bool> done = co_await std::move(request);
    // Destroyed during the request: the answer is false even if the service made the change, since
    // it is not looked at.
    if (!alive)
        co_return false;
    if (done.isLeft()) {
        // A PIN the service refused names the PIN; any other failure the action.
        const bool refused = done.leftValue().isValidationFailure();
        // Back to loaded, which ends the lock of actionInProgress and leaves the loaded settings
        // in use. The status error would present this as a failed load.
        const SecurityState::Changes outcome{.status = SecurityStatus::loaded,
                                             .errorMessage = refused ? refusedKey : failedKey};
        emitState(state().copyWith(outcome));
        co_return false;
    }
    // The settings are read again instead of being patched here, so hasPin and the requirement
    // come from the repository. The result stays true whatever the reload gives, because the PIN
    // change itself is done.
    co_await loadSettings();
    co_return true;
}
