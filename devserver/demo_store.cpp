#include "demo_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDemoStore, "devserver.store")

namespace {
const QString demoStoreCollectionsKey = QStringLiteral("collections");
const QString demoStoreVersionKey = QStringLiteral("version");
// The largest numeric id each collection has handed out, kept so that an id is never given
// again after its record is removed (a new customer must not inherit a deleted one's sales).
const QString demoStoreLastIdsKey = QStringLiteral("lastIds");

qint64 demoStoreNumericId(const QJsonObject &record)
{
    bool numeric = false;
    const qint64 id = DemoStore::idText(record.value(QStringLiteral("id"))).toLongLong(&numeric);
    return numeric ? id : 0;
}
constexpr int demoStoreVersion = 1;
} // namespace

bool DemoStore::open(const QString &stateDir, bool reset)
{
    m_stateDir = stateDir;
    m_errorString.clear();
    m_collections = {};
    m_lastIds = {};
    if (!QDir().mkpath(stateDir)) {
        m_errorString = QStringLiteral("Cannot create the state folder %1").arg(stateDir);
        return false;
    }

    const std::optional<QJsonObject> seed = readCollections(seedPath(), &m_errorString);
    if (!seed)
        return false;

    const QString statePath = QDir(stateDir).filePath(stateFileName());
    if (reset || !QFile::exists(statePath)) {
        m_collections = *seed;
        qCInfo(lcDemoStore).noquote() << "[DemoStore] Seeded the demo data into" << statePath;
        return save();
    }

    const std::optional<QJsonObject> state = readCollections(statePath, &m_errorString, &m_lastIds);
    if (!state) {
        m_errorString += QStringLiteral(" (start with --reset to replace it with the demo data)");
        return false;
    }
    m_collections = *state;
    bool added = false;
    for (auto it = seed->begin(); it != seed->end(); ++it) {
        if (!m_collections.contains(it.key())) {
            m_collections.insert(it.key(), it.value());
            added = true;
        }
    }
    return !added || save();
}

QJsonArray DemoStore::list(const QString &collection) const
{
    return m_collections.value(collection).toArray();
}

std::optional<QJsonObject> DemoStore::get(const QString &collection, const QString &id) const
{
    const qsizetype index = indexOf(collection, id);
    if (index < 0)
        return std::nullopt;
    return list(collection).at(index).toObject();
}

std::optional<QJsonObject> DemoStore::insert(const QString &collection, QJsonObject record)
{
    const Snapshot before = snapshot();
    const QJsonArray previous = list(collection);
    if (const QString id = recordId(record); !id.isEmpty() && indexOf(collection, id) >= 0) {
        qCWarning(lcDemoStore).noquote()
            << "[DemoStore] Refused a second record" << id << "in" << collection;
        return std::nullopt;
    }
    if (recordId(record).isEmpty())
        record.insert(QStringLiteral("id"), lastId(collection) + 1);
    QJsonArray records = previous;
    records.append(record);
    m_collections.insert(collection, records);
    noteId(collection, demoStoreNumericId(record));
    if (!commit(before))
        return std::nullopt;
    ++m_revisions[collection];
    return record;
}

bool DemoStore::insertAll(const QString &collection, const QJsonArray &records)
{
    QSet<QString> taken;
    for (const QJsonValue &record : list(collection))
        taken.insert(recordId(record.toObject()));
    for (const QJsonValue &record : records) {
        const QString id = recordId(record.toObject());
        if (id.isEmpty() || taken.contains(id))
            return false;
        taken.insert(id);
    }
    const Snapshot before = snapshot();
    QJsonArray all = list(collection);
    qint64 largest = lastId(collection);
    for (const QJsonValue &record : records) {
        all.append(record);
        largest = std::max(largest, demoStoreNumericId(record.toObject()));
    }
    m_collections.insert(collection, all);
    noteId(collection, largest);
    if (!commit(before))
        return false;
    ++m_revisions[collection];
    return true;
}

std::optional<QJsonObject> DemoStore::update(const QString &collection, const QString &id,
                                             const QJsonObject &changes)
{
    const qsizetype index = indexOf(collection, id);
    if (index < 0)
        return std::nullopt;
    const Snapshot before = snapshot();
    QJsonArray records = list(collection);
    QJsonObject record = records.at(index).toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.key() != QLatin1String("id"))
            record.insert(it.key(), it.value());
    }
    records.replace(index, record);
    m_collections.insert(collection, records);
    if (!commit(before))
        return std::nullopt;
    ++m_revisions[collection];
    return record;
}

