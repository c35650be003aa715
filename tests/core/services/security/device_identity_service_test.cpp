#include "core/network/network_test_support.h"
#include "core/services/security/device_identity_service.h"
#include "core/services/security/device_secure_storage.h"
#include "core/services/security/security_service.h"
#include "core/storage/secure_key_value_store.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {
std::shared_ptr<DeviceIdentityService> identityOver(std::shared_ptr<SecureKeyValueStore> store)
{
    return std::make_shared<DeviceIdentityService>(
        std::make_shared<DeviceSecureStorage>(std::move(store)));
}
// QCoro::waitFor cannot pass an exception on; this catches it inside the coroutine.
QCoro::Task<bool> failsWithStorageError(QCoro::Task<QString> call)
{
    try {
        co_await std::move(call);
    } catch (const SecureStorageError &) {
        co_return true;
    }
    co_return false;
}
} // namespace

TEST(DeviceIdentityService, FirstUseStoresANewIdentityThatLaterRunsReuse)
{
    const auto store = std::make_shared<MemorySecureStore>();
    const auto first = identityOver(store);
    const QString id = QCoro::waitFor(first->getOrCreateDeviceId());
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random);
    EXPECT_EQ(store->entries.value(DeviceIdentityService::deviceIdKey()), id);
    EXPECT_EQ(QCoro::waitFor(first->getOrCreateDeviceId()), id);
    EXPECT_EQ(store->reads, 1) << "cached after the first call";

    // The next start.
    EXPECT_EQ(QCoro::waitFor(identityOver(store)->getOrCreateDeviceId()), id);
    EXPECT_EQ(store->writes, 1);

    // An identity of an earlier run is taken whatever its form.
    store->entries.insert(DeviceIdentityService::deviceIdKey(), QStringLiteral("legacy-7"));
    EXPECT_EQ(QCoro::waitFor(identityOver(store)->getOrCreateDeviceId()),
              QStringLiteral("legacy-7"));
}

TEST(DeviceIdentityService, OverlappingFirstCallsShareOneCreation)
{
    const auto store = std::make_shared<MemorySecureStore>();
    const auto identity = identityOver(store);
    auto a = identity->getOrCreateDeviceId();
    auto b = identity->getOrCreateDeviceId();
    auto c = identity->getOrCreateDeviceId();
    const QString first = QCoro::waitFor(std::move(a));
    EXPECT_EQ(QCoro::waitFor(std::move(b)), first);
    EXPECT_EQ(QCoro::waitFor(std::move(c)), first);
    EXPECT_EQ(store->reads, 1);
    EXPECT_EQ(store->writes, 1);
}

TEST(DeviceIdentityService, StorageFailureReachesTheCallerAndTheNextCallRetries)
{
    for (const bool failWrites : {false, true}) {
        SCOPED_TRACE(failWrites ? "write fails" : "read fails");
        const auto store = std::make_shared<MemorySecureStore>();
        store->failReads = !failWrites;
        store->failWrites = failWrites;
        const auto identity = identityOver(store);
        EXPECT_TRUE(QCoro::waitFor(failsWithStorageError(identity->getOrCreateDeviceId())));
        store->failReads = false;
        store->failWrites = false;
        const QString id = QCoro::waitFor(identity->getOrCreateDeviceId());
        EXPECT_EQ(store->entries.value(DeviceIdentityService::deviceIdKey()), id);
    }
}

TEST(SecurityService, ContextGivesHeadersAndBodyFieldsInOrder)
{
    const auto store = std::make_shared<MemorySecureStore>();
    store->entries.insert(DeviceIdentityService::deviceIdKey(), QStringLiteral("device-1"));
    SecurityService security(identityOver(store));
    const SecurityContext context = QCoro::waitFor(security.buildAuthContext());
    EXPECT_EQ(context, (SecurityContext{QStringLiteral("device-1"), QStringLiteral("windows"),
                                        QStringLiteral("1.0.10")}));
    const auto headers = context.toHeaders();
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers.at(0),
              (QPair<QByteArray, QString>{"x-device-id", QStringLiteral("device-1")}));
    EXPECT_EQ(headers.at(1).first, "x-platform");
    EXPECT_EQ(headers.at(2),
              (QPair<QByteArray, QString>{"x-app-version", QStringLiteral("1.0.10")}));
    const OrderedJson::Object fields = context.toBodyFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields.at(0).key, QStringLiteral("deviceId"));
    EXPECT_EQ(fields.at(2), (OrderedJson::Member{QStringLiteral("appVersion"), "1.0.10"}));
}

// Runs against the real keychain (the test script starts a private Secret Service).
TEST(DeviceIdentityService, IdentityLivesInThePlatformKeychain)
{
    const QString service =
        QStringLiteral("quillo-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto keychain = SecureKeyValueStore::keychain(service);
    const QString id = QCoro::waitFor(identityOver(keychain)->getOrCreateDeviceId());
    EXPECT_EQ(
        QCoro::waitFor(identityOver(SecureKeyValueStore::keychain(service))->getOrCreateDeviceId()),
        id);
    QCoro::waitFor(keychain->remove(DeviceIdentityService::deviceIdKey()));
}
