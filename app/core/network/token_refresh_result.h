#pragma once

// The outcome of a token refresh: new tokens stored; the service could not be asked (the
// session stays); the session is over (no refresh token, or the service refused it); or the
// session that asked ended while the refresh ran (nothing stored).
enum class TokenRefreshResult { success, transientFailure, sessionInvalid, superseded };
