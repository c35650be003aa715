#pragma once

#include "core/session/auth_status_state.h"
#include "shared/user_role.h"

#include <QString>
#include <optional>

// Where the session sends a matched location (a path without query): the new location, or none
// when the location may stay.
std::optional<QString> sessionRedirect(const AuthStatusState &state,
                                       const QString &matchedLocation);

// The home of a role: "/delivery-dashboard", "/customer-dashboard" or "/dashboard".
QString roleHomeLocation(UserRole role);
