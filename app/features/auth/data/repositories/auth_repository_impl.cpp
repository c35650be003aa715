/*
 * Carries out sign-in, sign-out, password reset and app PIN operations by combining the remote
 * calls with the session and PIN copy stored on this machine. Most PIN methods follow one path:
 * require a stored session, ask the service, then bring the local copy and the attempt counter in
 * line with its answer. The service decides whenever it gives a verdict; the local copy serves for
 * answers without one. Sign-ins run through signInOnce and end in authenticate, which stores the
 * session. Expected failures come back as the left side of an Either with the text to show.
 */
#include "features/auth/data/repositories/auth_repository_impl.h"

#include "core/network/api_envelope.h"
#include "core/network/auth_token_manager.h"
#include "core/services/security/security_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/auth/data/datasources/auth_remote_provider.h"
#include "features/auth/data/models/auth_response_model.h"
#include "features/auth/data/models/pin_status_model.h"
#include "features/auth/data/models/store_type_model.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <algorithm>

namespace {
namespace AuthTexts {
const QString sessionExpired = QStringLiteral("Session expired. Please log in again.");
const QString noShopAccess = QStringLiteral("No shop access assigned. Contact your administrator.");
const QString authenticationFailed = QStringLiteral("Authentication failed. Please try again.");
const QString credentialsRejected =
    QStringLiteral("Authentication failed. Please check your credentials.");
const QString pinsDoNotMatch = QStringLiteral("PINs do not match. Please try again.");
const QString incorrectPin = QStringLiteral("Incorrect PIN. Please try again.");
const QString offline = QStringLiteral("No internet connection. Please check your network.");
const QString serviceFault = QStringLiteral("Something went wrong. Please try again later.");
// The place marker takes whole seconds, which checkLocalPinCopy rounds up.
const QString offlinePinPause =
    QStringLiteral("Too many incorrect PIN attempts. Please try again in %1 seconds.");
const QString noShopSelected =
    QStringLiteral("No shop selected. Please choose a shop and try again.");
} // namespace AuthTexts

template <typename T>
QString failureMessageOf(const ApiResponse<T> &response, const QString &fallback)
{
    // A response can be unsuccessful without carrying an error; then there is no service text to
    // extract.
    if (!response.error())
        return fallback;
    return ApiEnvelope::extractErrorMessage(*response.error(), fallback);
}

// The service did not answer at all (offline, unreachable, timed out): it could not decide.
template <typename T> bool serviceGaveNoAnswer(const ApiResponse<T> &response)
{
    // An error that carries a response proves that the service was reached, whatever the error's
    // type.
    if (!response.error() || response.error()->response)
        return false;
    switch (response.error()->type) {
    case HttpErrorType::connectionError:
    case HttpErrorType::connectionTimeout:
    case HttpErrorType::sendTimeout:
    case HttpErrorType::receiveTimeout:
        return true;
    default:
        return false;
    }
}

// The service said nothing about the PIN: no answer, a fault of its own (5xx), or an answer
// that is not a readable JSON object.
template <typename T> bool serviceGaveNoVerdict(const ApiResponse<T> &response)
{
    // The order does not matter for the result, but each part covers another case: no connection,
    // a server fault even if its body is readable, and a body that could not be read.
    return serviceGaveNoAnswer(response) || response.statusCode() >= 500 || !response.body();
}

// The error model's text for an answer without a verdict.
template <typename T> QString noVerdictText(const ApiResponse<T> &response)
{
    return serviceGaveNoAnswer(response) ? AuthTexts::offline : AuthTexts::serviceFault;
}

// The text of a call the service turned down: its own message, else `refusal`. An answer
// without a verdict never reads as the user's mistake: it gets the offline or service text.
template <typename T>
QString refusalMessageOf(const ApiResponse<T> &response, const QString &refusal)
{
    // The service's own message still comes first; the choice made here is only the fallback. So a
    // refused code reads as the refusal text, and the same call made offline as the offline text.
    return failureMessageOf(response,
                            serviceGaveNoVerdict(response) ? noVerdictText(response) : refusal);
}

// For the prefix "Incorrect PIN" and 3 attempts the text is "Incorrect PIN (3/N attempts used)", N
// being maxPinAttempts. The prefix is filled in first, so it must not contain place markers of its
// own.
QString attemptsUsedText(const QString &prefix, int attempts)
{
    return QStringLiteral("%1 (%2/%3 attempts used)")
        .arg(prefix)
        .arg(attempts)
        .arg(AuthRepositoryImpl::maxPinAttempts);
}

// A call the service or the client turned down, with the text to show.
template <typename T> Either<Failure, T> refused(const QString &message)
{
    return Either<Failure, T>::left(Failure::server(message));
}

// The result of operations that have nothing to report beyond success; the value is true in each
// case.
Either<Failure, bool> done()
{
    return Either<Failure, bool>::right(true);
}

// A PIN check refused without looking at the PIN.
PinCheckFailure pinCheckLocked(const QString &message, std::optional<qint64> retryInMs)
{
    // Lets callers tell a lockout from a wrong PIN. retryInMs holds the remaining wait for the
    // local pause and stays empty for a lockout by the service, which is passed on without a time.
    PinCheckFailure failure{Failure::server(message)};
    failure.locked = true;
    failure.retryInMs = retryInMs;
    return failure;
}

// The sign-ins under way, one per kind.
QHash<int, QFuture<Either<Failure, UserSession>>> &runningSignIns()
{
    // One table for the whole process, shared by all repository objects. It has no lock, so
    // sign-ins must be started and finished on the same thread.
    static QHash<int, QFuture<Either<Failure, UserSession>>> running;
    return running;
}
} // namespace

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteProvider> remote,
                                       std::shared_ptr<AuthLocalProvider> local,
                                       std::shared_ptr<AuthTokenManager> tokenManager,
                                       std::shared_ptr<SecurityService> security)
    : m_remote(std::move(remote))
    , m_local(std::move(local))
    , m_tokenManager(std::move(tokenManager))
    , m_security(std::move(security))
{
}

