/*
 * Fetches the active shop's receipt settings, taking the shop id from the session, the answer from
 * the API client and the result from ReceiptSettingsModel.
 */
#include "features/pos/data/datasources/remote_sale_receipt_settings_source.h"

#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/receipt_settings/data/models/receipt_settings_model.h"
#include "platform/http/http_client.h"

#include <QJsonObject>
#include <QUrl>

RemoteSaleReceiptSettingsSource::RemoteSaleReceiptSettingsSource(
    std::shared_ptr<ApiService> api, std::shared_ptr<AuthLocalProvider> session)
    : m_api(std::move(api))
    , m_session(std::move(session))
{
}

QCoro::Task<std::optional<ReceiptSettings>> RemoteSaleReceiptSettingsSource::activeShopSettings()
{
    const QString shopId = m_session->activeShopId();
    // Without a shop id the path would become "/shops//settings".
    if (shopId.isEmpty())
        co_return std::nullopt;
    const auto client = m_api->client();
    const QString path = QStringLiteral("/shops/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(shopId)) +
                         QStringLiteral("/settings");
    try {
        const HttpResponse response = co_await client->get(path);
        // A list, a text or a null answer stops here, before the model is asked to read it as an
        // object.
        if (!response.data.isObject())
            co_return std::nullopt;
        co_return ReceiptSettingsModel::fromJson(response.data.toObject()).toEntity();
    } catch (const std::exception &) {
        // Covers errors derived from std::exception from both the request and the reading of the
        // answer.
        co_return std::nullopt;
    }
}
