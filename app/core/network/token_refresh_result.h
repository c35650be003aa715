#pragma once

// The outcome of a token refresh: new tokens stored; the service could not be asked (the
// session stays); or the session is over (no refresh token, or the service refused it).
enum class TokenRefreshResult { success, transientFailure, sessionInvalid };
