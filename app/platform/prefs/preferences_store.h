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
class PreferencesStore
{
public:
    // Reads the file; a missing or unreadable file gives an empty store (the latter is logged).
    static std::shared_ptr<PreferencesStore> open(const QString &filePath);
    ~PreferencesStore();

    QString filePath() const { return m_filePath; }
    bool contains(const QString &key) const { return m_values.contains(key); }

    // Each read gives nothing when the key is absent or holds another kind of value.
    std::optional<QString> string(const QString &key) const;
    std::optional<bool> flag(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    std::optional<QStringList> stringList(const QString &key) const;

    // Each write completes with whether the file was written.
    QCoro::Task<bool> setString(const QString &key, const QString &value);
    QCoro::Task<bool> setFlag(const QString &key, bool value);
    QCoro::Task<bool> setInteger(const QString &key, qint64 value);
    QCoro::Task<bool> setStringList(const QString &key, const QStringList &value);
    QCoro::Task<bool> remove(const QString &key);

private:
    PreferencesStore(QString filePath, QJsonObject values);
    QCoro::Task<bool> persist();

    QString m_filePath;
    QJsonObject m_values;
    QThreadPool m_writer;
};
