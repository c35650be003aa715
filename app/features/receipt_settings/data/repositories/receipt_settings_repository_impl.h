#pragma once

#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"

#include <QString>
#include <functional>
#include <memory>

class ProfileRepository;
class ReceiptSettingsRemoteDataSource;

// The active shop's receipt settings over the REST data source and the copy kept on this device
// (ReceiptSettingsCache), with the shop's logo and GST number taken from the shop's business
// details (the settings document carries neither). The GST number is kept on the device, so
// receipts printed while the details cannot be read still carry it. Without an active shop
// nothing is sent and nothing is kept.
class ReceiptSettingsRepositoryImpl : public ReceiptSettingsRepository
{
public:
    ReceiptSettingsRepositoryImpl(std::shared_ptr<ReceiptSettingsRemoteDataSource> remote,
                                  std::shared_ptr<ProfileRepository> profiles,
                                  std::function<QString()> activeShopId);

    QCoro::Task<Either<Failure, ReceiptSettings>> getReceiptSettings() override;
    std::optional<ReceiptSettings> getCachedReceiptSettings() override;
    QCoro::Task<Either<Failure, ReceiptSettings>>
    saveReceiptSettings(ReceiptSettings settings) override;
    QCoro::Task<Either<Failure, bool>> sendTestPrint(ReceiptSettings settings) override;
    QCoro::Task<Either<Failure, QStringList>> scanPrinterDevices() override;

private:
    // The profile's logo address when the profile loads and has one; the profile's GST number
    // ("" for none), else the one last read.
    QCoro::Task<ReceiptSettings> withShopDetails(ReceiptSettings settings);

    QString activeShopId() const;

    std::shared_ptr<ReceiptSettingsRemoteDataSource> m_remote;
    std::shared_ptr<ProfileRepository> m_profiles;
    std::function<QString()> m_activeShopId;
};
