#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <optional>

// The per-user key-value preferences file: texts, flags, integers and text lists in one JSON
// object. Reads answer from memory; every change rewrites the file atomically (QSaveFile) on a
// single background writer, so writes land in the order they were made and a kill at any moment
// leaves either the old or the new file.
//
// A file that is there but cannot be read is never written over: open() moves it aside, beside
// itself under a name with the time it was found ("preferences.unreadable-20260302-180500.json",
// a counter added when that name is taken), and starts empty. When it cannot be moved, the store
// writes nothing; nor does it when a folder (anything but a file) lies in the file's place,
// which it leaves where it is.
class PreferencesStore
{
public:
    // Reads the file; a missing file gives an empty store, an unreadable one is moved aside
    // (logged) and gives an empty store.
    static std::shared_ptr<PreferencesStore> open(const QString &filePath);
    ~PreferencesStore();

    QString filePath() const { return m_filePath; }
    bool contains(const QString &key) const { return m_values.contains(key); }

    // Whether open() found a file it could not read (or a folder in its place), and where that
    // now lies: the path it was moved to, or its own path when it could not be moved or is a
    // folder (and nothing is written then).
    bool foundUnreadableFile() const { return !m_unreadableFileAt.isEmpty(); }
    QString unreadableFileAt() const { return m_unreadableFileAt; }

    // Each read gives nothing when the key is absent or holds another kind of value.
    std::optional<QString> string(const QString &key) const;
    std::optional<bool> flag(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    // An element that is no text is left out (logged); the others stay.
    std::optional<QStringList> stringList(const QString &key) const;

    // Each write completes with whether the file was written.
    QCoro::Task<bool> setString(const QString &key, const QString &value);
    QCoro::Task<bool> setFlag(const QString &key, bool value);
    QCoro::Task<bool> setInteger(const QString &key, qint64 value);
    QCoro::Task<bool> setStringList(const QString &key, const QStringList &value);
    QCoro::Task<bool> remove(const QString &key);

private:
    PreferencesStore(QString filePath, QJsonObject values, QString unreadableFileAt);
    QCoro::Task<bool> persist();

    QString m_filePath;
    QJsonObject m_values;
    QString m_unreadableFileAt;
    QThreadPool m_writer;
};
