#pragma once

#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <QCoro/QCoroTask>
#include <optional>

// Where the sale screen reads the active shop's receipt settings: afresh for every weighed
// product and every checkout. None when they cannot be read; the sale then goes on without the
// scale and without a printed receipt.
class SaleReceiptSettingsSource
{
public:
    virtual ~SaleReceiptSettingsSource() = default;
    virtual QCoro::Task<std::optional<ReceiptSettings>> activeShopSettings() = 0;
};
