#pragma once

#include "core/network/api_response.h"
#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <memory>

class ApiService;
struct HttpRequest;

// The profile calls of the REST service, each through the shared REST client. A failed call,
// one without any answer included, is a failed ApiResponse carrying the error; nothing is ever
// answered from local data. The shop calls are scoped to the active shop; without one nothing
// is sent and the call fails with the message "error_no_shop".
class ProfileRemoteDataSource
{
public:
    // activeShopId names the shop the calls are for (the session's active shop).
    ProfileRemoteDataSource(std::shared_ptr<ApiService> api, std::function<QString()> activeShopId);

    // GET shops/<id>/details
    QCoro::Task<ApiResponse<QJsonObject>> getProfile();
    // PATCH shops/<id>/details
    QCoro::Task<ApiResponse<QJsonObject>> updateProfile(OrderedJson payload);
    // POST shops/<id>/image: one file part "imageUrl", read from the file at send time.
    QCoro::Task<ApiResponse<QJsonObject>> updateProfileImage(QString path);
    // POST /auth/password/change {"oldPassword", "newPassword"}
    QCoro::Task<ApiResponse<QJsonObject>> changePassword(QString currentPassword,
                                                         QString newPassword);
    // GET /auth/account-deletion-steps
    QCoro::Task<ApiResponse<QJsonObject>> getAccountDeletionSteps();
    // GET of a legal page path such as "legal/privacy-policy"; the body as it came.
    QCoro::Task<ApiResponse<QJsonValue>> getLegalPage(QString path);

    static QString noShopMessage() { return QStringLiteral("error_no_shop"); }

private:
    // "shops/<id>/<leaf>", or empty without an active shop.
    QString shopPath(const QString &leaf) const;

    std::shared_ptr<ApiService> m_api;
    std::function<QString()> m_activeShopId;
};
