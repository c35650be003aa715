#include "platform/prefs/preferences_store.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcPreferences, "app.preferences")

namespace {
bool writeAtomically(const QString &filePath, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcPreferences).noquote()
            << "[Preferences] Could not write" << filePath << ":" << file.errorString();
        return false;
    }
    return true;
}
} // namespace

std::shared_ptr<PreferencesStore> PreferencesStore::open(const QString &filePath)
{
    QJsonObject values;
    QFile file(filePath);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcPreferences).noquote() << "[Preferences] Could not read" << filePath;
        } else {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            if (error.error != QJsonParseError::NoError || !document.isObject())
                qCWarning(lcPreferences).noquote()
                    << "[Preferences] Ignoring unreadable file" << filePath;
            else
                values = document.object();
        }
    }
    return std::shared_ptr<PreferencesStore>(new PreferencesStore(filePath, std::move(values)));
}

PreferencesStore::PreferencesStore(QString filePath, QJsonObject values)
    : m_filePath(std::move(filePath))
    , m_values(std::move(values))
{
    m_writer.setMaxThreadCount(1);
    m_writer.setExpiryTimeout(-1);
}

PreferencesStore::~PreferencesStore()
{
    m_writer.waitForDone();
}

std::optional<QString> PreferencesStore::string(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<bool> PreferencesStore::flag(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<qint64> PreferencesStore::integer(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isDouble())
        return std::nullopt;
    // toInteger converts only a whole number within 64 bits and gives its default otherwise;
    // a value it converts reads the same with both defaults.
    const qint64 whole = value.toInteger(0);
    return whole == value.toInteger(1) ? std::optional(whole) : std::nullopt;
}

std::optional<QStringList> PreferencesStore::stringList(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

QCoro::Task<bool> PreferencesStore::setString(const QString &key, const QString &value)
{
    m_values.insert(key, value);
    return persist();
}

QCoro::Task<bool> PreferencesStore::setFlag(const QString &key, bool value)
{
    m_values.insert(key, value);
    return persist();
}

QCoro::Task<bool> PreferencesStore::setInteger(const QString &key, qint64 value)
{
    m_values.insert(key, value);
    return persist();
}

QCoro::Task<bool> PreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    m_values.insert(key, QJsonArray::fromStringList(value));
    return persist();
}

QCoro::Task<bool> PreferencesStore::remove(const QString &key)
{
    m_values.remove(key);
    return persist();
}

QCoro::Task<bool> PreferencesStore::persist()
{
    const QByteArray snapshot = QJsonDocument(m_values).toJson(QJsonDocument::Compact);
    co_return co_await QtConcurrent::run(&m_writer, &writeAtomically, m_filePath, snapshot);
}
