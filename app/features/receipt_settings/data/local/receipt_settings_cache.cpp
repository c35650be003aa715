/*
 * Keeps a copy of each shop's receipt settings and GST number in the shared settings store, under
 * keys made from the shop id. Writes go through store, which logs a failed write instead of
 * passing it on. Reads treat missing or unreadable text as nothing kept, so callers need no error
 * handling for a damaged copy.
 */
#include "features/receipt_settings/data/local/receipt_settings_cache.h"

#include "core/storage/shared_pref.h"
#include "core/utils/json_reader.h"

#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReceiptSettingsCache, "receipt_settings")

namespace ReceiptSettingsCache {
namespace {

std::optional<QJsonObject> objectFromText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Text that is not valid JSON gives a null document, so it ends up as none here, as does a
    // JSON array.
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

// The key and value are taken by value so that they live in the coroutine while the write is
// awaited. Only SettingsWriteError is caught; another exception reaches the caller.
QCoro::Task<void> store(QString key, QString value)
{
    try {
        co_await SharedPref::setString(key, value);
    } catch (const SettingsWriteError &error) {
        qCWarning(lcReceiptSettingsCache) << "[ReceiptSettings] cache not written:" << error.what();
    }
}

} // namespace

QString cacheKey(const QString &shopId)
{
    return QStringLiteral("receiptSettings_") + shopId;
}

QString gstinCacheKey(const QString &shopId)
{
    return QStringLiteral("receiptShopGstin_") + shopId;
}

std::optional<ReceiptSettingsModel> settings(const QString &shopId)
{
    if (shopId.isEmpty())
        return std::nullopt;
    const std::optional<QJsonObject> cached =
        objectFromText(SharedPref::getString(cacheKey(shopId), QString()));
    if (!cached)
        return std::nullopt;
    // The text can be a valid JSON object and still hold a member of the wrong kind. That counts
    // as no kept settings.
    try {
        return ReceiptSettingsModel::fromJson(*cached);
    } catch (const JsonTypeError &) {
        return std::nullopt;
    }
}

// Replaces the shop's whole kept copy. To change only some members, use keepSent.
QCoro::Task<void> keep(QString shopId, QJsonObject settings)
{
    const QString key = cacheKey(shopId);
    const QString text = QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact));
    co_await store(key, text);
}

QCoro::Task<void> keepSent(QString shopId, QJsonObject sent)
{
    QJsonObject merged =
        objectFromText(SharedPref::getString(cacheKey(shopId), QString())).value_or(QJsonObject());
    // Merges the top level only: kept {a: 1, b: 2} with sent {b: 3} becomes {a: 1, b: 3}, while a
    // nested object is replaced whole. The kept copy is read and merged with no await in between,
    // so no other task on this thread can change it halfway.
    for (auto member = sent.constBegin(); member != sent.constEnd(); ++member)
        merged.insert(member.key(), member.value());
    co_await keep(std::move(shopId), std::move(merged));
}

QString gstin(const QString &shopId)
{
    return shopId.isEmpty() ? QString() : SharedPref::getString(gstinCacheKey(shopId), QString());
}

QCoro::Task<void> keepGstin(QString shopId, QString gstin)
{
    // Without a shop id the key would be the bare prefix, shared by no shop in particular. An
    // empty GST number is still written and replaces an older one.
    if (shopId.isEmpty())
        co_return;
    const QString key = gstinCacheKey(shopId);
    co_await store(key, gstin);
}

} // namespace ReceiptSettingsCache
