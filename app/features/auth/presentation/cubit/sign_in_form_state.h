#pragma once

#include "features/auth/domain/entities/user_session.h"

#include <QString>
#include <optional>

// The state of a form whose success is a new session: the password sign-in and the shop
// registration.
struct SignInFormState
{
    enum class Kind { initial, loading, failure, success };

    Kind kind = Kind::initial;
    QString message;                    // failure: the text of the error banner
    std::optional<UserSession> session; // success: the new session

    static SignInFormState initial() { return {}; }
    static SignInFormState loading() { return {.kind = Kind::loading}; }
    static SignInFormState failure(QString message)
    {
        return {.kind = Kind::failure, .message = std::move(message)};
    }
    static SignInFormState success(UserSession session)
    {
        return {.kind = Kind::success, .session = std::move(session)};
    }

    bool operator==(const SignInFormState &) const = default;
};
