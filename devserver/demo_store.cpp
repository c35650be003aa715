/*
 * Keeps named collections of JSON records in memory and saves their changes to disk as a full
 * state file plus a journal of later steps. open has to run first: it loads the state, replays the
 * journal and adds seed collections that are missing. A changing method takes a snapshot, alters
 * m_collections, adds the matching step to m_steps and calls commit, which saves or puts the
 * snapshot back. changeTogether holds saving back until its outermost call ends. A successful
 * change raises the collection's number in m_revisions.
 */
#include "demo_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QUuid>
#include <algorithm>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcDemoStore, "devserver.store")

namespace {
const QString demoStoreCollectionsKey = QStringLiteral("collections");
const QString demoStoreVersionKey = QStringLiteral("version");
// The largest numeric id each collection has handed out, kept so that an id is never given
// again after its record is removed (a new customer must not inherit a deleted one's sales).
const QString demoStoreLastIdsKey = QStringLiteral("lastIds");

// An id kept as the text "12" counts as 12. An id that is not a whole number gives 0, which never
// raises the largest id of a collection.
qint64 demoStoreNumericId(const QJsonObject &record)
{
    bool numeric = false;
    const qint64 id = DemoStore::idText(record.value(QStringLiteral("id"))).toLongLong(&numeric);
    return numeric ? id : 0;
}
constexpr int demoStoreVersion = 1;
// Names the journal that belongs to a state file, in both.
const QString demoStoreJournalKey = QStringLiteral("journal");
// A journal smaller than this is appended to even when the state file is smaller still.
constexpr qint64 demoStoreJournalFloor = 1 << 20;

// A journal line: the payload's SHA-256 in hex, a space, the payload as compact JSON (which
// holds no line break), a line break. A line that a crash cut short fails its checksum.
QByteArray demoStoreJournalLine(const QJsonObject &payload)
{
    const QByteArray json = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    return QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex() + ' ' + json + '\n';
}

// Expects the line without its line break. 64 is the length of a SHA-256 in hex, so the space
// stands at index 64 and the JSON starts at 65. The checksum is compared before the JSON is
// parsed, so a damaged line is refused even when it would still parse.
std::optional<QJsonObject> demoStoreJournalPayload(const QByteArray &line)
{
    constexpr qsizetype hexLength = 64;
    if (line.size() <= hexLength + 1 || line.at(hexLength) != ' ')
        return std::nullopt;
    const QByteArray json = line.mid(hexLength + 1);
    if (QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex() != line.left(hexLength))
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The record with the members of `changes` set on it; its "id" stays.
QJsonObject demoStoreMerged(QJsonObject record, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.key() != QLatin1String("id"))
            record.insert(it.key(), it.value());
    }
    return record;
}

// flush only hands the bytes to the operating system; this waits until the system has passed them
// on to the disk. The caller has to flush first, or bytes still in QFile's own buffer are missed.
bool demoStoreSyncToDisk(QFile &file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}
} // namespace

