/*
 * Keeps headers as a flat list searched from the front, with name comparisons going through one
 * case-insensitive helper. set leaves a single entry per name, while add may leave several, of
 * which value sees the first.
 */
#include "platform/http/http_headers.h"

namespace {
bool httpHeaderNameEquals(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries)
{
    for (const Entry &entry : entries)
        set(entry.first, entry.second);
}

QByteArray HttpHeaders::value(QByteArrayView name) const
{
    for (const Entry &entry : m_entries) {
        if (httpHeaderNameEquals(entry.first, name))
            return entry.second;
    }
    // An empty result also stands for a header present with an empty value; contains tells them
    // apart.
    return {};
}

bool HttpHeaders::contains(QByteArrayView name) const
{
    for (const Entry &entry : m_entries) {
        if (httpHeaderNameEquals(entry.first, name))
            return true;
    }
    return false;
}

void HttpHeaders::set(const QByteArray &name, const QByteArray &value)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (httpHeaderNameEquals(m_entries.at(i).first, name)) {
            // The entry keeps its place and first spelling: setting "accept" over "Accept" changes
            // the value alone.
            m_entries[i].second = value;
            // Later duplicates go: the name now has exactly this one value.
            for (qsizetype j = m_entries.size() - 1; j > i; --j) {
                // Going backwards, a removal shifts only entries already checked.
                if (httpHeaderNameEquals(m_entries.at(j).first, name))
                    m_entries.removeAt(j);
            }
            return;
        }
    }
    m_entries.append({name, value});
}

void HttpHeaders::add(const QByteArray &name, const QByteArray &value)
{
    m_entries.append({name, value});
}

void HttpHeaders::remove(QByteArrayView name)
{
    m_entries.removeIf(
        [name](const Entry &entry) { return httpHeaderNameEquals(entry.first, name); });
}