// First step of the PIN operations: gives the stored session or the "session expired" refusal. An
// empty access token counts as no session. It holds no reference to the repository itself; the
// calling method does that.
QCoro::Task<Either<Failure, UserSession>> AuthRepositoryImpl::requireSession()
{
    const auto session = co_await m_local->getSession();
    if (!session || session->accessToken.isEmpty())
        co_return refused<UserSession>(AuthTexts::sessionExpired);
    co_return Either<Failure, UserSession>::right(*session);
}

// --- Session

QCoro::Task<Either<Failure, std::optional<UserSession>>> AuthRepositoryImpl::checkSession()
{
    using Answer = Either<Failure, std::optional<UserSession>>;
    // The coroutine may be suspended when the last outside owner lets go of the repository. This
    // reference keeps the object and its members alive until the end. The public methods below do
    // the same, and the private helpers rely on it.
    const auto self = shared_from_this();
    const auto session = co_await m_local->getSession(true);
    if (!session)
        co_return Answer::right(std::nullopt);
    // A token that has not expired settles the matter without a network call.
    if (!session->accessToken.isEmpty() &&
        !AuthLocalProvider::isAccessTokenExpired(session->accessToken))
        co_return Answer::right(session);
    // Nothing to refresh with, so the session goes back as it is, expired or not, and the caller
    // has to deal with it.
    if (session->refreshToken.isEmpty())
        co_return Answer::right(session);
    const TokenRefreshResult refreshed = co_await m_tokenManager->refreshAccessToken();
    // Only a definite rejection of the session removes it from this machine.
    if (refreshed == TokenRefreshResult::sessionInvalid) {
        co_await m_local->clearSession();
        co_return Answer::right(std::nullopt);
    }
    // The refresh has stored new tokens, so the session read earlier is out of date and is read
    // again.
    if (refreshed == TokenRefreshResult::success)
        co_return Answer::right(co_await m_local->getSession());
    // The refresh neither succeeded nor was rejected, for instance for want of a connection. The
    // old session is kept so that the user is not signed out by a network problem.
    co_return Answer::right(session);
}

