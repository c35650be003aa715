#pragma once

#include <QString>

// Whether the PIN gate creates a PIN (enter, then confirm) or checks the existing one.
enum class AppPinMode { setup, verify };

// A state of the PIN gate. The attempt figures are the last ones the service reported.
struct AppPinState
{
    enum class Kind {
        initial,      // waiting for digits in `mode`
        confirmSetup, // set-up: first PIN taken, waiting for the confirmation
        loading,      // a check or a set-up request is running
        failure,      // the last attempt failed with `message`
        success       // the PIN was verified or created
    };

    Kind kind = Kind::initial;
    AppPinMode mode = AppPinMode::verify; // of `initial` only
    QString message;                      // of `failure` only
    int failedAttempts = 0;
    int maxAttempts = 5;

    static AppPinState initial(AppPinMode mode, int failedAttempts, int maxAttempts)
    {
        return {.kind = Kind::initial,
                .mode = mode,
                .failedAttempts = failedAttempts,
                .maxAttempts = maxAttempts};
    }
    static AppPinState confirmSetup(int failedAttempts, int maxAttempts)
    {
        return {.kind = Kind::confirmSetup,
                .failedAttempts = failedAttempts,
                .maxAttempts = maxAttempts};
    }
    static AppPinState loading(int failedAttempts, int maxAttempts)
    {
        return {
            .kind = Kind::loading, .failedAttempts = failedAttempts, .maxAttempts = maxAttempts};
    }
    static AppPinState failure(QString message, int failedAttempts, int maxAttempts)
    {
        return {.kind = Kind::failure,
                .message = std::move(message),
                .failedAttempts = failedAttempts,
                .maxAttempts = maxAttempts};
    }
    static AppPinState success() { return {.kind = Kind::success}; }

    bool operator==(const AppPinState &) const = default;
};
