/*
 * Keeps secrets in the platform keychain by running one QtKeychain job per call. Read, write and
 * remove each build a job for their key under the store's service, await it through
 * runKeychainJob() and then turn its error code into the result. Failures are logged and returned,
 * and values are not cached, so each read asks the keychain again.
 */
#include "core/storage/secure_key_value_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecureStore, "quillo.storage.secure")

namespace {

// Starts the job and completes once it has finished; a job may finish inside start() already.
QCoro::Task<void> runKeychainJob(QKeychain::Job &job)
{
    bool finished = false;
    // Connected before start(), because a job that finishes inside start() would otherwise go
    // unnoticed and the await below would wait for a signal already emitted.
    QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
    job.start();
    if (!finished)
        co_await qCoro(&job, &QKeychain::Job::finished);
}

class KeychainKeyValueStore final : public SecureKeyValueStore
{
public:
    explicit KeychainKeyValueStore(QString service)
        : m_service(std::move(service))
    {
    }

    QCoro::Task<std::optional<QString>> read(const QString &key) override
    {
        QKeychain::ReadPasswordJob job(m_service);
        // The job lives in this coroutine's frame and its error is read after it finishes, so it
        // must not delete itself as QtKeychain jobs do by default.
        job.setAutoDelete(false);
        job.setKey(key);
        co_await runKeychainJob(job);
        if (job.error() == QKeychain::NoError)
            co_return job.textData();
        if (job.error() == QKeychain::EntryNotFound)
            co_return QString();
        qCWarning(lcSecureStore).noquote()
            << "[SecureStorage] Reading an entry failed:" << job.errorString();
        co_return std::nullopt;
    }

    QCoro::Task<bool> write(const QString &key, const QString &value) override
    {
        QKeychain::WritePasswordJob job(m_service);
        job.setAutoDelete(false);
        job.setKey(key);
        job.setTextData(value);
        co_await runKeychainJob(job);
        if (job.error() == QKeychain::NoError)
            co_return true;
        qCWarning(lcSecureStore).noquote()
            << "[SecureStorage] Writing an entry failed:" << job.errorString();
        co_return false;
    }

    QCoro::Task<bool> remove(const QString &key) override
    {
        QKeychain::DeletePasswordJob job(m_service);
        job.setAutoDelete(false);
        job.setKey(key);
        co_await runKeychainJob(job);
        if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
            co_return true;
        qCWarning(lcSecureStore).noquote()
            << "[SecureStorage] Removing an entry failed:" << job.errorString();
        co_return false;
    }

private:
    QString m_service;
};

} // namespace

std::shared_ptr<SecureKeyValueStore> SecureKeyValueStore::keychain(const QString &service)
{
    return std::make_shared<KeychainKeyValueStore>(service);
}

QString SecureKeyValueStore::defaultSessionService()
{
    // Organisation "org" and application "till" give "org.till.session"; without an organisation
    // it is "till.session". Both names must be set before this call, and changing either one later
    // makes existing entries unreachable.
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const QString base = organization.isEmpty() ? application : organization + u'.' + application;
    return base + QStringLiteral(".session");
}