// Everything loaded earlier is dropped first, so after a failed open no old records remain and
// m_errorString says why. The seed is read even when a state file exists, because its collections
// may be needed below.
bool DemoStore::open(const QString &stateDir, bool reset)
{
    m_stateDir = stateDir;
    m_errorString.clear();
    m_collections = {};
    m_lastIds = {};
    m_steps = {};
    m_journalId.clear();
    m_journalUsable = false;
    m_journalBytes = 0;
    m_stateBytes = 0;
    if (!QDir().mkpath(stateDir)) {
        m_errorString = QStringLiteral("Cannot create the state folder %1").arg(stateDir);
        return false;
    }

    const std::optional<QJsonObject> seed = readCollections(seedPath(), &m_errorString);
    if (!seed)
        return false;

    if (reset || !QFile::exists(statePath())) {
        m_collections = *seed;
        qCInfo(lcDemoStore).noquote() << "[DemoStore] Seeded the demo data into" << statePath();
        return writeState();
    }

    QString journalId;
    const std::optional<QJsonObject> state =
        readCollections(statePath(), &m_errorString, &m_lastIds, &journalId);
    if (!state) {
        m_errorString += QStringLiteral(" (start with --reset to replace it with the demo data)");
        return false;
    }
    m_collections = *state;
    m_stateBytes = QFileInfo(statePath()).size();
    // replayJournal can succeed without a complete journal, for example when there is none or its
    // last line was cut short. The two answers are kept apart: a failure stops the start, an
    // incomplete journal only asks for a new state file.
    bool journalComplete = false;
    if (!replayJournal(journalId, &journalComplete)) {
        m_errorString += QStringLiteral(" (start with --reset to replace it with the demo data)");
        return false;
    }
    bool added = false;
    // Whole collections are added, not single records: a collection the state already has is left
    // alone, even when it is empty. No journal step describes such an addition, so it needs a new
    // state file.
    for (auto it = seed->begin(); it != seed->end(); ++it) {
        if (!m_collections.contains(it.key())) {
            m_collections.insert(it.key(), it.value());
            added = true;
        }
    }
    // A journal cut short or missing is not written after: a new state file starts a new one.
    return (!added && journalComplete) || writeState();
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

// A record that brings its own id keeps it, and a second one with the same id is refused. Without
// an id it gets the next number. A record inserted as 7 and then removed leaves 7 noted, so the
// next one is 8. The result is the record as stored, including its id.
std::optional<QJsonObject> DemoStore::insert(const QString &collection, QJsonObject record)
{
    const Snapshot before = snapshot();
    if (const QString id = recordId(record); !id.isEmpty() && indexOf(collection, id) >= 0) {
        qCWarning(lcDemoStore).noquote()
            << "[DemoStore] Refused a second record" << id << "in" << collection;
        return std::nullopt;
    }
    if (recordId(record).isEmpty())
        record.insert(QStringLiteral("id"), lastId(collection) + 1);
    append(collection, record);
    noteId(collection, demoStoreNumericId(record));
    if (!commit(before))
        return std::nullopt;
    ++m_revisions[collection];
    return record;
}

bool DemoStore::insertAll(const QString &collection, const QJsonArray &records)
{
    // All ids are checked before anything changes, against the stored records and against each
    // other. One missing or repeated id refuses the whole list.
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
    // The list goes into a single step and a single save, instead of one for each record.
    m_steps.append(
        QJsonObject{{QStringLiteral("c"), collection}, {QStringLiteral("append"), records}});
    noteId(collection, largest);
    if (!commit(before))
        return false;
    ++m_revisions[collection];
    return true;
}

// Gives none both for an unknown id and for a failed save. Members missing from changes keep their
// value, and a null in changes is stored as null, not removed.
std::optional<QJsonObject> DemoStore::update(const QString &collection, const QString &id,
                                             const QJsonObject &changes)
{
    const qsizetype index = indexOf(collection, id);
    if (index < 0)
        return std::nullopt;
    const Snapshot before = snapshot();
    const QJsonObject record = demoStoreMerged(list(collection).at(index).toObject(), changes);
    replaceAt(collection, index, record);
    if (!commit(before))
        return std::nullopt;
    ++m_revisions[collection];
    return record;
}

// Works on a copy of the collection that is put back once at the end. changesOf must therefore not
// change the same collection itself, as the copy would overwrite that. A record that comes out
// equal adds no step, and with no changes at all nothing is written and the result is true.
bool DemoStore::updateEach(const QString &collection,
                           const std::function<QJsonObject(const QJsonObject &)> &changesOf)
{
    const Snapshot before = snapshot();
    QJsonArray records = list(collection);
    bool changed = false;
    for (qsizetype index = 0; index < records.size(); ++index) {
        const QJsonObject held = records.at(index).toObject();
        const QJsonObject record = demoStoreMerged(held, changesOf(held));
        if (record == held)
            continue;
        records.replace(index, record);
        m_steps.append(QJsonObject{{QStringLiteral("c"), collection},
                                   {QStringLiteral("at"), index},
                                   {QStringLiteral("put"), record}});
        changed = true;
    }
    if (!changed)
        return true;
    m_collections.insert(collection, records);
    if (!commit(before))
        return false;
    ++m_revisions[collection];
    return true;
}

bool DemoStore::remove(const QString &collection, const QString &id)
{
    const qsizetype index = indexOf(collection, id);
    if (index < 0)
        return false;
    const Snapshot before = snapshot();
    removeAt(collection, {index});
    if (!commit(before))
        return false;
    ++m_revisions[collection];
    return true;
}

// Finding nothing to remove counts as success here, while remove gives false for an unknown id.
bool DemoStore::removeWhere(const QString &collection,
                            const std::function<bool(const QJsonObject &)> &matches)
{
    const Snapshot before = snapshot();
    QList<qsizetype> matching;
    const QJsonArray records = list(collection);
    for (qsizetype index = 0; index < records.size(); ++index) {
        if (matches(records.at(index).toObject()))
            matching.append(index);
    }
    if (matching.isEmpty())
        return true;
    removeAt(collection, matching);
    if (!commit(before))
        return false;
    ++m_revisions[collection];
    return true;
}

// Gives numbers and texts one form, so 7 and "7" are the same id. A missing or null id becomes
// empty text, which indexOf treats as not found.
QString DemoStore::idText(const QJsonValue &id)
{
    return id.isDouble() ? QString::number(id.toInteger()) : id.toString();
}

QString DemoStore::recordId(const QJsonObject &record)
{
    return idText(record.value(QStringLiteral("id")));
}

// lastIds and journalId may be null, as for the seed file, and are filled only when the file has
// proved readable. A state file without these members gives an empty object and an empty text, not
// an error.
std::optional<QJsonObject> DemoStore::readCollections(const QString &filePath, QString *errorString,
                                                      QJsonObject *lastIds, QString *journalId)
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
    if (journalId)
        *journalId = document.object().value(demoStoreJournalKey).toString();
    return collections.toObject();
}

