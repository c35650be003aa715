#pragma once

#include <QString>

struct UserSession;

// Where the app goes once a sign-in or registration has opened `session`: the PIN gate when
// the session is locked, otherwise the home of the user's role.
QString locationAfterSignIn(const UserSession &session);

// Hands a new session to the app-wide session state holder of the registry (the router then
// follows it); does nothing when none is registered.
void reportSignInCompleted(const UserSession &session);
