/*
 * Turns sign-in, code, password, store type and app PIN operations into REST requests, at most one
 * per call, and the answers into ApiResponse values. A public method describes its request as a
 * Call and hands it to a runner, which passes it through send and requestOf to the client. The
 * runner decides what counts as success: dataObjectCall needs a data object, anyAnswerCall takes
 * what comes and logoutCall accepts an empty answer, while getStoreTypes does its own checking. An
 * HttpError thrown on the way becomes a failed ApiResponse. The object keeps no answers; tokens
 * come in as arguments and the shop id is asked for when needed.
 */
#include "features/auth/data/datasources/auth_remote_provider.h"

#include "core/network/api_envelope.h"
#include "core/network/api_service.h"
#include "core/utils/json_reader.h"
#include "core/utils/phone_utils.h"
#include "features/auth/data/models/store_type_model.h"
#include "platform/http/url_join.h"

namespace {
// Accepts a token with or without its scheme: "abc" becomes "Bearer abc", and "Bearer abc" is
// returned unchanged instead of getting the prefix twice. The comparison is case-sensitive and
// includes the space.
QString bearerHeaderValue(const QString &accessToken)
{
    if (accessToken.startsWith(QStringLiteral("Bearer ")))
        return accessToken;
    return QStringLiteral("Bearer ") + accessToken;
}

// A body whose members are written in the order given.
OrderedJson bodyOf(OrderedJson::Object members)
{
    // The members arrive by value, so their values can be moved out of the list without touching
    // anything the caller holds.
    OrderedJson body = OrderedJson::object();
    for (OrderedJson::Member &member : members)
        body.insert(member.key, std::move(member.value));
    return body;
}

// Shared by the PIN calls, so an answer without a data object reads the same whichever of them
// received it.
QString invalidPinResponseMessage()
{
    return QStringLiteral("Invalid PIN response");
}
} // namespace

AuthRemoteProvider::AuthRemoteProvider(std::shared_ptr<ApiService> api,
                                       std::function<QString()> activeShopId)
    : m_api(std::move(api))
    , m_activeShopId(std::move(activeShopId))
{
}

// AuthRepositoryImpl holds a text with the same wording for its own check; change both together.
QString AuthRemoteProvider::noShopSelectedMessage()
{
    return QStringLiteral("No shop selected. Please choose a shop and try again.");
}

// Builds the request without sending it, which lets updateRequireAppPin attach a request to a
// failure that never reached the network.
HttpRequest AuthRemoteProvider::requestOf(const Call &call)
{
    HttpRequest request;
    request.method = call.method;
    request.path = call.path;
    // Without a body the request keeps its default one; an absent body is different from an empty
    // object.
    if (call.body)
        request.body = *call.body;
    // An empty token sets no header here. That is the case for login, registration, codes and
    // password reset, which run before there is a session.
    if (!call.accessToken.isEmpty())
        request.headers.set(QByteArrayLiteral("Authorization"),
                            bearerHeaderValue(call.accessToken));
    request.extras = call.extras;
    return request;
}

// The Call is taken by value so that it lives in the coroutine frame for as long as the client
// needs the request. An HttpError passes through to the runner, which is where it is caught.
QCoro::Task<HttpResponse> AuthRemoteProvider::send(Call call)
{
    co_return co_await m_api->client()->send(requestOf(call));
}

// Runner for the calls whose result is a JSON object. There are three outcomes: the unwrapped data
// as a success, an answer without usable data as a failure carrying unusableMessage, and an
// HttpError as a failure carrying that error. Other exception types are not caught.
QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::dataObjectCall(Call call,
                                                                         QString unusableMessage)
{
    try {
        const HttpResponse response = co_await send(std::move(call));
        // Only the unwrapped data becomes the body, while the response goes along with it so that
        // the status stays available to callers.
        if (const auto data = ApiEnvelope::unwrapData(response.data))
            co_return ApiResponse<QJsonObject>::successMap(response, *data);
        co_return ApiResponse<QJsonObject>::failure(
            HttpError(HttpErrorType::unknown, response.request, unusableMessage, {}, response));
    } catch (const HttpError &error) {
        co_return ApiResponse<QJsonObject>::failure(error);
    }
}