// Like replaceAt and removeAt, changes the memory and adds the step that repeats the change. Steps
// name positions, not ids, so they are right only when replayed in order on the same starting
// state.
void DemoStore::append(const QString &collection, const QJsonObject &record)
{
    QJsonArray records = list(collection);
    records.append(record);
    m_collections.insert(collection, records);
    m_steps.append(QJsonObject{{QStringLiteral("c"), collection},
                               {QStringLiteral("append"), QJsonArray{record}}});
}

void DemoStore::replaceAt(const QString &collection, qsizetype index, const QJsonObject &record)
{
    QJsonArray records = list(collection);
    records.replace(index, record);
    m_collections.insert(collection, records);
    m_steps.append(QJsonObject{{QStringLiteral("c"), collection},
                               {QStringLiteral("at"), index},
                               {QStringLiteral("put"), record}});
}

// The positions must ascend and all refer to the array before the removal. Removing 1 and 3 from
// [a, b, c, d] keeps [a, c] and records [1, 3], which replayInto reads in the same way.
void DemoStore::removeAt(const QString &collection, const QList<qsizetype> &indexes)
{
    QJsonArray kept;
    QJsonArray removed;
    const QJsonArray records = list(collection);
    qsizetype next = 0; // of indexes, which ascend
    for (qsizetype index = 0; index < records.size(); ++index) {
        if (next < indexes.size() && indexes.at(next) == index) {
            removed.append(index);
            ++next;
        } else {
            kept.append(records.at(index));
        }
    }
    m_collections.insert(collection, kept);
    m_steps.append(
        QJsonObject{{QStringLiteral("c"), collection}, {QStringLiteral("removeAt"), removed}});
}

bool DemoStore::replay(const QJsonObject &step)
{
    const QString collection = step.value(u"c").toString();
    if (collection.isEmpty())
        return false;
    // The collection is taken out while the step changes it, so its records change in place
    // instead of being copied for every step: a journal of many changes to a large collection
    // replays in time that grows with the journal, not with the journal times the collection.
    QJsonArray records;
    {
        // held has to go out of scope before the step runs. While it shares its data with records,
        // the first change would copy the whole array.
        const QJsonValue held = m_collections.take(collection);
        if (!(held.isArray() || held.isUndefined())) {
            m_collections.insert(collection, held);
            return false;
        }
        records = held.toArray();
    }
    const bool replayed = replayInto(records, step);
    // Put back even when the step failed and records may be partly changed; open then fails as a
    // whole.
    m_collections.insert(collection, records);
    return replayed;
}

// The member present decides the kind of step. Positions are checked against the records as they
// stand at this step, and a missing position reads as -1 and is refused.
bool DemoStore::replayInto(QJsonArray &records, const QJsonObject &step)
{
    if (const QJsonValue added = step.value(u"append"); added.isArray()) {
        for (const QJsonValue &record : added.toArray()) {
            if (!record.isObject())
                return false;
            records.append(record);
        }
        return true;
    }
    if (const QJsonValue put = step.value(u"put"); put.isObject()) {
        const qint64 index = step.value(u"at").toInteger(-1);
        if (index < 0 || index >= records.size())
            return false;
        records.replace(index, put);
        return true;
    }
    if (const QJsonValue removed = step.value(u"removeAt"); removed.isArray()) {
        QList<qsizetype> indexes;
        for (const QJsonValue &index : removed.toArray()) {
            const qint64 at = index.toInteger(-1);
            // Positions must rise strictly, since the loop below walks both lists once and would
            // miss one that came out of order.
            if (at < 0 || at >= records.size() || (!indexes.isEmpty() && at <= indexes.last()))
                return false;
            indexes.append(at);
        }
        QJsonArray kept;
        qsizetype next = 0;
        for (qsizetype index = 0; index < records.size(); ++index) {
            if (next < indexes.size() && indexes.at(next) == index)
                ++next;
            else
                kept.append(records.at(index));
        }
        records = kept;
        return true;
    }
    return false;
}