QCoro::Task<Either<Failure, bool>> AuthRepositoryImpl::logout()
{
    const auto self = shared_from_this();
    const auto session = co_await m_local->getSession();
    // Clearing runs even without a session, so that remains of an incomplete one do not stay
    // behind.
    if (!session) {
        co_await m_local->clearSession();
        co_return done();
    }
    QString accessToken = session->accessToken;
    QString refreshToken = session->refreshToken;
    // The service needs a valid access token to sign out. If the stored one is empty or expired, a
    // refresh is tried first; if that fails, the old tokens are used as they are.
    if ((accessToken.isEmpty() || AuthLocalProvider::isAccessTokenExpired(accessToken)) &&
        !refreshToken.isEmpty()) {
        if (co_await m_tokenManager->refreshAccessToken() == TokenRefreshResult::success) {
            // The refresh used up the old refresh token: sign out the one now stored.
            accessToken = m_local->accessToken();
            refreshToken = m_local->refreshToken();
        }
    }
    // Opens the sign-out phase that endLogout closes. The two must stay paired, which is why an
    // exception in between is caught and held back.
    m_local->beginLogout();
    std::exception_ptr failure;
    try {
        // The local session goes first, so the user is signed out on this machine even if the
        // remote call is slow or fails. The tokens needed for that call were copied above.
        co_await m_local->clearSession();
        if (!accessToken.isEmpty())
            co_await m_remote->logout(accessToken, refreshToken);
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs on both paths, with or without an exception, and before the exception is passed on.
    m_local->endLogout();
    if (failure)
        std::rethrow_exception(failure);
    co_return done();
}

QCoro::Task<Either<Failure, std::optional<UserSession>>> AuthRepositoryImpl::getLocalSession()
{
    const auto self = shared_from_this();
    co_return Either<Failure, std::optional<UserSession>>::right(co_await m_local->getSession());
}

// --- Sign-in

QCoro::Task<AuthRepositoryImpl::SignInAnswer>
AuthRepositoryImpl::signInOnce(SignInKind kind, std::function<QCoro::Task<SignInAnswer>()> run)
{
    // Lets one sign-in of each kind run at a time. A second call of the same kind while the first
    // is under way does not send its own request: it waits for the first and gets the same answer.
    // Different kinds do not block one another.
    const int slot = static_cast<int>(kind);
    if (runningSignIns().contains(slot)) {
        // A copy of the future, so it stays usable after the first call has removed its entry from
        // the table.
        const QFuture<SignInAnswer> running = runningSignIns().value(slot);
        co_return co_await running;
    }
    QPromise<SignInAnswer> promise;
    // Entered before the first suspension below; otherwise a second call could slip in between and
    // start a sign-in of its own.
    runningSignIns().insert(slot, promise.future());
    promise.start();
    std::exception_ptr failure;
    std::optional<SignInAnswer> session;
    try {
        // run is a parameter and therefore lives in this coroutine's frame. That matters because
        // the coroutine it starts reads its captures from the closure, which has to outlast it.
        session = co_await run();
        promise.addResult(*session);
    } catch (...) {
        failure = std::current_exception();
        // Waiting callers get the same exception as the first one.
        promise.setException(failure);
    }
    // The entry goes before finish() wakes the waiting callers, so one that tries again at once
    // starts a new sign-in and does not meet the finished one.
    runningSignIns().remove(slot);
    promise.finish();
    if (failure)
        std::rethrow_exception(failure);
    co_return *session;
}

QCoro::Task<AuthRepositoryImpl::SignInAnswer>
AuthRepositoryImpl::authenticate(ApiResponse<QJsonObject> response)
{
    // Shared end of the three sign-ins. Nothing is stored until the answer has passed the checks
    // for refusal, shop access and an access token, so a rejected sign-in leaves the stored
    // session as it was.
    if (!response.success())
        co_return refused<UserSession>(refusalMessageOf(response, AuthTexts::credentialsRejected));
    // An empty body reads as an answer without a shop or super admin flag and so ends at the next
    // check.
    const AuthResponseModel answer =
        AuthResponseModel::fromJson(response.body().value_or(QJsonObject()));
    if (!answer.hasShopAccess())
        co_return refused<UserSession>(AuthTexts::noShopAccess);
    if (answer.accessToken.isEmpty())
        co_return refused<UserSession>(AuthTexts::authenticationFailed);
    // The PIN copy is looked up for the user in the answer, so one kept for another user of this
    // machine does not count.
    const UserSession session = answer.toEntity(m_local->hasStoredAppPin(answer.user.id));
    co_await m_local->saveSession(session, true);
    // A fresh session may be ended again by a later rejected refresh.
    m_tokenManager->resetInvalidation();
    co_return SignInAnswer::right(session);
}

// Each sign-in names its work before awaiting it: g++ 12 destroys lambda and aggregate
// temporaries twice when they appear inside a co_await expression.

QCoro::Task<AuthRepositoryImpl::SignInAnswer> AuthRepositoryImpl::login(LoginRequestModel request)
{
    const auto self = shared_from_this();
    std::function<QCoro::Task<SignInAnswer>()> run = [self,
                                                      request]() -> QCoro::Task<SignInAnswer> {
        // The captured request is constant inside the lambda, so the security context is added to
        // a copy. The context is built before the request because it travels in its body.
        LoginRequestModel withContext = request;
        withContext.securityContext = co_await self->m_security->buildAuthContext();
        ApiResponse<QJsonObject> response = co_await self->m_remote->login(withContext);
        co_return co_await self->authenticate(std::move(response));
    };
    co_return co_await signInOnce(SignInKind::login, std::move(run));
}

QCoro::Task<AuthRepositoryImpl::SignInAnswer>
AuthRepositoryImpl::registerUser(RegisterRequestModel request)
{
    const auto self = shared_from_this();
    std::function<QCoro::Task<SignInAnswer>()> run = [self,
                                                      request]() -> QCoro::Task<SignInAnswer> {
        RegisterRequestModel withContext = request;
        // Whatever country the caller set is overwritten, so each registration goes out with this
        // constant.
        withContext.countryId = RegisterRequestModel::indiaCountryId;
        withContext.securityContext = co_await self->m_security->buildAuthContext();
        ApiResponse<QJsonObject> response = co_await self->m_remote->registerUser(withContext);
        co_return co_await self->authenticate(std::move(response));
    };
    co_return co_await signInOnce(SignInKind::registration, std::move(run));
}

QCoro::Task<AuthRepositoryImpl::SignInAnswer> AuthRepositoryImpl::verifyOtp(OtpRequestModel request)
{
    const auto self = shared_from_this();
    std::function<QCoro::Task<SignInAnswer>()> run = [self,
                                                      request]() -> QCoro::Task<SignInAnswer> {
        // The code sign-in carries no security context, unlike the two sign-ins above; phone and
        // code go out without one.
        ApiResponse<QJsonObject> response = co_await self->m_remote->verifyOtp(request);
        co_return co_await self->authenticate(std::move(response));
    };
    co_return co_await signInOnce(SignInKind::oneTimeCode, std::move(run));
}

// --- One-time codes and password reset

QCoro::Task<Either<Failure, bool>> AuthRepositoryImpl::sendOtp(QString phone)
{
    const auto self = shared_from_this();
    // Uses failureMessageOf, so without a message from the error the user sees this text even when
    // offline. forgotPassword does the same.
    const auto response = co_await m_remote->sendOtp(phone);
    if (!response.success())
        co_return refused<bool>(
            failureMessageOf(response, QStringLiteral("Failed to send OTP. Please try again.")));
    co_return done();
}

QCoro::Task<Either<Failure, bool>> AuthRepositoryImpl::forgotPassword(QString phoneOrEmail)
{
    const auto self = shared_from_this();
    const auto response = co_await m_remote->forgotPassword(phoneOrEmail);
    if (!response.success())
        co_return refused<bool>(
            failureMessageOf(response, QStringLiteral("Failed to send verification code.")));
    co_return done();
}

QCoro::Task<Either<Failure, bool>> AuthRepositoryImpl::verifyResetOtp(QString otp,
                                                                      QString phoneOrEmail)
{
    const auto self = shared_from_this();
    // Mind the order: this method takes the code first, the provider the identifier first. Both
    // are strings, so the compiler would not notice a swap.
    const auto response = co_await m_remote->verifyResetOtp(phoneOrEmail, otp);
    if (!response.success())
        co_return refused<bool>(
            refusalMessageOf(response, QStringLiteral("Invalid OTP. Please try again.")));
    co_return done();
}

QCoro::Task<Either<Failure, bool>>
AuthRepositoryImpl::resetPassword(QString newPassword, QString otp, QString phoneOrEmail)
{
    const auto self = shared_from_this();
    // The provider expects the arguments in the reverse of this method's order: identifier, code,
    // new password.
    const auto response = co_await m_remote->resetPassword(phoneOrEmail, otp, newPassword);
    if (!response.success())
        co_return refused<bool>(refusalMessageOf(
            response, QStringLiteral("Failed to reset password. Please check the code.")));
    co_return done();
}

QCoro::Task<Either<Failure, QList<StoreTypeModel>>> AuthRepositoryImpl::getStoreTypes()
{
    using StoreTypes = QList<StoreTypeModel>;
    const auto self = shared_from_this();
    const auto response = co_await m_remote->getStoreTypes();
    if (!response.success()) {
        // The reader's own verdict on the answer's shape is told as it is.
        const std::optional<HttpError> &error = response.error();
        // The provider marks an answer of the wrong shape with the type unknown and a message of
        // its own. Other errors go through the usual refusal text, with its offline and service
        // variants.
        if (error && error->type == HttpErrorType::unknown && !error->message.isEmpty())
            co_return refused<StoreTypes>(error->message);
        co_return refused<StoreTypes>(
            refusalMessageOf(response, QStringLiteral("Failed to get store types")));
    }
    // The provider has already checked these rows with the same reader. A JsonTypeError it throws
    // for a bad row is not caught in this method and reaches the caller.
    StoreTypes storeTypes;
    for (const QJsonValue &row : response.body().value_or(QJsonArray()))
        storeTypes.append(StoreTypeJson::fromJson(row.toObject()));
    co_return Either<Failure, StoreTypes>::right(std::move(storeTypes));
}

// --- App PIN

QCoro::Task<Either<Failure, PinStatus>> AuthRepositoryImpl::getPinStatus()
{
    // Once a session is found this method does not fail: if the service cannot be asked, the
    // status is put together from what is stored here.
    const auto self = shared_from_this();
    const Either<Failure, UserSession> stored = co_await requireSession();
    if (stored.isLeft())
        co_return Either<Failure, PinStatus>::left(stored.leftValue());
    const UserSession &session = stored.rightValue();
    const QString userId = session.user.id;
    // Both local values are read before the request, so the fallback at the end shows the state
    // from before the call.
    const bool hasLocalCopy = m_local->hasStoredAppPin(userId);
    const int storedAttempts = m_local->getPinFailedAttempts(userId);
    const auto response = co_await m_remote->getAppPinStatus(session.accessToken);
    if (response.success() && response.body()) {
        const PinStatus status = PinStatusModel::fromJson(*response.body());
        // The service no longer knows a PIN, for example after its removal on another device, so
        // the copy here must go or it would still unlock the app offline.
        if (!status.hasPin && hasLocalCopy)
            co_await m_local->clearAppPin(userId);
        // The service's count replaces the local one, so offline attempts made later go on from
        // it.
        m_local->setPinFailedAttempts(status.failedAttempts, userId);
        co_await m_local->updatePinRequirement(status.pinRequired, status.hasPin);
        co_return Either<Failure, PinStatus>::right(status);
    }
    // Stands in for the service's status: a local copy counts as having a PIN, and the requirement
    // is the one stored in the session.
    co_return Either<Failure, PinStatus>::right(PinStatus{.hasPin = hasLocalCopy,
                                                          .pinRequired = session.pinRequired,
                                                          .failedAttempts = storedAttempts,
                                                          .maxAttempts = maxPinAttempts});
}

QCoro::Task<Either<Failure, bool>> AuthRepositoryImpl::setupAppPin(QString pin, QString confirmPin)
{
    const auto self = shared_from_this();
    const Either<Failure, UserSession> stored = co_await requireSession();
    if (stored.isLeft())
        co_return Either<Failure, bool>::left(stored.leftValue());
    const UserSession &session = stored.rightValue();
    // Caught before the request, so a typing slip costs no network call.
    if (pin != confirmPin)
        co_return refused<bool>(AuthTexts::pinsDoNotMatch);
    const auto response = co_await m_remote->setupAppPin(session.accessToken, pin, confirmPin);
    if (!response.success())
        co_return refused<bool>(
            failureMessageOf(response, QStringLiteral("Failed to set up PIN. Please try again.")));
    // The copy is written only after the service has accepted the PIN; the two would otherwise
    // differ after a refusal. The counter starts afresh with the new PIN.
    co_await m_local->saveAppPin(pin, session.user.id);
    co_await m_local->markAppPinConfigured();
    m_local->resetPinFailedAttempts(session.user.id);
    co_return done();
}

QCoro::Task<Either<PinCheckFailure, PinVerificationResult>>
AuthRepositoryImpl::verifyAppPin(QString pin)
{
    const auto self = shared_from_this();
    using Answer = Either<PinCheckFailure, PinVerificationResult>;
    // Asks the service first and falls back to the local copy only for an answer without a
    // verdict. A wrong PIN may come back as a right value with valid false or as a left value with
    // a message, so callers have to handle both.
    const Either<Failure, UserSession> stored = co_await requireSession();
    if (stored.isLeft())
        co_return Answer::left(PinCheckFailure{stored.leftValue()});
    const UserSession &session = stored.rightValue();
    const QString userId = session.user.id;
    const auto response = co_await m_remote->verifyAppPin(session.accessToken, pin);
    if (response.success() && response.body()) {
        const PinVerificationResult result = PinVerificationResultModel::fromJson(*response.body());
        // Taken over for a wrong PIN too, so the local count follows the service.
        m_local->setPinFailedAttempts(result.failedAttempts, userId);
        if (result.valid) {
            // Saving on each success also gives a machine without a copy one for offline use, and
            // replaces a copy that a change elsewhere has made outdated.
            co_await m_local->saveAppPin(pin, userId);
            m_local->resetPinFailedAttempts(userId);
            co_await m_local->unlockSession(true);
        }
        co_return Answer::right(result);
    }
    // A refusal or a lockout by the service is final; only an answer that carries no verdict
    // leaves the decision to the local copy.
    if (!serviceGaveNoVerdict(response)) {
        const QString message = failureMessageOf(response, AuthTexts::incorrectPin);
        // Recognised by the message text, compared in lower case. It is no user error: the local
        // copy is dropped, and the result is a right value with hasPin false, so the caller can
        // tell it from a wrong PIN.
        if (message.toLower().contains(QStringLiteral("pin is not configured"))) {
            co_await m_local->clearAppPin(userId);
            co_await m_local->updatePinRequirement(session.pinRequired, false);
            co_return Answer::right(PinVerificationResult{.valid = false,
                                                          .failedAttempts = 0,
                                                          .maxAttempts = maxPinAttempts,
                                                          .hasPin = false});
        }
        if (response.statusCode() == pinLockedStatus)
            co_return Answer::left(pinCheckLocked(message, std::nullopt));
        co_return Answer::left(PinCheckFailure{Failure::server(message)});
    }
    // Without a verdict and without a copy nothing can be decided, so the user gets the offline or
    // service text, and no attempt is counted.
    if (!m_local->hasStoredAppPin(userId))
        co_return Answer::left(PinCheckFailure{Failure::server(noVerdictText(response))});
    // A left value means the check was refused because of the running pause, not that the PIN was
    // wrong.
    const Either<PinCheckFailure, bool> matched = co_await checkLocalPinCopy(pin, userId);
    if (matched.isLeft())
        co_return Answer::left(matched.leftValue());
    if (matched.rightValue()) {
        co_await m_local->unlockSession(true);
        co_return Answer::right(PinVerificationResult{
            .valid = true, .failedAttempts = 0, .maxAttempts = maxPinAttempts, .hasPin = true});
    }
    // The count is read again because checkLocalPinCopy has just raised it.
    co_return Answer::right(
        PinVerificationResult{.valid = false,
                              .failedAttempts = m_local->getPinFailedAttempts(userId),
                              .maxAttempts = maxPinAttempts,
                              .hasPin = true});
}

// Waiting time after a number of failed offline checks. Below maxPinAttempts there is none; from
// there on it grows as 30, 60, 120, 240 and 480 seconds, and the next step, 960, is cut to 900.
std::chrono::seconds AuthRepositoryImpl::offlinePinPause(int failedAttempts)
{
    constexpr int freeAttempts = maxPinAttempts - 1;
    constexpr std::chrono::seconds first{30};
    constexpr std::chrono::seconds longest{15 * 60};
    if (failedAttempts <= freeAttempts)
        return std::chrono::seconds{0};
    // Reaching maxPinAttempts gives 0 doublings. The limit of 5 keeps the shift small however high
    // the counter climbs, and the early return above rules out a negative value.
    const int doublings = std::min(failedAttempts - freeAttempts - 1, 5);
    return std::min(first * (1 << doublings), longest);
}

QCoro::Task<Either<PinCheckFailure, bool>> AuthRepositoryImpl::checkLocalPinCopy(QString pin,
                                                                                 QString userId)
{
    // Checks a PIN against the local copy under the pause rule. Left means refused during a pause,
    // right tells whether the PIN matched. The time is taken once, so the test, the remaining wait
    // and the new pause start from the same moment.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 notBefore = m_local->pinRetryNotBefore(userId);
    if (now < notBefore) {
        // Rounds up, so the text does not promise 0 seconds: 1 ms left shows as 1 second and 1500
        // ms as 2. An attempt during the pause is neither compared nor counted, so it does not
        // lengthen the wait.
        const qint64 seconds = (notBefore - now + 999) / 1000;
        co_return Either<PinCheckFailure, bool>::left(
            pinCheckLocked(AuthTexts::offlinePinPause.arg(seconds), notBefore - now));
    }
    if (co_await m_local->verifyStoredAppPin(pin, userId)) {
        m_local->resetPinFailedAttempts(userId);
        co_return Either<PinCheckFailure, bool>::right(true);
    }
    // Counted before the pause is worked out, since the pause depends on the number that includes
    // this attempt.
    const int attempts = m_local->incrementPinFailedAttempts(userId);
    const std::chrono::milliseconds pause = offlinePinPause(attempts);
    // A value of 0 means no pause, because the current time is then never below it. The time is
    // kept per user in the local store and not in this object.
    m_local->setPinRetryNotBefore(pause.count() > 0 ? now + pause.count() : 0, userId);
    co_return Either<PinCheckFailure, bool>::right(false);
}

QCoro::Task<Either<Failure, bool>>
AuthRepositoryImpl::changeAppPin(QString currentPin, QString newPin, QString confirmPin)
{
    const auto self = shared_from_this();
    const Either<Failure, UserSession> stored = co_await requireSession();
    if (stored.isLeft())
        co_return Either<Failure, bool>::left(stored.leftValue());
    const UserSession &session = stored.rightValue();
    const QString userId = session.user.id;
    if (newPin != confirmPin)
        co_return refused<bool>(AuthTexts::pinsDoNotMatch);
    const auto response =
        co_await m_remote->changeAppPin(session.accessToken, currentPin, newPin, confirmPin);
    // The copy follows the service at once; with the old one, an offline check would still accept
    // the previous PIN.
    if (response.success()) {
        co_await m_local->saveAppPin(newPin, userId);
        m_local->resetPinFailedAttempts(userId);
        co_return done();
    }
    // The PIN stays as it is unless the service changed it. Offline, a current PIN that does
    // not match the local copy is still reported as such.
    if (serviceGaveNoAnswer(response) && m_local->hasStoredAppPin(userId)) {
        // This uses the same counter and pause as unlocking, so wrong entries here count there
        // too.
        const Either<PinCheckFailure, bool> matched =
            co_await checkLocalPinCopy(currentPin, userId);
        if (matched.isLeft())
            co_return Either<Failure, bool>::left(Failure(matched.leftValue()));
        if (!matched.rightValue())
            co_return refused<bool>(attemptsUsedText(QStringLiteral("Incorrect current PIN"),
                                                     m_local->getPinFailedAttempts(userId)));
    }
    // Also reached offline when the current PIN matches the local copy: the change has still not
    // happened, so the result remains a failure.
    co_return refused<bool>(
        failureMessageOf(response, QStringLiteral("Could not change PIN. Please try again.")));
}

QCoro::Task<Either<Failure, bool>> AuthRepositoryImpl::removeAppPin(QString pin)
{
    const auto self = shared_from_this();
    const Either<Failure, UserSession> stored = co_await requireSession();
    if (stored.isLeft())
        co_return Either<Failure, bool>::left(stored.leftValue());
    const UserSession &session = stored.rightValue();
    const QString userId = session.user.id;
    const auto response = co_await m_remote->removeAppPin(session.accessToken, pin);
    if (!response.success()) {
        // Offline the local copy only helps to choose the message. Even a matching PIN is not
        // removed, because the service would still have it.
        if (serviceGaveNoAnswer(response) && m_local->hasStoredAppPin(userId)) {
            const Either<PinCheckFailure, bool> matched = co_await checkLocalPinCopy(pin, userId);
            if (matched.isLeft())
                co_return Either<Failure, bool>::left(Failure(matched.leftValue()));
            if (!matched.rightValue())
                co_return refused<bool>(attemptsUsedText(QStringLiteral("Incorrect PIN"),
                                                         m_local->getPinFailedAttempts(userId)));
        }
        co_return refused<bool>(
            failureMessageOf(response, QStringLiteral("Could not remove PIN. Please try again.")));
    }
    // Reached only after the service has removed the PIN. The copy goes too, and the session keeps
    // its requirement but records that no PIN exists.
    co_await m_local->clearAppPin(userId);
    co_await m_local->updatePinRequirement(session.pinRequired, false);
    co_return done();
}

QCoro::Task<Either<Failure, bool>> AuthRepositoryImpl::resetAppPin(QString identifier,
                                                                   QString password, QString newPin,
                                                                   QString confirmPin)
{
    const auto self = shared_from_this();
    const Either<Failure, UserSession> stored = co_await requireSession();
    if (stored.isLeft())
        co_return Either<Failure, bool>::left(stored.leftValue());
    const UserSession &session = stored.rightValue();
    if (newPin != confirmPin)
        co_return refused<bool>(AuthTexts::pinsDoNotMatch);
    const auto response = co_await m_remote->resetAppPin(session.accessToken, identifier, password,
                                                         newPin, confirmPin);
    // Uses refusalMessageOf because the fallback blames the credentials, which would mislead a
    // user who is merely offline.
    if (!response.success())
        co_return refused<bool>(refusalMessageOf(
            response, QStringLiteral("Could not reset PIN. Please check your credentials.")));
    co_await m_local->saveAppPin(newPin, session.user.id);
    co_await m_local->markAppPinConfigured();
    m_local->resetPinFailedAttempts(session.user.id);
    // The identifier and password have just been accepted by the service, so the session is
    // unlocked without asking for the new PIN again.
    co_await m_local->unlockSession(true);
    co_return done();
}

QCoro::Task<Either<Failure, bool>> AuthRepositoryImpl::setRequireAppPin(bool required)
{
    const auto self = shared_from_this();
    const auto session = co_await m_local->getSession();
    if (!session || session->accessToken.isEmpty())
        co_return refused<bool>(AuthTexts::sessionExpired);
    // The setting belongs to a shop; never guess one.
    if (m_local->activeShopId().isEmpty())
        co_return refused<bool>(AuthTexts::noShopSelected);
    // The provider asks for the active shop through its own function and repeats the check, since
    // it needs the id for the path.
    const auto response = co_await m_remote->updateRequireAppPin(session->accessToken, required);
    if (!response.success())
        co_return refused<bool>(
            failureMessageOf(response, QStringLiteral("Could not update PIN requirement.")));
    // The stored requirement changes only once the service has accepted it, so a failed call
    // leaves the old setting in force.
    co_await m_local->updatePinRequirement(required);
    co_return done();
}
