/*
 * Serves settings from two places held in one process-wide state: a memory map and the preferences
 * store that load() opens. Text and integer reads try memory first and then the store, while flag
 * reads prefer an open store. Writes go to both, but only setString() lets its caller wait for the
 * disk and learn of a failure; setBool() and setInt() detach the write and log one.
 */
#include "core/storage/shared_pref.h"

#include "core/localization/app_localizations.h"
#include "platform/app_paths.h"
#include "platform/async/detach.h"

#include <QDir>
#include <QLoggingCategory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcSharedPref, "quillo.settings")

namespace {
struct SharedPrefState
{
    QHash<QString, QVariant> memory;
    std::shared_ptr<PreferencesStore> store;
};

SharedPrefState &sharedPrefState()
{
    static SharedPrefState state;
    return state;
}

std::shared_ptr<PreferencesStore> openPreferencesFile()
{
    // Taken by reference, so that the store opened below lands in the shared state and later calls
    // return the same one.
    auto &store = sharedPrefState().store;
    if (!store)
        store = PreferencesStore::open(AppPaths::preferencesFile());
    return store;
}

QString settingsWriteFailure(const QString &key)
{
    return QStringLiteral("The settings file could not be written (%1)").arg(key);
}

// Takes the key by value, because the detached coroutine can outlive the caller's string.
QCoro::Task<void> awaitWrite(QCoro::Task<bool> write, QString key)
{
    if (!co_await std::move(write))
        qCWarning(lcSharedPref).noquote() << "[SharedPref]" << settingsWriteFailure(key);
}
} // namespace

QCoro::Task<std::shared_ptr<PreferencesStore>> SharedPref::load()
{
    co_return openPreferencesFile();
}

bool SharedPref::isLoaded()
{
    return sharedPrefState().store != nullptr;
}

std::shared_ptr<PreferencesStore> SharedPref::openedStore()
{
    return sharedPrefState().store;
}

PreferencesStore &SharedPref::openStore(const char *operation)
{
    auto &store = sharedPrefState().store;
    if (!store)
        throw std::logic_error(std::string("SharedPref.") + operation +
                               " called before the settings store was loaded");
    return *store;
}

QString SharedPref::getString(const QString &key, const std::optional<QString> &def)
{
    auto &state = sharedPrefState();
    const QVariant remembered = state.memory.value(key);
    QString result;
    if (remembered.isValid() && !remembered.isNull())
        result = remembered.toString();
    else if (auto stored = state.store ? state.store->string(key) : std::nullopt)
        result = *stored;
    else
        result = def.value_or(QString());
    // The default is remembered too: with nothing stored, asking with "a" and later with "b" gives
    // "a" both times.
    state.memory.insert(key, result);
    return result;
}

QCoro::Task<void> SharedPref::setString(const QString &key, const QString &value)
{
    // Memory is updated before the write is awaited, so reads made meanwhile already see the new
    // value.
    sharedPrefState().memory.insert(key, value);
    // This copy of the pointer keeps the store alive while the write is suspended, even if the
    // shared state is reset.
    const std::shared_ptr<PreferencesStore> store = sharedPrefState().store;
    if (!store)
        co_return;
    // The caller's key may be gone once the coroutine resumes, and the log line still needs it.
    const QString writtenKey = key;
    if (co_await store->setString(writtenKey, value))
        co_return;
    qCWarning(lcSharedPref).noquote() << "[SharedPref]" << settingsWriteFailure(writtenKey);
    const QString told = AppLocalizations::trArgs(
        QStringLiteral("error_settings_not_written"),
        {{QStringLiteral("path"), QDir::toNativeSeparators(store->filePath())}});
    throw SettingsWriteError(told.toStdString());
}

bool SharedPref::getBool(const QString &key, bool def)
{
    auto &state = sharedPrefState();
    if (state.store) {
        // An open store overrides memory here, so a flag remembered earlier does not hide the
        // stored one.
        const bool result = state.store->flag(key).value_or(def);
        state.memory.insert(key, result);
        return result;
    }
    const QVariant remembered = state.memory.value(key);
    return remembered.isValid() ? remembered.toBool() : def;
}

void SharedPref::setBool(const QString &key, bool value)
{
    // openStore() throws before anything changes, so a call made too early leaves memory untouched
    // as well.
    detach(awaitWrite(openStore("setBool").setFlag(key, value), key));
    sharedPrefState().memory.insert(key, value);
}

qint64 SharedPref::getInt(const QString &key, qint64 def)
{
    auto &state = sharedPrefState();
    const QVariant remembered = state.memory.value(key);
    qint64 result = def;
    if (remembered.isValid() && !remembered.isNull())
        result = remembered.toLongLong();
    else
        result = openStore("getInt").integer(key).value_or(def);
    state.memory.insert(key, result);
    return result;
}

void SharedPref::setInt(const QString &key, qint64 value)
{
    detach(awaitWrite(openStore("setInt").setInteger(key, value), key));
    sharedPrefState().memory.insert(key, value);
}

void SharedPref::resetForTesting()
{
    sharedPrefState() = {};
}
