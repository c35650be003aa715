#pragma once

#include <QJsonValue>
#include <QMap>
#include <QString>

// Removes tokens, e-mail addresses and phone numbers from text before it is logged or reported.
class LogRedactor
{
public:
    // Masks bearer tokens, token members, e-mail addresses and phone numbers.
    static QString redact(const QString &text);
    // A copy in which authorization, cookie, API key and token headers read "***".
    static QMap<QString, QString> redactHeaders(const QMap<QString, QString> &headers);
    // A body for a log: redacted and cut to 2000 characters, or without redaction only
    // "[omitted]" or its size ("1234 bytes"). "" for none.
    static QString summarizeBody(const QJsonValue &value, bool redact);
    static QString summarizeBody(const QString &text, bool redact);
};
