/*
 * Turns each profile operation into an HttpRequest and hands it to the shared ApiService, leaving
 * the reading of the answer to the caller. Shop calls take their path from shopPath, while account
 * and legal calls use fixed or given paths and need no shop. An empty path is the sign that no
 * shop is active; it ends the call with noShopMessage, which the repository recognises by its
 * text.
 */
#include "features/profile/data/datasources/profile_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "platform/http/http_client.h"
#include "platform/http/url_join.h"

#include <QFileInfo>
#include <QMimeDatabase>

ProfileRemoteDataSource::ProfileRemoteDataSource(std::shared_ptr<ApiService> api,
                                                 std::function<QString()> activeShopId)
    : m_api(std::move(api))
    , m_activeShopId(std::move(activeShopId))
{
}

QString ProfileRemoteDataSource::shopPath(const QString &leaf) const
{
    // Asked on each call, so a change of shop applies to the next request. An unset function
    // counts as no active shop.
    const QString shopId = m_activeShopId ? m_activeShopId() : QString();
    if (shopId.isEmpty())
        return {};
    return QStringLiteral("shops/") + pathSegment(shopId) + u'/' + leaf;
}

QCoro::Task<ApiResponse<QJsonObject>> ProfileRemoteDataSource::getProfile()
{
    HttpRequest request;
    request.path = shopPath(QStringLiteral("details"));
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), noShopMessage());
}

QCoro::Task<ApiResponse<QJsonObject>> ProfileRemoteDataSource::updateProfile(OrderedJson payload)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("PATCH");
    request.path = shopPath(QStringLiteral("details"));
    request.body = std::move(payload);
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), noShopMessage());
}

QCoro::Task<ApiResponse<QJsonObject>> ProfileRemoteDataSource::updateProfileImage(QString path)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = shopPath(QStringLiteral("image"));
    // Checked before the form is built, so without a shop the file is not looked at. The other
    // shop calls leave this check to sendApiCallOnPath.
    if (request.path.isEmpty())
        co_return refusedApiCall<QJsonObject>(std::move(request), noShopMessage());
    MultipartForm form;
    // QMimeDatabase judges the type by the file's name and content; a file it cannot place goes
    // out as application/octet-stream.
    form.addFileFromPath(QStringLiteral("imageUrl"), path, QFileInfo(path).fileName(),
                         QMimeDatabase().mimeTypeForFile(path).name().toUtf8());
    request.body = std::move(form);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
ProfileRemoteDataSource::changePassword(QString currentPassword, QString newPassword)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = QStringLiteral("/auth/password/change");
    request.body = OrderedJson::object()
                       .insert(QStringLiteral("oldPassword"), currentPassword)
                       .insert(QStringLiteral("newPassword"), newPassword);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ProfileRemoteDataSource::getAccountDeletionSteps()
{
    HttpRequest request;
    request.path = QStringLiteral("/auth/account-deletion-steps");
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>> ProfileRemoteDataSource::getLegalPage(QString path)
{
    HttpRequest request;
    // Used as given. The answer stays a QJsonValue because the repository accepts a page as bare
    // text or inside an object.
    request.path = path;
    co_return co_await sendApiCall<QJsonValue>(m_api, std::move(request));
}
