#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The stand-in service's data: named collections of JSON records, each with an "id", kept in
// the state folder as one state file and a journal of the changes made since it was written.
// Each change is appended to the journal (and synced) before it returns, as one checksummed
// line; once the journal has grown as large as the state file, the state file is rewritten
// atomically with everything and a new journal starts. A start reads the state file and replays
// its own journal; a line that a crash cut short is left out. The first start (or a reset)
// copies the built-in demo data; a later start keeps the saved state and only adds collections
// that the demo data has and the state lacks.
class DemoStore
{
public:
    static QString stateFileName() { return QStringLiteral("demo-state.json"); }
    static QString journalFileName() { return QStringLiteral("demo-state.journal"); }
    // The built-in demo data (a Qt resource).
    static QString seedPath() { return QStringLiteral(":/devserver/demo.json"); }

    // Reads the state in stateDir or seeds it. Fails, with errorString() set, when the folder
    // or the file cannot be written or when the file exists but is not a state file: an
    // unreadable state is reported, never replaced behind the user's back (reset replaces it).
    bool open(const QString &stateDir, bool reset = false);
    QString errorString() const { return m_errorString; }
    QString stateDir() const { return m_stateDir; }

    QStringList collections() const { return m_collections.keys(); }
    // All records of a collection in stored order; empty for an unknown collection.
    QJsonArray list(const QString &collection) const;
    // The record whose "id", as text, is id.
    std::optional<QJsonObject> get(const QString &collection, const QString &id) const;
    // An id as text, the form records are found by: a number as its decimal digits.
    static QString idText(const QJsonValue &id);

    // Each change is saved before it returns; a change that cannot be saved is undone and
    // reported as none/false.
    // Appends the record; a record without "id" gets the next number after the largest
    // numeric id the collection has ever held, so an id is never given twice, also across
    // restarts. Gives the stored record; none when the record's own id is already taken.
    std::optional<QJsonObject> insert(const QString &collection, QJsonObject record);
    // The id insert() gives the collection's next record without one.
    qint64 nextId(const QString &collection) const { return lastId(collection) + 1; }
    // Sets the given members on the record (a shallow merge; "id" cannot change). Gives the
    // stored record; none when there is no such record or the change was not saved.
    std::optional<QJsonObject> update(const QString &collection, const QString &id,
                                      const QJsonObject &changes);
    // Sets on every record of the collection the members `changesOf` gives for it (none: the
    // record stays as it is), with one save. False when the change was not saved.
    bool updateEach(const QString &collection,
                    const std::function<QJsonObject(const QJsonObject &)> &changesOf);
    // False when there is no such record or the change was not saved.
    bool remove(const QString &collection, const QString &id);
    // Removes every record of the collection that `matches`; false when the change was not
    // saved (nothing matching is no failure).
    bool removeWhere(const QString &collection,
                     const std::function<bool(const QJsonObject &)> &matches);
    // Appends many records with one save (each must carry its own "id"). False when one of
    // the ids is taken or the change was not saved.
    bool insertAll(const QString &collection, const QJsonArray &records);
    // Makes the changes that `changes` makes to this store one change: saved by one write when
    // it returns true, all undone when it returns false or the write fails (false then). A
    // restart finds all of them or none.
    bool changeTogether(const std::function<bool()> &changes);

    // Counts the changes of a collection since the store opened, so readers that keep an
    // index of it know when to rebuild.
    quint64 revision(const QString &collection) const { return m_revisions.value(collection); }

    // For fault tests: after `count` more writes succeed, every write fails, as on a full disk.
    void failWritesAfter(int count) { m_writesBeforeFailure = count; }

private:
    static QString recordId(const QJsonObject &record);
    struct Snapshot
    {
        QJsonObject collections;
        QJsonObject lastIds;
        qsizetype steps = 0; // of m_steps
    };
    static std::optional<QJsonObject> readCollections(const QString &filePath, QString *errorString,
                                                      QJsonObject *lastIds = nullptr,
                                                      QString *journalId = nullptr);
    qsizetype indexOf(const QString &collection, const QString &id) const;
    // The three changes a collection knows, each noted as a step of the next journal line.
    void append(const QString &collection, const QJsonObject &record);
    void replaceAt(const QString &collection, qsizetype index, const QJsonObject &record);
    void removeAt(const QString &collection, const QList<qsizetype> &indexes); // ascending
    // Makes one step of a journal line again; false when it does not fit the records.
    bool replay(const QJsonObject &step);
    static bool replayInto(QJsonArray &records, const QJsonObject &step);
    // Reads the journal of the state file written as journalId; false (errorString set) when a
    // line other than the last cannot be read. Sets *complete to false when the journal is
    // missing, belongs to another state file or ended in a line cut short.
    bool replayJournal(const QString &journalId, bool *complete);
    QString statePath() const;
    QString journalPath() const;
    // Writes the steps since the last write: appended to the journal, or, when the journal is
    // unusable or as large as the state file, as a whole new state file and journal.
    bool save();
    bool writeState();
    bool appendToJournal();
    Snapshot snapshot() const;
    void restore(const Snapshot &before);
    bool commit(const Snapshot &before); // saves, or restores before
    // The largest numeric id the collection has held; noteId() raises it.
    qint64 lastId(const QString &collection) const;
    void noteId(const QString &collection, qint64 id);

    QString m_stateDir;
    QString m_errorString;
    QJsonObject m_collections;
    QJsonObject m_lastIds; // by collection
    QHash<QString, quint64> m_revisions;
    QJsonArray m_steps;  // the changes not yet written, as journal steps
    QString m_journalId; // names the state file the journal belongs to
    bool m_journalUsable = false;
    qint64 m_journalBytes = 0;
    qint64 m_stateBytes = 0;
    int m_batchDepth = 0; // inside changeTogether: changes wait for its one write
    std::optional<int> m_writesBeforeFailure;
};
