#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Request or answer headers: names compared case-insensitively, order of first setting kept.
class HttpHeaders
{
public:
    using Entry = QPair<QByteArray, QByteArray>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    // The first value of the name; empty when absent.
    QByteArray value(QByteArrayView name) const;
    QString text(QByteArrayView name) const { return QString::fromUtf8(value(name)); }
    bool contains(QByteArrayView name) const;
    // Replaces every header of that name by one with this value.
    void set(const QByteArray &name, const QByteArray &value);
    void set(const QByteArray &name, const QString &value) { set(name, value.toUtf8()); }
    // Adds a header, keeping others of the same name (answers may repeat a name).
    void add(const QByteArray &name, const QByteArray &value);
    void remove(QByteArrayView name);

    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool operator==(const HttpHeaders &) const = default;

private:
    QList<Entry> m_entries;
};