// Runner for calls where the fact of an answer is enough. It does not unwrap or check the body, so
// an answer that dataObjectCall would turn down is a success here.
QCoro::Task<ApiResponse<QJsonValue>> AuthRemoteProvider::anyAnswerCall(Call call)
{
    try {
        const HttpResponse response = co_await send(std::move(call));
        co_return ApiResponse<QJsonValue>::success(response);
    } catch (const HttpError &error) {
        co_return ApiResponse<QJsonValue>::failure(error);
    }
}

// A plain function, not a coroutine: the body is built at once and the Call moves into the frame
// of dataObjectCall, so the request need not outlive this call. The other methods that return a
// runner's task work the same way.
QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::login(LoginRequestModel request)
{
    return dataObjectCall({.method = QByteArrayLiteral("POST"),
                           .path = QStringLiteral("/auth/login"),
                           .body = AuthRequestJson::toJson(request)},
                          QStringLiteral("Invalid login response"));
}

QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::registerUser(RegisterRequestModel request)
{
    return dataObjectCall({.method = QByteArrayLiteral("POST"),
                           .path = QStringLiteral("/auth/register"),
                           .body = AuthRequestJson::toJson(request)},
                          QStringLiteral("Invalid register response"));
}

// The phone goes through resolveAuthIdentifier here and in verifyOtp, so both steps name the
// account in the same form.
QCoro::Task<ApiResponse<QJsonValue>> AuthRemoteProvider::sendOtp(QString phone)
{
    return anyAnswerCall(
        {.method = QByteArrayLiteral("POST"),
         .path = QStringLiteral("/auth/send-otp"),
         .body = bodyOf({{QStringLiteral("phone"), resolveAuthIdentifier(phone)}})});
}

// The body is built here and not with AuthRequestJson::toJson, which would write the phone as
// held, without resolveAuthIdentifier.
QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::verifyOtp(OtpRequestModel request)
{
    return dataObjectCall(
        {.method = QByteArrayLiteral("POST"),
         .path = QStringLiteral("/auth/verify-otp"),
         .body = bodyOf({{QStringLiteral("phone"), resolveAuthIdentifier(request.phone)},
                         {QStringLiteral("otp"), request.otp}})},
        QStringLiteral("Invalid OTP verification response"));
}

QCoro::Task<ApiResponse<QJsonValue>> AuthRemoteProvider::forgotPassword(QString phoneOrEmail)
{
    return anyAnswerCall(
        {.method = QByteArrayLiteral("POST"),
         .path = QStringLiteral("/auth/password"),
         .body = bodyOf({{QStringLiteral("phoneOrEmail"), resolveAuthIdentifier(phoneOrEmail)}})});
}

// The identifier must resolve to the same form as in forgotPassword and resetPassword, since the
// three requests are steps of one password reset.
QCoro::Task<ApiResponse<QJsonValue>> AuthRemoteProvider::verifyResetOtp(QString phoneOrEmail,
                                                                        QString otp)
{
    return anyAnswerCall(
        {.method = QByteArrayLiteral("POST"),
         .path = QStringLiteral("/auth/verify-reset-otp"),
         .body = bodyOf({{QStringLiteral("phoneOrEmail"), resolveAuthIdentifier(phoneOrEmail)},
                         {QStringLiteral("otp"), otp}})});
}

// The code is sent again together with the new password; the earlier verifyResetOtp leaves nothing
// behind in this class that could stand in for it.
QCoro::Task<ApiResponse<QJsonValue>>
AuthRemoteProvider::resetPassword(QString phoneOrEmail, QString otp, QString newPassword)
{
    return anyAnswerCall(
        {.method = QByteArrayLiteral("POST"),
         .path = QStringLiteral("/auth/reset-password-verify"),
         .body = bodyOf({{QStringLiteral("phoneOrEmail"), resolveAuthIdentifier(phoneOrEmail)},
                         {QStringLiteral("otp"), otp},
                         {QStringLiteral("newPassword"), newPassword}})});
}

