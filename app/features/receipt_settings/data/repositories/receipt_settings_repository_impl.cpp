/*
 * Loads and saves the active shop's receipt settings through the remote data source, with a copy
 * per shop on the device as the fallback for loads. Answers pass through two free coroutines,
 * which decide what a reply means, refresh the kept copy and hand back a model or none; the
 * methods turn that into an entity or a failure. A load then gains the logo and GST number from
 * the profile, while a save carries them over from its argument. Load and save stop before any
 * request when the shop id is empty.
 */
#include "features/receipt_settings/data/repositories/receipt_settings_repository_impl.h"

#include "core/utils/json_reader.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/receipt_settings/data/datasources/receipt_settings_remote_data_source.h"
#include "features/receipt_settings/data/local/receipt_settings_cache.h"

#include <QJsonDocument>

namespace {

using Settings = Either<Failure, ReceiptSettings>;

// A text body is read as JSON when it is JSON; anything else stays as it came.
QJsonValue decodedBody(const std::optional<QJsonValue> &body)
{
    // A missing body becomes a null value, which the callers treat like any other body that is not
    // an object.
    const QJsonValue data = body.value_or(QJsonValue());
    if (!data.isString())
        return data;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return data;
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

bool reportsSuccess(const QJsonObject &body)
{
    // Either key may carry the verdict: "success" must be the boolean true, "status" either true
    // or exactly the text "success".
    const QJsonValue status = body.value(u"status");
    return body.value(u"success").toBool(false) || status == QJsonValue(true) ||
           status == QJsonValue(QStringLiteral("success"));
}

// Tells a status envelope from a bare settings document. A body of {"status":"ok"} has a verdict
// but does not report success, so confirmed() gives none for it.
bool hasVerdict(const QJsonObject &body)
{
    return body.contains(u"success") || body.contains(u"status");
}

// The settings a load's answer gives (kept for the shop when it carries them); none when it
// gives none, so that the kept copy is used.
QCoro::Task<std::optional<ReceiptSettingsModel>> loaded(QString shopId,
                                                        ApiResponse<QJsonValue> response)
{
    const QJsonValue body = decodedBody(response.body());
    if (!response.success() || !body.isObject())
        co_return std::nullopt;
    const QJsonValue data = body.toObject().value(u"data");
    if (data.isObject()) {
        co_await ReceiptSettingsCache::keep(shopId, data.toObject());
        co_return ReceiptSettingsModel::fromJson(data.toObject());
    }
    // The service answered that the shop has stored no settings yet.
    if ((data.isNull() || data.isUndefined()) && reportsSuccess(body.toObject()))
        co_return ReceiptSettingsModel::fromJson(QJsonObject());
    // Reached when "data" is of another kind, such as a list, or is absent without a reported
    // success; the caller then turns to the kept copy.
    co_return std::nullopt;
}

// The settings a save's answer confirms (kept for the shop); none when the service refused or
// did not answer (the kept copy is then left alone). A confirmation without the document keeps
// the sent members over the kept copy.
QCoro::Task<std::optional<ReceiptSettingsModel>>
confirmed(QString shopId, ReceiptSettingsModel sent, ApiResponse<QJsonValue> response)
{
    if (!response.success())
        co_return std::nullopt;
    const QJsonObject sentObject = sent.toJson().toJsonValue().toObject();
    const QJsonValue body = decodedBody(response.body());
    // A successful reply with no body, or with plain text such as OK, still counts as a
    // confirmation, so the sent settings stand.
    if (!body.isObject()) {
        co_await ReceiptSettingsCache::keepSent(shopId, sentObject);
        co_return sent;
    }
    const QJsonObject answer = body.toObject();
    const QJsonValue data = answer.value(u"data");
    if (data.isObject()) {
        co_await ReceiptSettingsCache::keep(shopId, data.toObject());
        co_return ReceiptSettingsModel::fromJson(data.toObject());
    }
    if (reportsSuccess(answer)) {
        co_await ReceiptSettingsCache::keepSent(shopId, sentObject);
        co_return sent;
    }
    // Success was ruled out above, so an answer with neither key is taken as the settings document
    // itself, while {"success":false} falls through to none.
    if (!hasVerdict(answer)) {
        co_await ReceiptSettingsCache::keep(shopId, answer);
        co_return ReceiptSettingsModel::fromJson(answer);
    }
    co_return std::nullopt;
}

} // namespace

// The profile repository and the shop id function may be empty, as both are tested before use; the
// remote data source is used untested and must be given.
ReceiptSettingsRepositoryImpl::ReceiptSettingsRepositoryImpl(
    std::shared_ptr<ReceiptSettingsRemoteDataSource> remote,
    std::shared_ptr<ProfileRepository> profiles, std::function<QString()> activeShopId)
    : m_remote(std::move(remote))
    , m_profiles(std::move(profiles))
    , m_activeShopId(std::move(activeShopId))
{
}

QString ReceiptSettingsRepositoryImpl::activeShopId() const
{
    // Calling an empty std::function throws, so a missing one reads as no active shop.
    return m_activeShopId ? m_activeShopId() : QString();
}

QCoro::Task<Either<Failure, ReceiptSettings>> ReceiptSettingsRepositoryImpl::getReceiptSettings()
{
    // Read once, so that the request, the kept answer and the fallback copy concern the same shop
    // even if the active shop changes during the await.
    const QString shopId = activeShopId();
    if (shopId.isEmpty())
        co_return Settings::left(Failure::network(QStringLiteral("receipt_err_load")));
    const auto remote = m_remote;
    const ApiResponse<QJsonValue> response = co_await remote->getReceiptSettings(shopId);
    auto reading = loaded(shopId, response);
    std::optional<ReceiptSettingsModel> model = co_await std::move(reading);
    if (!model)
        model = ReceiptSettingsCache::settings(shopId);
    if (!model)
        co_return Settings::left(Failure::network(QStringLiteral("receipt_err_load")));
    co_return Settings::right(co_await withShopDetails(model->toEntity()));
}

std::optional<ReceiptSettings> ReceiptSettingsRepositoryImpl::getCachedReceiptSettings()
{
    const QString shopId = activeShopId();
    const std::optional<ReceiptSettingsModel> model = ReceiptSettingsCache::settings(shopId);
    if (!model)
        return std::nullopt;
    ReceiptSettings settings = model->toEntity();
    // The model has no field for the GST number, so it is added from its own kept entry.
    settings.gstin = ReceiptSettingsCache::gstin(shopId);
    return settings;
}

QCoro::Task<Either<Failure, ReceiptSettings>>
ReceiptSettingsRepositoryImpl::saveReceiptSettings(ReceiptSettings settings)
{
    const QString shopId = activeShopId();
    if (shopId.isEmpty())
        co_return Settings::left(Failure::server(QStringLiteral("receipt_err_save")));
    // The local pointer keeps the data source alive while the call is suspended; from here on the
    // method touches no member of the repository.
    const auto remote = m_remote;
    const ReceiptSettingsModel sent = ReceiptSettingsModel::fromEntity(settings);
    auto call = remote->saveReceiptSettings(shopId, sent.toJson());
    const ApiResponse<QJsonValue> response = co_await std::move(call);
    auto confirming = confirmed(shopId, sent, response);
    const std::optional<ReceiptSettingsModel> saved = co_await std::move(confirming);
    if (!saved)
        co_return Settings::left(Failure::server(QStringLiteral("receipt_err_save")));
    ReceiptSettings confirmedSettings = saved->toEntity();
    // The model holds neither logo nor GST number, so without these two lines a save would return
    // settings that had lost them.
    confirmedSettings.storeLogoUrl = settings.storeLogoUrl;
    confirmedSettings.gstin = settings.gstin;
    co_return Settings::right(std::move(confirmedSettings));
}

QCoro::Task<Either<Failure, bool>>
ReceiptSettingsRepositoryImpl::sendTestPrint(ReceiptSettings settings)
{
    using Taken = Either<Failure, bool>;
    // Only bluetooth skips the service; the other connection types, none included, are sent to it.
    if (settings.printerConnection == PrinterConnectionType::bluetooth)
        co_return Taken::right(true);
    const auto remote = m_remote;
    auto call = remote->sendTestPrint(ReceiptSettingsModel::fromEntity(settings).toJson());
    const ApiResponse<QJsonValue> response = co_await std::move(call);
    if (response.success())
        co_return Taken::right(true);
    // An error without a response means that nothing answered; one with a response means that the
    // service refused.
    if (!response.error() || !response.error()->response)
        co_return Taken::left(Failure::network(QStringLiteral("receipt_err_test_print_offline")));
    co_return Taken::left(Failure::server(QStringLiteral("receipt_err_test_print_failed")));
}

QCoro::Task<Either<Failure, QStringList>> ReceiptSettingsRepositoryImpl::scanPrinterDevices()
{
    using Devices = Either<Failure, QStringList>;
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->scanPrinterDevices();
    if (!response.success())
        co_return Devices::left(Failure::network(QStringLiteral("receipt_err_load")));
    // The "devices" list of the body or of its "data"; an answer without one is an empty list.
    const QJsonObject body = response.body().value_or(QJsonObject());
    QJsonValue devices = body.value(u"devices");
    // Reading "data" as an object gives an empty one when it is missing or of another kind, so the
    // loop below then simply has nothing to walk.
    if (!devices.isArray())
        devices = body.value(u"data").toObject().value(u"devices");
    QStringList names;
    for (const QJsonValue &device : devices.toArray())
        names.append(Json::text(device));
    co_return Devices::right(names);
}

QCoro::Task<ReceiptSettings>
ReceiptSettingsRepositoryImpl::withShopDetails(ReceiptSettings settings)
{
    const QString shopId = activeShopId();
    // Set first, so that both early returns below still carry the number last kept for the shop.
    settings.gstin = ReceiptSettingsCache::gstin(shopId);
    if (!m_profiles)
        co_return settings;
    const auto profiles = m_profiles;
    const Either<Failure, Profile> profile = co_await profiles->getProfile();
    if (profile.isLeft())
        co_return settings;
    const Profile &details = profile.rightValue();
    // A profile without an image leaves the logo as it was, unlike the GST number, which is
    // replaced either way.
    if (details.imageUrl)
        settings.storeLogoUrl = details.imageUrl;
    // A loaded profile without a number gives "", and keeping that clears the old number, so later
    // receipts do not print one the shop has dropped.
    settings.gstin = details.gstNumber.value_or(QString()).trimmed();
    co_await ReceiptSettingsCache::keepGstin(shopId, settings.gstin);
    co_return settings;
}
