#pragma once

#include "core/network/network_test_support.h"
#include "core/services/printer/printer_test_support.h"
#include "core/storage/shared_pref.h"
#include "features/profile/data/datasources/profile_remote_data_source.h"
#include "features/profile/data/repositories/profile_repository_impl.h"
#include "features/receipt_settings/data/datasources/receipt_settings_remote_data_source.h"
#include "features/receipt_settings/data/local/receipt_settings_cache.h"
#include "features/receipt_settings/data/repositories/receipt_settings_repository_impl.h"
#include "platform/app_paths.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <memory>

inline void setCachedReceiptSettings(const QString &shopId, const QString &text)
{
    QCoro::waitFor(SharedPref::setString(ReceiptSettingsCache::cacheKey(shopId), text));
}

// The owner of shops 1 and 2 signed in against the in-process stand-in, with an empty settings
// file, and the receipt settings repository of the shop `shopId` (without the shop's details
// unless asked, so no logo or GST number is added).
class ReceiptSettingsStandIn
{
public:
    ReceiptSettingsStandIn()
    {
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
        env = std::make_unique<NetworkTestEnvironment>();
        env->signIn(QStringLiteral("1"), QStringLiteral("1"),
                    {QStringLiteral("1"), QStringLiteral("2")});
    }
    ~ReceiptSettingsStandIn()
    {
        env.reset();
        SharedPref::resetForTesting();
    }

    std::shared_ptr<ReceiptSettingsRemoteDataSource> remote() const
    {
        return std::make_shared<ReceiptSettingsRemoteDataSource>(env->api());
    }
    std::shared_ptr<ReceiptSettingsRepositoryImpl> repository() const
    {
        return std::make_shared<ReceiptSettingsRepositoryImpl>(remote(), nullptr,
                                                               [this] { return shopId; });
    }
    // With the shop's business details (its logo and GST number) read from the stand-in.
    std::shared_ptr<ReceiptSettingsRepositoryImpl> repositoryWithShopDetails() const
    {
        return std::make_shared<ReceiptSettingsRepositoryImpl>(
            remote(),
            std::make_shared<ProfileRepositoryImpl>(
                std::make_shared<ProfileRemoteDataSource>(env->api(), [this] { return shopId; }),
                nullptr),
            [this] { return shopId; });
    }
    DevServer &server() { return env->server().server(); }
    DemoStore &store() { return env->server().store(); }

    std::unique_ptr<NetworkTestEnvironment> env;
    QString shopId = QStringLiteral("1"); // the active shop the calls are for
};