// False means that the journal cannot be read or does not fit, and open stops. True with complete
// unset means that the records in memory are usable but the journal may not be written after.
bool DemoStore::replayJournal(const QString &journalId, bool *complete)
{
    *complete = false;
    QFile file(journalPath());
    if (journalId.isEmpty() || !file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString =
            QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Every line ends in a line break; what follows the last one is a line cut short.
    const QList<QByteArray> lines = bytes.split('\n');
    // An empty file still splits into one empty line, so first() has something to give; that line
    // then fails as a header.
    const std::optional<QJsonObject> header = demoStoreJournalPayload(lines.first());
    if (lines.size() < 2 || !header || header->value(demoStoreJournalKey).toString() != journalId) {
        // The journal of an older state file: its changes are in this one.
        qCInfo(lcDemoStore).noquote() << "[DemoStore] Left out a journal of an earlier state";
        return true;
    }
    // A file of "h", "a" and the beginning of "b" splits into three parts with two whole lines:
    // the header and one change. When the file ends in a line break the last part is empty and
    // nothing was cut short.
    const qsizetype whole = lines.size() - 1; // lines that end in a line break
    bool cutShort = !lines.last().isEmpty();
    for (qsizetype at = 1; at < whole; ++at) {
        const std::optional<QJsonObject> entry = demoStoreJournalPayload(lines.at(at));
        // Only the very last whole line may fail its checksum, and only when no partial line
        // follows it. A bad line further up has changes after it that build on it, so it is an
        // error instead.
        if (!entry && at == whole - 1 && !cutShort) {
            cutShort = true; // its end had not reached the disk
            break;
        }
        bool replayed = entry.has_value();
        for (const QJsonValue &step : entry.value_or(QJsonObject()).value(u"steps").toArray())
            replayed = replayed && step.isObject() && replay(step.toObject());
        if (!replayed) {
            m_errorString = QStringLiteral("%1 is not a journal of %2 (line %3)")
                                .arg(file.fileName(), stateFileName())
                                .arg(at + 1);
            return false;
        }
        // Each line carries the complete set of last ids, so the newest line replaces the earlier
        // set.
        m_lastIds = entry->value(demoStoreLastIdsKey).toObject();
    }
    if (cutShort) {
        qCWarning(lcDemoStore).noquote()
            << "[DemoStore] Left out the journal's last change, which a stop cut short";
        return true;
    }
    // Only a journal that was read to its end is taken over. Its size is kept so that save can
    // tell whether the file has been changed by something else.
    m_journalId = journalId;
    m_journalUsable = true;
    m_journalBytes = bytes.size();
    *complete = true;
    return true;
}

QString DemoStore::statePath() const
{
    return QDir(m_stateDir).filePath(stateFileName());
}

QString DemoStore::journalPath() const
{
    return QDir(m_stateDir).filePath(journalFileName());
}

qsizetype DemoStore::indexOf(const QString &collection, const QString &id) const
{
    // Records without an id all read as empty text, so an empty id would otherwise find the first
    // of them.
    if (id.isEmpty())
        return -1;
    const QJsonArray records = list(collection);
    for (qsizetype index = 0; index < records.size(); ++index) {
        if (recordId(records.at(index).toObject()) == id)
            return index;
    }
    return -1;
}

// May be nested: an inner call that fails goes back to its own start, and only the outermost one
// saves. The changes inside raise m_revisions as they go, so the numbers are put back as well when
// the batch fails.
bool DemoStore::changeTogether(const std::function<bool()> &changes)
{
    const Snapshot before = snapshot();
    const QHash<QString, quint64> revisions = m_revisions;
    bool changed = false;
    {
        ++m_batchDepth;
        // Lowers the depth however changes ends. It has to happen before the test below, where a
        // depth above 0 means that an enclosing batch is still open and will do the saving.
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
    // With a value of 2, two saves go through and the third fails, as does each one after it.
    // Without a value there is no limit.
    if (m_writesBeforeFailure && (*m_writesBeforeFailure)-- <= 0) {
        m_errorString = QStringLiteral("Cannot write %1: writes fail from here on (fault test)")
                            .arg(stateFileName());
        qCWarning(lcDemoStore).noquote() << "[DemoStore]" << m_errorString;
        return false;
    }
    // Appended only to the journal this store wrote last, after the state file it belongs to.
    const bool journalIntact = m_journalUsable && QFileInfo(statePath()).isFile() &&
                               QFileInfo(journalPath()).size() == m_journalBytes;
    // The journal may grow to the size of the state file, or to 1 MiB if that is larger. A 5 MiB
    // state is rewritten once the journal reaches 5 MiB, and a 100 KiB one at 1 MiB, so most
    // changes cost only a short append.
    if (!journalIntact || m_journalBytes >= std::max(m_stateBytes, demoStoreJournalFloor))
        return writeState();
    return appendToJournal();
}

bool DemoStore::writeState()
{
    const QString journalId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QJsonObject state{{demoStoreVersionKey, demoStoreVersion},
                            {demoStoreCollectionsKey, m_collections},
                            {demoStoreLastIdsKey, m_lastIds},
                            {demoStoreJournalKey, journalId}};
    const QByteArray bytes = QJsonDocument(state).toJson(QJsonDocument::Indented);
    // QSaveFile writes beside the target and replaces it on commit, so a failure leaves the old
    // state file whole. It has to be replaced before the journal: a new journal next to the old
    // state would lose the changes that only the old journal holds.
    QSaveFile file(statePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_errorString =
            QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
        qCWarning(lcDemoStore).noquote() << "[DemoStore]" << m_errorString;
        return false;
    }
    m_stateBytes = bytes.size();
    m_steps = {};
    // The state file holds every change now; the journal of the one it replaced names that one
    // and is left out on the next start, also when the new journal below cannot be written.
    m_journalId = journalId;
    const QByteArray header = demoStoreJournalLine({{demoStoreJournalKey, journalId}});
    QSaveFile journal(journalPath());
    m_journalUsable = journal.open(QIODevice::WriteOnly) &&
                      journal.write(header) == header.size() && journal.commit();
    m_journalBytes = m_journalUsable ? header.size() : 0;
    // Still a success, because the state file already holds the data. With m_journalUsable unset,
    // save writes the whole state again next time.
    if (!m_journalUsable)
        qCWarning(lcDemoStore).noquote()
            << "[DemoStore] Cannot start" << journal.fileName() << journal.errorString()
            << "(the next change rewrites the state file)";
    return true;
}

bool DemoStore::appendToJournal()
{
    const QByteArray line = demoStoreJournalLine(
        {{QStringLiteral("steps"), m_steps}, {demoStoreLastIdsKey, m_lastIds}});
    QFile file(journalPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_errorString =
            QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
        qCWarning(lcDemoStore).noquote() << "[DemoStore]" << m_errorString;
        return false;
    }
    // The size before the write, used to count the new length on success and to cut the line off
    // again on failure.
    const qint64 end = file.size();
    if (file.write(line) == line.size() && file.flush() && demoStoreSyncToDisk(file)) {
        m_journalBytes = end + line.size();
        // Cleared only once the line is on the disk. After a failure the steps stay, and the
        // caller's restore takes out those of the failed change.
        m_steps = {};
        return true;
    }
    m_errorString = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
    qCWarning(lcDemoStore).noquote() << "[DemoStore]" << m_errorString;
    // No line may follow one cut short: it is cut off again, or the next change starts anew.
    if (!file.resize(end))
        m_journalUsable = false;
    return false;
}

// Inside a batch this succeeds without writing, so a single change there is not on the disk until
// the outermost changeTogether has saved.
bool DemoStore::commit(const Snapshot &before)
{
    if (m_batchDepth > 0 || save())
        return true;
    restore(before);
    return false;
}

// The Qt containers share their data until one is changed, so taking a snapshot does not copy the
// records. Of the steps only the number is kept, since new ones are added at the end.
DemoStore::Snapshot DemoStore::snapshot() const
{
    return {m_collections, m_lastIds, m_steps.size()};
}

void DemoStore::restore(const Snapshot &before)
{
    m_collections = before.collections;
    m_lastIds = before.lastIds;
    // Takes off the steps added since the snapshot, so a later save does not write a change that
    // was undone.
    while (m_steps.size() > before.steps)
        m_steps.removeLast();
}

// Looks at the noted id and at the stored records, because records from the seed may have ids that
// were never noted.
qint64 DemoStore::lastId(const QString &collection) const
{
    qint64 largest = m_lastIds.value(collection).toInteger();
    for (const QJsonValue &value : list(collection))
        largest = std::max(largest, demoStoreNumericId(value.toObject()));
    return largest;
}

// The noted id only ever goes up, so inserting a record with a smaller id of its own does not set
// the numbering back.
void DemoStore::noteId(const QString &collection, qint64 id)
{
    if (id > m_lastIds.value(collection).toInteger())
        m_lastIds.insert(collection, id);
}
