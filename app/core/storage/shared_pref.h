#pragma once

#include "platform/prefs/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>

// The settings file could not be written; the memory copy holds the new value regardless. Its
// text is the shop's, in the language shown, naming the file.
class SettingsWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The module's one way to read and write user settings: a static facade over the per-user
// preferences file with an in-memory copy of every value that passed through it.
//
// No setting may be read before load(): a text read earlier caches its default in memory, and
// that key then reads as the default for the rest of the process.
class SharedPref
{
public:
    // Opens the preferences file unless it is open already; safe to call more than once.
    static QCoro::Task<std::shared_ptr<PreferencesStore>> load();
    static bool isLoaded();
    // The open store; null before load().
    static std::shared_ptr<PreferencesStore> openedStore();

    static QString getString(const QString &key, const std::optional<QString> &def = std::nullopt);
    // Completes when the value is on disk (at once when the store is not open yet); throws
    // SettingsWriteError when the file could not be written.
    static QCoro::Task<void> setString(const QString &key, const QString &value);

    static bool getBool(const QString &key, bool def);
    // Starts the write and does not wait for it (a failed write is logged); the store must be
    // open.
    static void setBool(const QString &key, bool value);

    // Throws std::logic_error for a key with no memory value while the store is not open.
    static qint64 getInt(const QString &key, qint64 def);
    // As setBool.
    static void setInt(const QString &key, qint64 value);

    // Forgets the store and the memory copy, so a test starts as a fresh process does.
    static void resetForTesting();

private:
    static PreferencesStore &openStore(const char *operation);
};
