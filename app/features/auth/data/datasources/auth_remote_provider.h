#pragma once

#include "core/network/api_response.h"
#include "features/auth/data/models/auth_request_models.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <memory>

class ApiService;

// The remote calls of sign-in, registration, one-time codes, password reset, sign-out, store
// types and the app PIN. Each makes one call through the shared REST client and never lets a
// transport error escape: a failed call is a failed ApiResponse carrying the error. An answer
// without a usable data object is a failure whose error carries the answer and a message
// ("Invalid login response", ...).
class AuthRemoteProvider
{
public:
    // activeShopId names the shop the launch-PIN setting belongs to at the time of the call.
    AuthRemoteProvider(std::shared_ptr<ApiService> api, std::function<QString()> activeShopId);

    QCoro::Task<ApiResponse<QJsonObject>> login(LoginRequestModel request);
    QCoro::Task<ApiResponse<QJsonObject>> registerUser(RegisterRequestModel request);
    // Any answer succeeds; the body is kept as it came.
    QCoro::Task<ApiResponse<QJsonValue>> sendOtp(QString phone);
    QCoro::Task<ApiResponse<QJsonObject>> verifyOtp(OtpRequestModel request);
    QCoro::Task<ApiResponse<QJsonValue>> forgotPassword(QString phoneOrEmail);
    QCoro::Task<ApiResponse<QJsonValue>> verifyResetOtp(QString phoneOrEmail, QString otp);
    QCoro::Task<ApiResponse<QJsonValue>> resetPassword(QString phoneOrEmail, QString otp,
                                                       QString newPassword);
    // Without an access token nothing is sent and the result is a 204 success.
    QCoro::Task<ApiResponse<QJsonObject>> logout(QString accessToken, QString refreshToken);
    // The answer's "data" rows, each checked by StoreTypeJson's strict reader (a row of another
    // shape throws JsonTypeError out of this call).
    QCoro::Task<ApiResponse<QJsonArray>> getStoreTypes();

    QCoro::Task<ApiResponse<QJsonObject>> getAppPinStatus(QString accessToken);
    QCoro::Task<ApiResponse<QJsonObject>> setupAppPin(QString accessToken, QString pin,
                                                      QString confirmPin);
    QCoro::Task<ApiResponse<QJsonObject>> verifyAppPin(QString accessToken, QString pin);
    QCoro::Task<ApiResponse<QJsonObject>> changeAppPin(QString accessToken, QString currentPin,
                                                       QString newPin, QString confirmPin);
    QCoro::Task<ApiResponse<QJsonObject>> removeAppPin(QString accessToken, QString pin);
    QCoro::Task<ApiResponse<QJsonObject>> resetAppPin(QString accessToken, QString identifier,
                                                      QString password, QString pin,
                                                      QString confirmPin);
    // PATCH "/auth/pin/require/<active shop id>". Without an active shop nothing is sent: the
    // result is a failure whose message is the "no shop selected" text.
    QCoro::Task<ApiResponse<QJsonObject>> updateRequireAppPin(QString accessToken,
                                                              bool requireAppPin);

    static QString noShopSelectedMessage();

private:
    struct Call
    {
        QByteArray method;
        QString path;
        std::optional<OrderedJson> body;
        QString accessToken; // sent as its own bearer header when not empty
        QVariantMap extras;
    };
    QCoro::Task<ApiResponse<QJsonObject>> dataObjectCall(Call call, QString unusableMessage);
    QCoro::Task<ApiResponse<QJsonValue>> anyAnswerCall(Call call);
    QCoro::Task<ApiResponse<QJsonObject>> logoutCall(Call call);
    QCoro::Task<ApiResponse<QJsonObject>> failedCall(HttpError error);
    QCoro::Task<HttpResponse> send(Call call);
    static HttpRequest requestOf(const Call &call);

    std::shared_ptr<ApiService> m_api;
    std::function<QString()> m_activeShopId;
};