// Both tokens come in as arguments because AuthRepositoryImpl::logout clears the stored session
// before it makes this call, so they could no longer be read from there.
QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::logout(QString accessToken,
                                                                 QString refreshToken)
{
    Call call{.method = QByteArrayLiteral("POST"),
              .path = QStringLiteral("/auth/logout"),
              .accessToken = accessToken,
              .extras = {{QStringLiteral("skipSessionAuth"), true}}};
    // Without a refresh token the request has no body at all, not one with an empty member.
    if (!refreshToken.isEmpty())
        call.body = bodyOf({{QStringLiteral("refreshToken"), refreshToken}});
    return logoutCall(std::move(call));
}

// Holds the part of logout that needs co_return, so that logout can build its Call outside a
// coroutine.
QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::logoutCall(Call call)
{
    // Nobody is signed in as far as the caller knows, so the result is made up locally: status 204
    // with an empty object, which callers can treat like a real sign-out.
    if (call.accessToken.isEmpty()) {
        HttpResponse nothingSent;
        nothingSent.statusCode = 204;
        co_return ApiResponse<QJsonObject>::successMap(nothingSent, QJsonObject());
    }
    try {
        // More lenient than dataObjectCall: an answer without a data object still means signed
        // out, and an empty object takes its place.
        const HttpResponse response = co_await send(std::move(call));
        co_return ApiResponse<QJsonObject>::successMap(
            response, ApiEnvelope::unwrapData(response.data).value_or(QJsonObject()));
    } catch (const HttpError &error) {
        co_return ApiResponse<QJsonObject>::failure(error);
    }
}

QCoro::Task<ApiResponse<QJsonArray>> AuthRemoteProvider::getStoreTypes()
{
    // Declared outside the try block because the checks below need the answer after the request
    // has succeeded.
    HttpResponse response;
    try {
        // Built outside the co_await: g++ 12 destroys aggregate temporaries there twice.
        Call call{.method = QByteArrayLiteral("GET"), .path = QStringLiteral("/store-types")};
        response = co_await send(std::move(call));
    } catch (const HttpError &error) {
        co_return ApiResponse<QJsonArray>::failure(error);
    }
    // For an answer that is not an object, toObject() gives an empty object and the lookup an
    // undefined value, so this line cannot fail on an odd body.
    const QJsonValue rows = response.data.toObject().value(u"data");
    if (!response.data.isObject() || !rows.isArray())
        co_return ApiResponse<QJsonArray>::failure(
            HttpError(HttpErrorType::unknown, response.request,
                      QStringLiteral("Invalid store types response"), {}, response));
    // The rows are read only to check them, and the results are dropped. One bad row rejects the
    // whole list by throwing; an empty list passes and is a success with no rows.
    for (const QJsonValue &row : rows.toArray()) {
        if (!row.isObject())
            throw JsonTypeError(QStringLiteral("a store type row is not an object"));
        StoreTypeJson::fromJson(row.toObject());
    }
    // Hands on the rows as JSON. AuthRepositoryImpl::getStoreTypes converts them with the same
    // reader, so a row accepted here is accepted there too.
    co_return ApiResponse<QJsonArray>::successMap(response, rows);
}

QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::getAppPinStatus(QString accessToken)
{
    return dataObjectCall({.method = QByteArrayLiteral("GET"),
                           .path = QStringLiteral("/auth/pin/status"),
                           .accessToken = accessToken},
                          invalidPinResponseMessage());
}