bool DemoStore::remove(const QString &collection, const QString &id)
{
    const qsizetype index = indexOf(collection, id);
    if (index < 0)
        return false;
    const Snapshot before = snapshot();
    QJsonArray records = list(collection);
    records.removeAt(index);
    m_collections.insert(collection, records);
    if (!commit(before))
        return false;
    ++m_revisions[collection];
    return true;
}

bool DemoStore::removeWhere(const QString &collection,
                            const std::function<bool(const QJsonObject &)> &matches)
{
    const Snapshot before = snapshot();
    QJsonArray kept;
    const QJsonArray records = list(collection);
    for (const QJsonValue &record : records) {
        if (!matches(record.toObject()))
            kept.append(record);
    }
    if (kept.size() == records.size())
        return true;
    m_collections.insert(collection, kept);
    if (!commit(before))
        return false;
    ++m_revisions[collection];
    return true;
}

QString DemoStore::idText(const QJsonValue &id)
{
    return id.isDouble() ? QString::number(id.toInteger()) : id.toString();
}

QString DemoStore::recordId(const QJsonObject &record)
{
    return idText(record.value(QStringLiteral("id")));
}

std::optional<QJsonObject> DemoStore::readCollections(const QString &filePath, QString *errorString,
                                                      QJsonObject *lastIds)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorString = QStringLiteral("Cannot read %1: %2").arg(filePath, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonValue collections = document.object().value(demoStoreCollectionsKey);
    if (parseError.error != QJsonParseError::NoError || !collections.isObject()) {
        *errorString = QStringLiteral("%1 is not a state file").arg(filePath);
        return std::nullopt;
    }
    if (lastIds)
        *lastIds = document.object().value(demoStoreLastIdsKey).toObject();
    return collections.toObject();
}

qsizetype DemoStore::indexOf(const QString &collection, const QString &id) const
{
    if (id.isEmpty())
        return -1;
    const QJsonArray records = list(collection);
    for (qsizetype index = 0; index < records.size(); ++index) {
        if (recordId(records.at(index).toObject()) == id)
            return index;
    }
    return -1;
}

bool DemoStore::changeTogether(const std::function<bool()> &changes)
{
    const Snapshot before = snapshot();
    const QHash<QString, quint64> revisions = m_revisions;
    bool changed = false;
    {
        ++m_batchDepth;
        const auto leave = qScopeGuard([this] { --m_batchDepth; });
        changed = changes();
    }
    if (changed && (m_batchDepth > 0 || save()))
        return true;
    restore(before);
    m_revisions = revisions;
    return false;
}

bool DemoStore::save()
{
    if (m_writesBeforeFailure && (*m_writesBeforeFailure)-- <= 0) {
        m_errorString = QStringLiteral("Cannot write %1: writes fail from here on (fault test)")
                            .arg(stateFileName());
        qCWarning(lcDemoStore).noquote() << "[DemoStore]" << m_errorString;
        return false;
    }
    const QJsonObject state{{demoStoreVersionKey, demoStoreVersion},
                            {demoStoreCollectionsKey, m_collections},
                            {demoStoreLastIdsKey, m_lastIds}};
    const QByteArray bytes = QJsonDocument(state).toJson(QJsonDocument::Indented);
    QSaveFile file(QDir(m_stateDir).filePath(stateFileName()));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_errorString =
            QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
        qCWarning(lcDemoStore).noquote() << "[DemoStore]" << m_errorString;
        return false;
    }
    return true;
}

bool DemoStore::commit(const Snapshot &before)
{
    if (m_batchDepth > 0 || save())
        return true;
    restore(before);
    return false;
}

DemoStore::Snapshot DemoStore::snapshot() const
{
    return {m_collections, m_lastIds};
}

void DemoStore::restore(const Snapshot &before)
{
    m_collections = before.collections;
    m_lastIds = before.lastIds;
}

qint64 DemoStore::lastId(const QString &collection) const
{
    qint64 largest = m_lastIds.value(collection).toInteger();
    for (const QJsonValue &value : list(collection))
        largest = std::max(largest, demoStoreNumericId(value.toObject()));
    return largest;
}

void DemoStore::noteId(const QString &collection, qint64 id)
{
    if (id > m_lastIds.value(collection).toInteger())
        m_lastIds.insert(collection, id);
}
