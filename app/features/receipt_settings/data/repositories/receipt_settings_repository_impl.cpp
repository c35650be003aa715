#include "features/receipt_settings/data/repositories/receipt_settings_repository_impl.h"

#include "features/profile/domain/repositories/profile_repository.h"
#include "features/receipt_settings/data/datasources/receipt_settings_remote_data_source.h"
#include "platform/http/http_error.h"

namespace {
using Settings = Either<Failure, ReceiptSettings>;
} // namespace

ReceiptSettingsRepositoryImpl::ReceiptSettingsRepositoryImpl(
    std::shared_ptr<ReceiptSettingsRemoteDataSource> remote,
    std::shared_ptr<ProfileRepository> profiles)
    : m_remote(std::move(remote))
    , m_profiles(std::move(profiles))
{
}

QCoro::Task<Either<Failure, ReceiptSettings>> ReceiptSettingsRepositoryImpl::getReceiptSettings()
{
    const std::optional<ReceiptSettingsModel> model = co_await m_remote->getReceiptSettings();
    if (!model)
        co_return Settings::left(Failure::network(QStringLiteral("receipt_err_load")));
    co_return Settings::right(co_await withShopDetails(model->toEntity()));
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

QCoro::Task<Either<Failure, ReceiptSettings>>
ReceiptSettingsRepositoryImpl::saveReceiptSettings(ReceiptSettings settings)
{
    const std::optional<ReceiptSettingsModel> saved =
        co_await m_remote->saveReceiptSettings(settings);
    if (!saved)
        co_return Settings::left(Failure::server(QStringLiteral("receipt_err_save")));
    ReceiptSettings confirmed = saved->toEntity();
    confirmed.storeLogoUrl = settings.storeLogoUrl;
    confirmed.gstin = settings.gstin;
    co_return Settings::right(std::move(confirmed));
}

QCoro::Task<Either<Failure, bool>>
ReceiptSettingsRepositoryImpl::sendTestPrint(ReceiptSettings settings)
{
    using Taken = Either<Failure, bool>;
    if (settings.printerConnection == PrinterConnectionType::bluetooth)
        co_return Taken::right(true);
    switch (co_await m_remote->sendTestPrint(std::move(settings))) {
    case TestPrintOutcome::accepted:
        co_return Taken::right(true);
    case TestPrintOutcome::offline:
        co_return Taken::left(Failure::network(QStringLiteral("receipt_err_test_print_offline")));
    case TestPrintOutcome::refused:
        break;
    }
    co_return Taken::left(Failure::server(QStringLiteral("receipt_err_test_print_failed")));
}

QCoro::Task<Either<Failure, QStringList>> ReceiptSettingsRepositoryImpl::scanPrinterDevices()
{
    using Devices = Either<Failure, QStringList>;
    try {
        co_return Devices::right(co_await m_remote->scanPrinterDevices());
    } catch (const HttpError &) {
    }
    co_return Devices::left(Failure::network(QStringLiteral("receipt_err_load")));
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
