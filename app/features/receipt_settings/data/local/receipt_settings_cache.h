#pragma once

#include "features/receipt_settings/data/models/receipt_settings_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <optional>

// What this device keeps of each shop's receipt settings, in the settings store: the settings
// last confirmed ("receiptSettings_<shopId>") and the shop's GST number as last read from its
// business details ("receiptShopGstin_<shopId>"). A write that fails is logged and the settings
// are used all the same; only the offline copy is older.
namespace ReceiptSettingsCache {

QString cacheKey(const QString &shopId);
QString gstinCacheKey(const QString &shopId);

// The shop's kept settings; none when there are none or they do not read.
std::optional<ReceiptSettingsModel> settings(const QString &shopId);
QCoro::Task<void> keep(QString shopId, QJsonObject settings);
// The sent members over the kept copy, which keeps every member it had that `sent` does not
// carry.
QCoro::Task<void> keepSent(QString shopId, QJsonObject sent);

// "" when the shop had none or it was never read on this device.
QString gstin(const QString &shopId);
QCoro::Task<void> keepGstin(QString shopId, QString gstin);

} // namespace ReceiptSettingsCache
