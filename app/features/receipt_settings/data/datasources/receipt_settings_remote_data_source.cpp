#include "features/receipt_settings/data/datasources/receipt_settings_remote_data_source.h"

#include "core/network/api_service.h"
#include "core/storage/shared_pref.h"
#include "core/utils/json_reader.h"
#include "platform/http/http_client.h"
#include "platform/http/url_join.h"

#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReceiptSettings, "receipt_settings")

namespace {
// A text body is read as JSON when it is JSON; anything else stays as it came.
QJsonValue decodedBody(const QJsonValue &data)
{
    if (!data.isString())
        return data;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return data;
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

std::optional<QJsonObject> objectFromText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

bool reportsSuccess(const QJsonObject &body)
{
    const QJsonValue status = body.value(u"status");
    return body.value(u"success").toBool(false) || status == QJsonValue(true) ||
           status == QJsonValue(QStringLiteral("success"));
}

bool hasVerdict(const QJsonObject &body)
{
    return body.contains(u"success") || body.contains(u"status");
}
} // namespace

ReceiptSettingsRemoteDataSource::ReceiptSettingsRemoteDataSource(
    std::shared_ptr<ApiService> api, std::function<QString()> activeShopId)
    : m_api(std::move(api))
    , m_activeShopId(std::move(activeShopId))
{
}

QString ReceiptSettingsRemoteDataSource::cacheKey(const QString &shopId)
{
    return QStringLiteral("receiptSettings_") + shopId;
}

QString ReceiptSettingsRemoteDataSource::settingsPath(const QString &shopId) const
{
    return QStringLiteral("shops/") + pathSegment(shopId) + QStringLiteral("/settings");
}

QString ReceiptSettingsRemoteDataSource::gstinCacheKey(const QString &shopId)
{
    return QStringLiteral("receiptShopGstin_") + shopId;
}

QCoro::Task<void> ReceiptSettingsRemoteDataSource::store(QString key, QString value)
{
    try {
        co_await SharedPref::setString(key, value);
    } catch (const SettingsWriteError &error) {
        // The settings are shown and used all the same; only the offline copy is older.
        qCWarning(lcReceiptSettings) << "[ReceiptSettings] cache not written:" << error.what();
    }
}

QCoro::Task<void> ReceiptSettingsRemoteDataSource::cache(QString shopId, QJsonObject settings)
{
    const QString key = cacheKey(shopId);
    const QString text = QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact));
    co_await store(key, text);
}

QCoro::Task<void> ReceiptSettingsRemoteDataSource::cacheSent(QString shopId, QJsonObject sent)
{
    QJsonObject merged =
        objectFromText(SharedPref::getString(cacheKey(shopId), QString())).value_or(QJsonObject());
    for (auto member = sent.constBegin(); member != sent.constEnd(); ++member)
        merged.insert(member.key(), member.value());
    co_await cache(std::move(shopId), std::move(merged));
}

QString ReceiptSettingsRemoteDataSource::cachedShopGstin() const
{
    const QString shopId = m_activeShopId ? m_activeShopId() : QString();
    return shopId.isEmpty() ? QString() : SharedPref::getString(gstinCacheKey(shopId), QString());
}

QCoro::Task<void> ReceiptSettingsRemoteDataSource::cacheShopGstin(QString gstin)
{
    const QString shopId = m_activeShopId ? m_activeShopId() : QString();
    if (shopId.isEmpty())
        co_return;
    co_await store(gstinCacheKey(shopId), gstin);
}

