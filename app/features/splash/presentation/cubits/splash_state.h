#pragma once

#include <QString>

// Where the splash sends the user. At most one navigation state follows the initial one; states
// have no value equality, so each is delivered.
struct SplashState
{
    enum class Kind {
        initial,              // nothing decided yet
        navigateToOnboarding, // "/onboarding"
        navigateToLogin,      // "/login"
        navigateToAppPin,     // "/app-pin"
        navigateToDashboard   // `route`: the role home
    };

    Kind kind = Kind::initial;
    QString route; // the role home for navigateToDashboard

    // The location to replace the splash with; empty while undecided.
    QString location() const;
};
