#pragma once

#include "core/session/user_session.h"

#include <optional>

// The session as every screen and the router follow it. Authenticated and locked states hold
// the session; the others hold nothing.
struct AuthStatusState
{
    enum class Kind {
        initial,        // before the start-up check
        loading,        // the start-up check or a sign-out is running
        authenticated,  // signed in and unlocked
        locked,         // signed in; the app PIN must be entered
        unauthenticated // signed out
    };

    Kind kind = Kind::initial;
    std::optional<UserSession> session;

    static AuthStatusState initial() { return {}; }
    static AuthStatusState loading() { return {.kind = Kind::loading}; }
    static AuthStatusState authenticated(UserSession session)
    {
        return {.kind = Kind::authenticated, .session = std::move(session)};
    }
    static AuthStatusState locked(UserSession session)
    {
        return {.kind = Kind::locked, .session = std::move(session)};
    }
    static AuthStatusState unauthenticated() { return {.kind = Kind::unauthenticated}; }
    // Locked when the session requires the PIN now, else authenticated; none gives signed out.
    static AuthStatusState forSession(const std::optional<UserSession> &session);

    bool isAuthenticated() const { return kind == Kind::authenticated; }
    bool isLocked() const { return kind == Kind::locked; }
    bool hasSession() const { return isAuthenticated() || isLocked(); }

    bool operator==(const AuthStatusState &) const = default;
};
