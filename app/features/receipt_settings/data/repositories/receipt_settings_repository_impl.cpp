#include "features/receipt_settings/data/repositories/receipt_settings_repository_impl.h"

#include "features/profile/domain/repositories/profile_repository.h"
#include "features/receipt_settings/data/datasources/receipt_settings_remote_data_source.h"

ReceiptSettingsRepositoryImpl::ReceiptSettingsRepositoryImpl(
    std::shared_ptr<ReceiptSettingsRemoteDataSource> remote,
    std::shared_ptr<ProfileRepository> profiles)
    : m_remote(std::move(remote))
    , m_profiles(std::move(profiles))
{
}

QCoro::Task<std::optional<ReceiptSettings>> ReceiptSettingsRepositoryImpl::getReceiptSettings()
{
    const std::optional<ReceiptSettingsModel> model = co_await m_remote->getReceiptSettings();
    if (!model)
        co_return std::nullopt;
    co_return co_await withShopDetails(model->toEntity());
}

std::optional<ReceiptSettings> ReceiptSettingsRepositoryImpl::getCachedReceiptSettings()
{
    const std::optional<ReceiptSettingsModel> model = m_remote->getCachedReceiptSettings();
    if (!model)
        return std::nullopt;
    ReceiptSettings settings = model->toEntity();
    settings.gstin = m_remote->cachedShopGstin();
    return settings;
}

QCoro::Task<std::optional<ReceiptSettings>>
ReceiptSettingsRepositoryImpl::saveReceiptSettings(ReceiptSettings settings)
{
    const std::optional<ReceiptSettingsModel> saved =
        co_await m_remote->saveReceiptSettings(settings);
    if (!saved)
        co_return std::nullopt;
    ReceiptSettings confirmed = saved->toEntity();
    confirmed.storeLogoUrl = settings.storeLogoUrl;
    confirmed.gstin = settings.gstin;
    co_return confirmed;
}

QCoro::Task<TestPrintOutcome> ReceiptSettingsRepositoryImpl::sendTestPrint(ReceiptSettings settings)
{
    if (settings.printerConnection == PrinterConnectionType::bluetooth)
        co_return TestPrintOutcome::accepted;
    co_return co_await m_remote->sendTestPrint(std::move(settings));
}

QCoro::Task<QStringList> ReceiptSettingsRepositoryImpl::scanPrinterDevices()
{
    co_return co_await m_remote->scanPrinterDevices();
}

QCoro::Task<ReceiptSettings>
ReceiptSettingsRepositoryImpl::withShopDetails(ReceiptSettings settings)
{
    settings.gstin = m_remote->cachedShopGstin();
    if (!m_profiles)
        co_return settings;
    const Either<Failure, Profile> profile = co_await m_profiles->getProfile();
    if (profile.isLeft())
        co_return settings;
    const Profile &details = profile.rightValue();
    if (details.imageUrl)
        settings.storeLogoUrl = details.imageUrl;
    settings.gstin = details.gstNumber.value_or(QString()).trimmed();
    co_await m_remote->cacheShopGstin(settings.gstin);
    co_return settings;
}
