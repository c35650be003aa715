#pragma once

#include "features/receipt_settings/data/models/receipt_settings_model.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ApiService;

// The receipt settings calls of the REST service, through the shared client (its interceptors
// apply), and the per-shop cache in the settings store ("receiptSettings_<shopId>"). Without an
// active shop nothing is sent and nothing is cached.
class ReceiptSettingsRemoteDataSource
{
public:
    ReceiptSettingsRemoteDataSource(std::shared_ptr<ApiService> api,
                                    std::function<QString()> activeShopId);

    // GET shops/<id>/settings. An answer with a settings object is cached and read; without an
    // answer, or with one that holds no settings, the cached copy; none when there is none.
    // A settings object that cannot be read throws JsonTypeError.
    QCoro::Task<std::optional<ReceiptSettingsModel>> getReceiptSettings();
    std::optional<ReceiptSettingsModel> getCachedReceiptSettings() const;
    // POST shops/<id>/settings with the settings' document. The confirmed settings (cached);
    // none when the service refused or did not answer (the cache is then left alone). A
    // confirmation without the document caches the sent members over the cached copy, which
    // keeps every member it had that the document sent does not carry.
    QCoro::Task<std::optional<ReceiptSettingsModel>> saveReceiptSettings(ReceiptSettings settings);
    // POST settings/receipt/test-print with the settings' document.
    QCoro::Task<TestPrintOutcome> sendTestPrint(ReceiptSettings settings);
    // GET settings/receipt/devices: the "devices" list (of the body or of its "data") as
    // texts; an answer without one is an empty list. Throws HttpError without an answer.
    QCoro::Task<QStringList> scanPrinterDevices();

    // The active shop's GST number as last read from its business details; "" when it had none
    // or was never read on this device.
    QString cachedShopGstin() const;
    QCoro::Task<void> cacheShopGstin(QString gstin);

    static QString cacheKey(const QString &shopId);
    static QString gstinCacheKey(const QString &shopId);

private:
    QString settingsPath(const QString &shopId) const;
    QCoro::Task<void> cache(QString shopId, QJsonObject settings);
    // The sent members over the cached copy of the shop's settings.
    QCoro::Task<void> cacheSent(QString shopId, QJsonObject sent);
    QCoro::Task<void> store(QString key, QString value);

    std::shared_ptr<ApiService> m_api;
    std::function<QString()> m_activeShopId;
};
