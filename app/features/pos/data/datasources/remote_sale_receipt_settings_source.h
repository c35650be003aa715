#pragma once

#include "features/pos/domain/repositories/sale_receipt_settings_source.h"

#include <memory>

class ApiService;
class AuthLocalProvider;

// Reads GET /shops/{shopId}/settings for the active shop. No shop, a refusal, no answer or an
// unreadable answer all give none.
class RemoteSaleReceiptSettingsSource final : public SaleReceiptSettingsSource
{
public:
    RemoteSaleReceiptSettingsSource(std::shared_ptr<ApiService> api,
                                    std::shared_ptr<AuthLocalProvider> session);

    QCoro::Task<std::optional<ReceiptSettings>> activeShopSettings() override;

private:
    std::shared_ptr<ApiService> m_api;
    std::shared_ptr<AuthLocalProvider> m_session;
};
