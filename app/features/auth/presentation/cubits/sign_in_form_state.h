#pragma once

#include "core/session/user_session.h"
#include "platform/state/action_status.h"

#include <QString>
#include <optional>

// The state of a form whose success is a new session: the password sign-in and the shop
// registration.
struct SignInFormState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage;               // failure: the text of the error banner
    std::optional<UserSession> session; // success: the new session

    static SignInFormState initial() { return {}; }
    static SignInFormState loading() { return {.status = ActionStatus::Loading}; }
    static SignInFormState failure(QString message)
    {
        return {.status = ActionStatus::Failure, .errorMessage = std::move(message)};
    }
    static SignInFormState success(UserSession session)
    {
        return {.status = ActionStatus::Success, .session = std::move(session)};
    }

    bool operator==(const SignInFormState &) const = default;
};
