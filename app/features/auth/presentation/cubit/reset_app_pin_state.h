#pragma once

#include <QString>

// The steps of the app PIN reset, in order.
enum class ResetAppPinStep { credentials, createPin, confirmPin };

// A state of the app PIN reset.
struct ResetAppPinState
{
    enum class Kind {
        initial, // waiting for input at `step`
        loading, // the reset request runs
        success, // the PIN was reset
        failure  // `message` to show; the page shows `step` next
    };

    Kind kind = Kind::initial;
    ResetAppPinStep step = ResetAppPinStep::credentials; // of `initial` and `failure`
    QString message;                                     // of `failure`

    static ResetAppPinState initial(ResetAppPinStep step)
    {
        return {.kind = Kind::initial, .step = step};
    }
    static ResetAppPinState loading() { return {.kind = Kind::loading}; }
    static ResetAppPinState success() { return {.kind = Kind::success}; }
    static ResetAppPinState failure(QString message, ResetAppPinStep step)
    {
        return {.kind = Kind::failure, .step = step, .message = std::move(message)};
    }

    bool operator==(const ResetAppPinState &) const = default;
};
