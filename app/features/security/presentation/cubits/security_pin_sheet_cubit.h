#pragma once

#include "core/widgets/pin_entry.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SecurityCubit;

// What the PIN sheet does; QML sets and compares `PinSheetModes.Change` and `.Remove`.
namespace PinSheetModes {
Q_NAMESPACE
QML_ELEMENT

enum Value { Change, Remove };
Q_ENUM_NS(Value)
} // namespace PinSheetModes

using PinSheetMode = PinSheetModes::Value;

// A state of the PIN sheet; the digits themselves stay private to the holder.
struct SecurityPinSheetState
{
    int step = 0; // change: 0 current PIN, 1 new PIN, 2 confirmation; remove: always 0
    // Loading while the change or removal runs; Success once it was done (the sheet closes).
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorKey; // a text key, or empty

    bool operator==(const SecurityPinSheetState &) const = default;
};

// The bottom sheet of the security page that takes the PINs for changing (current, new,
// confirmation) or removing (current) the app PIN, and submits them to the page's state
// holder. A step completes on its own 120 ms after the fourth digit.
class SecurityPinSheetCubit : public StateHolderBase(Cubit<SecurityPinSheetState>)
{
    Q_OBJECT
    QML_ELEMENT
    // Set once, before the first digit.
    Q_PROPERTY(PinSheetModes::Value mode READ mode WRITE setMode NOTIFY modeChanged)
    // The page's state holder that carries out the change or removal.
    Q_PROPERTY(SecurityCubit *security READ security WRITE setSecurity NOTIFY securityChanged)
    Q_PROPERTY(PinEntry *entry READ entry CONSTANT)
    Q_PROPERTY(int step READ step NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // Text keys of the title and subtitle for the mode and step.
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY textsChanged)
    Q_PROPERTY(QString subtitleKey READ subtitleKey NOTIFY textsChanged)

public:
    explicit SecurityPinSheetCubit(QObject *parent = nullptr);
    ~SecurityPinSheetCubit() override;

    PinSheetMode mode() const { return m_mode; }
    void setMode(PinSheetMode mode);
    SecurityCubit *security() const { return m_security; }
    void setSecurity(SecurityCubit *security);

    PinEntry *entry() const { return m_entry; }
    int step() const { return state().step; }
    ActionStatus::Value status() const { return state().status; }
    bool busy() const { return state().status == ActionStatus::Loading; }
    QString errorMessage() const;
    QString titleKey() const;
    QString subtitleKey() const;

signals:
    void modeChanged();
    void securityChanged();
    void textsChanged();

private:
    QCoro::Task<void> onPinComplete(QString pin);
    void setSheetState(SecurityPinSheetState next);

    PinSheetMode m_mode = PinSheetMode::Change;
    QPointer<SecurityCubit> m_security;
    PinEntry *m_entry = nullptr;
    QString m_currentPin;
    QString m_newPin;
};
