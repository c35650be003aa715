/*
 * Keeps one JSON object in memory and mirrors it to a file. open() decides what the store starts
 * with and whether it may write at all, and m_unreadableFileAt carries that decision to persist().
 * A setter or remove() changes m_values on the calling thread, then persist() serialises the whole
 * object and queues the bytes on the one-thread pool m_writer. The worker gets just the path and
 * those bytes, so it never touches m_values.
 */
#include "platform/prefs/preferences_store.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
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
    // The bytes go to a temporary file that takes the target's place in commit(); leaving before
    // that discards it and the old content stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcPreferences).noquote()
            << "[Preferences] Could not write" << filePath << ":" << file.errorString();
        return false;
    }
    return true;
}

// Kept out of persist(), whose frame must not hold the logging statement's locals.
void warnNotWrittenOver(const QString &filePath)
{
    qCWarning(lcPreferences).noquote() << "[Preferences] Not written over the unreadable" << filePath;
}

// The file's values; none when it cannot be opened or is no JSON object.
std::optional<QJsonObject> readValues(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // An empty file, or one whose top level is an array such as [1], counts as unreadable too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Moves the file to a name of its own beside it, never over another file; the new path, or the
// old one when it could not be moved.
QString moveAside(const QString &filePath)
{
    const QFileInfo info(filePath);
    // Taken once, so the attempts below differ by their counter alone.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        // The four-argument arg() fills all places in one pass, so a %2 within the file name is
        // not replaced. For prefs.v2.json the base is prefs.v2, and the second attempt ends in
        // -2.json.
        const QString name = QStringLiteral("%1.unreadable-%2%3%4")
                                 .arg(info.completeBaseName(), stamp,
                                      attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt),
                                      suffix);
        const QString aside = info.dir().filePath(name);
        // rename() refuses a name that is taken.
        if (!QFileInfo::exists(aside) && QFile::rename(filePath, aside))
            return aside;
    }
    // The unchanged path tells open() and persist() that the file still stands there.
    return filePath;
}
} // namespace

std::shared_ptr<PreferencesStore> PreferencesStore::open(const QString &filePath)
{
    // Both stay empty for a missing file, which leaves writing enabled.
    QJsonObject values;
    QString unreadableFileAt;
    const QFileInfo found(filePath);
    if (found.exists() && !found.isFile()) {
        // A folder (or any other entry but a file) in the file's place: nothing to read, and
        // not the store's to move or to write over.
        unreadableFileAt = filePath;
        qCWarning(lcPreferences).noquote()
            << "[Preferences]" << filePath << "is no file; nothing is written in its place";
    } else if (found.isFile()) {
        if (std::optional<QJsonObject> read = readValues(filePath)) {
            values = std::move(*read);
        } else {
            unreadableFileAt = moveAside(filePath);
            if (unreadableFileAt == filePath)
                qCWarning(lcPreferences).noquote()
                    << "[Preferences] Unreadable file" << filePath
                    << "could not be moved aside; nothing is written over it";
            else
                qCWarning(lcPreferences).noquote() << "[Preferences] Unreadable file" << filePath
                                                   << "moved aside to" << unreadableFileAt;
        }
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<PreferencesStore>(
        new PreferencesStore(filePath, std::move(values), std::move(unreadableFileAt)));
}

PreferencesStore::PreferencesStore(QString filePath, QJsonObject values, QString unreadableFileAt)
    : m_filePath(std::move(filePath))
    , m_values(std::move(values))
    , m_unreadableFileAt(std::move(unreadableFileAt))
{
    // A single thread takes the writes in the order they were queued, so an older snapshot cannot
    // replace a newer one.
    m_writer.setMaxThreadCount(1);
    m_writer.setExpiryTimeout(-1);
}

PreferencesStore::~PreferencesStore()
{
    // Blocks until the queued writes have run, so destroying the store drops none of them.
    m_writer.waitForDone();
}

std::optional<QString> PreferencesStore::string(const QString &key) const
{
    // An absent key yields an undefined value, which fails the type check just as another kind
    // does; a stored empty text is still returned.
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
    // A stored 2.5 gives 0 and then 1, so nothing is returned; a stored 0 gives 0 both times.
    return whole == value.toInteger(1) ? std::optional(whole) : std::nullopt;
}

std::optional<QStringList> PreferencesStore::stringList(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isArray())
        return std::nullopt;
    // An empty array gives an empty list, not nullopt; ["a", 3, "b"] gives a and b.
    QStringList list;
    const QJsonArray items = value.toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].isString())
            list.append(items[i].toString());
        else
            qCWarning(lcPreferences).noquote()
                << "[Preferences] Skipped element" << i << "of" << key << ": not a text";
    }
    return list;
}

QCoro::Task<bool> PreferencesStore::setString(const QString &key, const QString &value)
{
    // Memory changes first and is not rolled back when the write fails: reads give the new value,
    // and the next successful write carries it to the file.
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
    // A file that was moved aside has a different path here, so writing goes on.
    if (m_unreadableFileAt == m_filePath) {
        warnNotWrittenOver(m_filePath);
        co_return false;
    }
    // Taken before the coroutine first suspends, so later changes to m_values do not alter what
    // this write holds.
    const QByteArray snapshot = QJsonDocument(m_values).toJson(QJsonDocument::Compact);
    co_return co_await QtConcurrent::run(&m_writer, &writeAtomically, m_filePath, snapshot);
}
