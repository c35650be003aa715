#pragma once

#include "platform/state/action_status.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The steps of the app PIN reset, in order; QML compares with `ResetAppPinSteps.Credentials`.
namespace ResetAppPinSteps {
Q_NAMESPACE
QML_ELEMENT

enum Value { Credentials, CreatePin, ConfirmPin };
Q_ENUM_NS(Value)
} // namespace ResetAppPinSteps

using ResetAppPinStep = ResetAppPinSteps::Value;

// A state of the app PIN reset: Initial waits for input at `step`; Loading while the reset
// request runs; Success once the PIN was reset; Failure has an `errorMessage` to show, and the page
// shows `step` next.
struct ResetAppPinState
{
    ActionStatus::Value status = ActionStatus::Initial;
    ResetAppPinStep step = ResetAppPinStep::Credentials; // of Initial and Failure
    QString errorMessage;                                // of Failure

    static ResetAppPinState initial(ResetAppPinStep step) { return {.step = step}; }
    static ResetAppPinState loading() { return {.status = ActionStatus::Loading}; }
    static ResetAppPinState success() { return {.status = ActionStatus::Success}; }
    static ResetAppPinState failure(QString message, ResetAppPinStep step)
    {
        return {.status = ActionStatus::Failure, .step = step, .errorMessage = std::move(message)};
    }

    bool operator==(const ResetAppPinState &) const = default;
};
