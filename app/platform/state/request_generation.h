#pragma once

#include <QtGlobal>

// Drops stale answers: each load takes a ticket; only the newest ticket's answer may be applied.
class RequestGeneration
{
public:
    quint64 next() { return ++m_current; }
    bool isCurrent(quint64 ticket) const { return ticket == m_current; }
    // Makes every ticket handed out so far stale.
    void invalidate() { ++m_current; }

private:
    quint64 m_current = 0;
};