// Both entries are sent as given. The comparison of pin with confirmPin is made in
// AuthRepositoryImpl before it calls this.
QCoro::Task<ApiResponse<QJsonObject>>
AuthRemoteProvider::setupAppPin(QString accessToken, QString pin, QString confirmPin)
{
    return dataObjectCall(
        {.method = QByteArrayLiteral("POST"),
         .path = QStringLiteral("/auth/pin/setup"),
         .body = bodyOf({{QStringLiteral("pin"), pin}, {QStringLiteral("confirmPin"), confirmPin}}),
         .accessToken = accessToken},
        invalidPinResponseMessage());
}

// A wrong PIN can come back in two ways: as an HttpError, hence a failure, or as a success whose
// data says it is not valid. Callers have to look at both.
QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::verifyAppPin(QString accessToken,
                                                                       QString pin)
{
    return dataObjectCall({.method = QByteArrayLiteral("POST"),
                           .path = QStringLiteral("/auth/pin/verify"),
                           .body = bodyOf({{QStringLiteral("pin"), pin}}),
                           .accessToken = accessToken},
                          invalidPinResponseMessage());
}

QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::changeAppPin(QString accessToken,
                                                                       QString currentPin,
                                                                       QString newPin,
                                                                       QString confirmPin)
{
    return dataObjectCall({.method = QByteArrayLiteral("POST"),
                           .path = QStringLiteral("/auth/pin/change"),
                           .body = bodyOf({{QStringLiteral("currentPin"), currentPin},
                                           {QStringLiteral("newPin"), newPin},
                                           {QStringLiteral("confirmPin"), confirmPin}}),
                           .accessToken = accessToken},
                          invalidPinResponseMessage());
}

QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::removeAppPin(QString accessToken,
                                                                       QString pin)
{
    return dataObjectCall({.method = QByteArrayLiteral("POST"),
                           .path = QStringLiteral("/auth/pin/remove"),
                           .body = bodyOf({{QStringLiteral("pin"), pin}}),
                           .accessToken = accessToken},
                          invalidPinResponseMessage());
}

// Unlike the other PIN calls, this one proves the user by identifier and password in place of the
// current PIN, though it still carries the access token.
QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::resetAppPin(QString accessToken,
                                                                      QString identifier,
                                                                      QString password, QString pin,
                                                                      QString confirmPin)
{
    return dataObjectCall(
        {.method = QByteArrayLiteral("POST"),
         .path = QStringLiteral("/auth/pin/reset"),
         .body = bodyOf({{QStringLiteral("identifier"), resolveAuthIdentifier(identifier)},
                         {QStringLiteral("password"), password},
                         {QStringLiteral("pin"), pin},
                         {QStringLiteral("confirmPin"), confirmPin}}),
         .accessToken = accessToken},
        invalidPinResponseMessage());
}

QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::updateRequireAppPin(QString accessToken,
                                                                              bool requireAppPin)
{
    // An empty function counts as no active shop. The id is asked for at each call, so a switch of
    // shop takes effect without a new provider.
    const QString shopId = m_activeShopId ? m_activeShopId() : QString();
    // Built before the shop check so that the failure for an absent shop can carry the request it
    // belongs to. pathSegment prepares the id for use as a single part of the path.
    Call call{.method = QByteArrayLiteral("PATCH"),
              .path = QStringLiteral("/auth/pin/require/") + pathSegment(shopId),
              .body = bodyOf({{QStringLiteral("requireAppPin"), requireAppPin}}),
              .accessToken = accessToken};
    // The setting belongs to a shop: without one nothing is sent.
    if (shopId.isEmpty())
        return failedCall(
            HttpError(HttpErrorType::unknown, requestOf(call), noShopSelectedMessage()));
    return dataObjectCall(std::move(call), invalidPinResponseMessage());
}

// Wraps a ready error in a task, so that updateRequireAppPin can return a failure without being a
// coroutine itself.
QCoro::Task<ApiResponse<QJsonObject>> AuthRemoteProvider::failedCall(HttpError error)
{
    co_return ApiResponse<QJsonObject>::failure(error);
}
