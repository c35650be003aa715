#pragma once

#include "core/network/api_response.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

class ApiService;

// The receipt settings calls of the REST service, through the shared client (its interceptors
// apply). A failed call is a failed ApiResponse carrying the error and the error answer's body;
// no transport error escapes. A shop id goes into its path as one encoded segment.
class ReceiptSettingsRemoteDataSource
{
public:
    explicit ReceiptSettingsRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET shops/<id>/settings.
    QCoro::Task<ApiResponse<QJsonValue>> getReceiptSettings(QString shopId);
    // POST shops/<id>/settings with the settings' document.
    QCoro::Task<ApiResponse<QJsonValue>> saveReceiptSettings(QString shopId, HttpBody document);
    // POST settings/receipt/test-print with the settings' document.
    QCoro::Task<ApiResponse<QJsonValue>> sendTestPrint(HttpBody document);
    // GET settings/receipt/devices.
    QCoro::Task<ApiResponse<QJsonObject>> scanPrinterDevices();

private:
    std::shared_ptr<ApiService> m_api;
};