QCoro::Task<std::optional<ReceiptSettingsModel>>
ReceiptSettingsRemoteDataSource::getReceiptSettings()
{
    const QString shopId = m_activeShopId ? m_activeShopId() : QString();
    if (shopId.isEmpty())
        co_return std::nullopt;
    const auto client = m_api->client();
    const QString path = settingsPath(shopId);
    try {
        const HttpResponse response = co_await client->get(path);
        const QJsonValue body = decodedBody(response.data);
        if (body.isObject()) {
            const QJsonValue data = body.toObject().value(u"data");
            if (data.isObject()) {
                co_await cache(shopId, data.toObject());
                co_return ReceiptSettingsModel::fromJson(data.toObject());
            }
            // The service answered that the shop has stored no settings yet.
            if ((data.isNull() || data.isUndefined()) && reportsSuccess(body.toObject()))
                co_return ReceiptSettingsModel::fromJson(QJsonObject());
        }
    } catch (const HttpError &error) {
        qCInfo(lcReceiptSettings) << "[ReceiptSettings] load failed, using the cached copy:"
                                  << error.describe();
    }
    co_return getCachedReceiptSettings();
}

std::optional<ReceiptSettingsModel>
ReceiptSettingsRemoteDataSource::getCachedReceiptSettings() const
{
    const QString shopId = m_activeShopId ? m_activeShopId() : QString();
    if (shopId.isEmpty())
        return std::nullopt;
    const std::optional<QJsonObject> cached =
        objectFromText(SharedPref::getString(cacheKey(shopId), QString()));
    if (!cached)
        return std::nullopt;
    try {
        return ReceiptSettingsModel::fromJson(*cached);
    } catch (const JsonTypeError &) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<ReceiptSettingsModel>>
ReceiptSettingsRemoteDataSource::saveReceiptSettings(ReceiptSettings settings)
{
    const QString shopId = m_activeShopId ? m_activeShopId() : QString();
    if (shopId.isEmpty())
        co_return std::nullopt;
    const ReceiptSettingsModel sent = ReceiptSettingsModel::fromEntity(settings);
    const OrderedJson document = sent.toJson();
    const QJsonObject sentObject = document.toJsonValue().toObject();
    const auto client = m_api->client();
    const QString path = settingsPath(shopId);
    HttpResponse response;
    try {
        response = co_await client->post(path, document);
    } catch (const HttpError &error) {
        qCInfo(lcReceiptSettings) << "[ReceiptSettings] save failed:" << error.describe();
        co_return std::nullopt;
    }
    const QJsonValue body = decodedBody(response.data);
    if (!body.isObject()) {
        co_await cacheSent(shopId, sentObject);
        co_return sent;
    }
    const QJsonObject answer = body.toObject();
    const QJsonValue data = answer.value(u"data");
    if (data.isObject()) {
        co_await cache(shopId, data.toObject());
        co_return ReceiptSettingsModel::fromJson(data.toObject());
    }
    if (reportsSuccess(answer)) {
        co_await cacheSent(shopId, sentObject);
        co_return sent;
    }
    if (!hasVerdict(answer)) {
        co_await cache(shopId, answer);
        co_return ReceiptSettingsModel::fromJson(answer);
    }
    co_return std::nullopt;
}

QCoro::Task<TestPrintOutcome>
ReceiptSettingsRemoteDataSource::sendTestPrint(ReceiptSettings settings)
{
    const auto client = m_api->client();
    const OrderedJson document = ReceiptSettingsModel::fromEntity(settings).toJson();
    const QString path = QStringLiteral("settings/receipt/test-print");
    try {
        co_await client->post(path, document);
        co_return TestPrintOutcome::accepted;
    } catch (const HttpError &error) {
        qCInfo(lcReceiptSettings) << "[ReceiptSettings] test print failed:" << error.describe();
        co_return error.response ? TestPrintOutcome::refused : TestPrintOutcome::offline;
    }
}

QCoro::Task<QStringList> ReceiptSettingsRemoteDataSource::scanPrinterDevices()
{
    const auto client = m_api->client();
    const QString path = QStringLiteral("settings/receipt/devices");
    const HttpResponse response = co_await client->get(path);
    const QJsonObject body = response.data.toObject();
    QJsonValue devices = body.value(u"devices");
    if (!devices.isArray())
        devices = body.value(u"data").toObject().value(u"devices");
    QStringList names;
    for (const QJsonValue &device : devices.toArray())
        names.append(Json::text(device));
    co_return names;
}
