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
constexpr int demoStoreVersion = 1;
} // namespace

bool DemoStore::open(const QString &stateDir, bool reset)
{
    m_stateDir = stateDir;
    m_errorString.clear();
    m_collections = {};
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

    const std::optional<QJsonObject> state = readCollections(statePath, &m_errorString);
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
    const QJsonObject before = m_collections;
    const QJsonArray previous = list(collection);
    if (const QString id = recordId(record); !id.isEmpty() && indexOf(collection, id) >= 0) {
        qCWarning(lcDemoStore).noquote()
            << "[DemoStore] Refused a second record" << id << "in" << collection;
        return std::nullopt;
    }
    if (recordId(record).isEmpty()) {
        qint64 largest = 0;
        for (const QJsonValue &value : previous) {
            bool numeric = false;
            const qint64 id = recordId(value.toObject()).toLongLong(&numeric);
            if (numeric)
                largest = std::max(largest, id);
        }
        record.insert(QStringLiteral("id"), largest + 1);
    }
    QJsonArray records = previous;
    records.append(record);
    m_collections.insert(collection, records);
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
    const QJsonObject before = m_collections;
    QJsonArray all = list(collection);
    for (const QJsonValue &record : records)
        all.append(record);
    m_collections.insert(collection, all);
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
    const QJsonObject before = m_collections;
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
    const QJsonObject before = m_collections;
    QJsonArray records = list(collection);
    records.removeAt(index);
    m_collections.insert(collection, records);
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

std::optional<QJsonObject> DemoStore::readCollections(const QString &filePath, QString *errorString)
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
    const QJsonObject before = m_collections;
    const QHash<QString, quint64> revisions = m_revisions;
    bool changed = false;
    {
        ++m_batchDepth;
        const auto leave = qScopeGuard([this] { --m_batchDepth; });
        changed = changes();
    }
    if (changed && (m_batchDepth > 0 || save()))
        return true;
    m_collections = before;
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
                            {demoStoreCollectionsKey, m_collections}};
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

bool DemoStore::commit(const QJsonObject &before)
{
    if (m_batchDepth > 0 || save())
        return true;
    m_collections = before;
    return false;
}
