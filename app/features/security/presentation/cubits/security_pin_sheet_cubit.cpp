/*
 * Leads the user through the PIN sheet. PinEntry collects the digits and signals a full PIN, and
 * onPinComplete decides what it means: removal needs one entry, while a change goes through step 0
 * (current), 1 (new) and 2 (confirmation). The last entry starts the request on the SecurityCubit
 * given to setSecurity, which must be set by then. The titles follow from the mode and the step.
 */
#include "features/security/presentation/cubits/security_pin_sheet_cubit.h"

#include "core/localization/app_localizations.h"
#include "features/security/presentation/cubits/security_cubit.h"

namespace {
constexpr int sheetPinCompleteDelayMs = 120;
}

SecurityPinSheetCubit::SecurityPinSheetCubit(QObject *parent)
    : Cubit(SecurityPinSheetState(), parent)
    , m_entry(new PinEntry(
          sheetPinCompleteDelayMs, [this] { return busy(); }, this))
{
    // The slot cannot await, so the coroutine runs detached.
    connect(m_entry, &PinEntry::completed, this,
            [this](const QString &pin) { detachReported(onPinComplete(pin)); });
    connect(m_entry, &PinEntry::edited, this, [this] {
        SecurityPinSheetState next = state();
        next.errorKey.clear();
        setSheetState(next);
    });
    // The titles depend on the step, which is part of the state, so each state change announces
    // them as well.
    connect(this, &CubitBase::stateChanged, this, &SecurityPinSheetCubit::textsChanged);
    // Once the service has answered, the typed digits go, whether it accepted the PIN or not.
    listen(this, [this](const SecurityPinSheetState &delivered) {
        if (delivered.status == ActionStatus::Success || delivered.status == ActionStatus::Failure)
            m_entry->clear();
    });
}

SecurityPinSheetCubit::~SecurityPinSheetCubit() = default;

QString SecurityPinSheetCubit::errorMessage() const
{
    return state().errorKey.isEmpty() ? QString() : AppLocalizations::tr(state().errorKey);
}

void SecurityPinSheetCubit::setMode(PinSheetMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
    // The mode is not part of the state, so the connection to stateChanged does not cover it and
    // the titles are announced here.
    emit textsChanged();
}

void SecurityPinSheetCubit::setSecurity(SecurityCubit *security)
{
    if (security == m_security)
        return;
    m_security = security;
    emit securityChanged();
}

QString SecurityPinSheetCubit::titleKey() const
{
    // Removal has a single entry, so the step is not looked at.
    if (m_mode == PinSheetMode::Remove)
        return QStringLiteral("sec_remove_pin");
    switch (state().step) {
    case 0:
        return QStringLiteral("sec_enter_current_pin");
    case 1:
        return QStringLiteral("sec_enter_new_pin");
    default:
        return QStringLiteral("sec_confirm_new_pin");
    }
}

QString SecurityPinSheetCubit::subtitleKey() const
{
    if (m_mode == PinSheetMode::Remove)
        return QStringLiteral("sec_remove_pin_sheet_sub");
    switch (state().step) {
    case 0:
        return QStringLiteral("sec_verify_existing_pin");
    case 1:
        return QStringLiteral("sec_choose_new_pin");
    default:
        return QStringLiteral("sec_reenter_new_pin");
    }
}

void SecurityPinSheetCubit::setSheetState(SecurityPinSheetState next)
{
    emitState(std::move(next));
}

QCoro::Task<void> SecurityPinSheetCubit::onPinComplete(QString pin)
{
    // A digit deleted during the pause leaves the step open.
    if (busy() || pin.size() < PinEntry::pinLength)
        co_return;
    SecurityPinSheetState next = state();
    // Step 0 stores the PIN as the current one and moves to 1; step 1 stores the new one and moves
    // to 2. At step 2 the entry is a confirmation and goes on to the comparison below.
    if (m_mode == PinSheetMode::Change && next.step < 2) {
        (next.step == 0 ? m_currentPin : m_newPin) = pin;
        ++next.step;
        m_entry->clear();
        setSheetState(next);
        co_return;
    }
    if (m_mode == PinSheetMode::Change && pin != m_newPin) {
        // The step stays at 2 and m_newPin is kept, so only the confirmation has to be typed
        // again.
        next.errorKey = QStringLiteral("sec_pins_not_match");
        m_entry->clear();
        setSheetState(next);
        co_return;
    }
    const QPointer<SecurityCubit> security = m_security;
    if (!security)
        co_return;
    const bool removing = m_mode == PinSheetMode::Remove;
    // The PINs move into locals and the members are emptied before the request, so the sheet keeps
    // neither of them whatever the outcome.
    const QString firstPin = removing ? pin : m_currentPin;
    const QString newPin = m_newPin;
    m_currentPin.clear();
    m_newPin.clear();
    // removePin and changePin answer only true or false, so one text per mode covers every reason
    // for a failure.
    const QString failureKey =
        removing ? QStringLiteral("sec_incorrect_pin") : QStringLiteral("sec_err_update_pin");
    // Built from `next`, which keeps the step, so the title does not change while the request
    // runs.
    SecurityPinSheetState loading = next;
    loading.status = ActionStatus::Loading;
    auto action = runAction(
        loading,
        [security, removing, firstPin, newPin, failureKey,
         step = next.step]() -> QCoro::Task<SecurityPinSheetState> {
            // The work uses only its captured copies and not this object, so it needs no guard
            // after the await.
            bool accepted = false;
            if (removing)
                accepted = co_await security->removePin(firstPin);
            else
                accepted = co_await security->changePin(firstPin, newPin);
            // Success keeps the step, and with it the last title.
            if (accepted)
                co_return SecurityPinSheetState{.step = step, .status = ActionStatus::Success};
            // The step is left out and falls back to its default, the one the sheet opened with. A
            // change has to start over there, because both stored PINs are already cleared.
            co_return SecurityPinSheetState{.status = ActionStatus::Failure,
                                            .errorKey = failureKey};
        },
        [failureKey](std::exception_ptr) {
            return SecurityPinSheetState{.status = ActionStatus::Failure, .errorKey = failureKey};
        });
    co_await std::move(action);
}
