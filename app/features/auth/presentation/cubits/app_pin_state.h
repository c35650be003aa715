#pragma once

#include "platform/state/action_status.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Whether the PIN gate creates a PIN (enter, then confirm) or checks the existing one; QML
// compares with `AppPinModes.Setup`.
namespace AppPinModes {
Q_NAMESPACE
QML_ELEMENT

enum Value { Setup, Verify };
Q_ENUM_NS(Value)
} // namespace AppPinModes

using AppPinMode = AppPinModes::Value;

// A state of the PIN gate. The attempt figures are the last ones the service reported.
struct AppPinState
{
    // Initial: waiting for digits in `mode` (and, in set-up, for the confirmation when
    // `confirming`); Loading: a check or a set-up request runs; Failure: the last attempt failed
    // with `errorMessage` (in set-up the gate then asks for a new PIN from the start); Success:
    // the PIN was verified or created.
    ActionStatus::Value status = ActionStatus::Initial;
    AppPinMode mode = AppPinMode::Verify; // of Initial only
    bool confirming = false;              // of Initial only: the first set-up PIN is taken
    QString errorMessage;                 // of Failure only
    int failedAttempts = 0;
    int maxAttempts = 5;

    static AppPinState initial(AppPinMode mode, int failedAttempts, int maxAttempts)
    {
        return {.mode = mode, .failedAttempts = failedAttempts, .maxAttempts = maxAttempts};
    }
    static AppPinState confirmSetup(int failedAttempts, int maxAttempts)
    {
        return {.mode = AppPinMode::Setup,
                .confirming = true,
                .failedAttempts = failedAttempts,
                .maxAttempts = maxAttempts};
    }
    static AppPinState loading(int failedAttempts, int maxAttempts)
    {
        return {.status = ActionStatus::Loading,
                .failedAttempts = failedAttempts,
                .maxAttempts = maxAttempts};
    }
    static AppPinState failure(QString message, int failedAttempts, int maxAttempts)
    {
        return {.status = ActionStatus::Failure,
                .errorMessage = std::move(message),
                .failedAttempts = failedAttempts,
                .maxAttempts = maxAttempts};
    }
    static AppPinState success() { return {.status = ActionStatus::Success}; }

    bool operator==(const AppPinState &) const = default;
};
