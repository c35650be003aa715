/*
 * Builds the HTTP requests for receipt settings, the test print and the printer scan, and sends
 * them through the shared API service. Each public method makes its request with settingsRequest
 * and awaits sendApiCall, whose answer it returns unchanged. Reading and saving share one path per
 * shop and differ in the HTTP method and the body.
 */
#include "features/receipt_settings/data/datasources/receipt_settings_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "platform/http/url_join.h"

namespace {

// The body is empty unless given, as for the GET calls. It is taken by value and moved on, so a
// caller can hand over its document without a copy.
HttpRequest settingsRequest(const char *method, const QString &path, HttpBody body = {})
{
    HttpRequest request;
    request.method = QByteArray(method);
    request.path = path;
    request.body = std::move(body);
    return request;
}

QString settingsPath(const QString &shopId)
{
    // The id is encoded as a single segment, so a slash in it cannot add a level to the path.
    return QStringLiteral("shops/") + pathSegment(shopId) + QStringLiteral("/settings");
}

} // namespace

ReceiptSettingsRemoteDataSource::ReceiptSettingsRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<ApiResponse<QJsonValue>>
ReceiptSettingsRemoteDataSource::getReceiptSettings(QString shopId)
{
    HttpRequest request = settingsRequest("GET", settingsPath(shopId));
    co_return co_await sendApiCall<QJsonValue>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>>
ReceiptSettingsRemoteDataSource::saveReceiptSettings(QString shopId, HttpBody document)
{
    // The document is moved into the request and must not be read after this step.
    HttpRequest request = settingsRequest("POST", settingsPath(shopId), std::move(document));
    co_return co_await sendApiCall<QJsonValue>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>>
ReceiptSettingsRemoteDataSource::sendTestPrint(HttpBody document)
{
    HttpRequest request =
        settingsRequest("POST", QStringLiteral("settings/receipt/test-print"), std::move(document));
    co_return co_await sendApiCall<QJsonValue>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ReceiptSettingsRemoteDataSource::scanPrinterDevices()
{
    HttpRequest request = settingsRequest("GET", QStringLiteral("settings/receipt/devices"));
    // Asks for a JSON object, where the other calls take a JSON value of whatever kind.
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}
