#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

// A small protected key-value store for secrets (the session tokens). The production store is
// the platform keychain; tests may hand in another.
class SecureKeyValueStore
{
public:
    virtual ~SecureKeyValueStore() = default;

    // The value, "" when the entry does not exist; none when the store could not be read.
    virtual QCoro::Task<std::optional<QString>> read(const QString &key) = 0;
    // Whether the value is stored.
    virtual QCoro::Task<bool> write(const QString &key, const QString &value) = 0;
    // Whether the entry is gone afterwards (a missing entry counts as removed).
    virtual QCoro::Task<bool> remove(const QString &key) = 0;

    // The platform keychain (QtKeychain) with entries filed under `service`.
    static std::shared_ptr<SecureKeyValueStore> keychain(const QString &service);
    // The keychain service of this application's session entries.
    static QString defaultSessionService();
};
