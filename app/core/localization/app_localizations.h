#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The built-in text table: an English and a Hindi text for every text key ("en" and "hi").
// Texts may hold named placeholders such as "{count}"; callers format numbers themselves and
// pass them as placeholder values.
class AppLocalizations
{
public:
    // Placeholder names and their values, replaced in this order.
    using Placeholders = QList<QPair<QString, QString>>;

    // The key's text in the language, else in English, else the key itself.
    static QString get(const QString &key, const QString &languageCode);
    // True when English or Hindi has the key.
    // True while this thread reads the table (its translations must not be asked for then).
    static bool isLoadingOnThisThread();
    static bool hasKey(const QString &key);
    // get(), then every "{name}" replaced by its value, one name after the other.
    static QString format(const QString &key, const QString &languageCode,
                          const Placeholders &values);

    // The view lookups. tr: an empty key gives the empty text, a key no language has gives
    // the generic error text. trArgs: format(), an unknown key gives the key (filled in).
    static QString tr(const QString &key, const QString &languageCode);
    static QString trArgs(const QString &key, const QString &languageCode,
                          const Placeholders &values);
    // The same in the language the application shows now (AppLanguage).
    static QString tr(const QString &key);
    static QString trArgs(const QString &key, const Placeholders &values);

    // A count of things in words: `oneKey` for exactly one ("1 item"), else `manyKey` with
    // "{count}" filled ("3 items").
    static QString countText(qint64 count, const QString &oneKey, const QString &manyKey,
                             const QString &languageCode);
    static QString countText(qint64 count, const QString &oneKey, const QString &manyKey);

    // A chart's axis label in the language: a weekday or month abbreviation written exactly
    // "Mon" ... "Sun" or "Jan" ... "Dec" as the text of its lower-case key; any other label
    // (hours, dates, week names) unchanged.
    static QString chartLabel(const QString &label, const QString &languageCode);

    // Every "{name}" of `text` replaced by its value, in the order given: a value that holds a
    // later placeholder is filled in too.
    static QString fillPlaceholders(QString text, const Placeholders &values);

    // The keys of one language of the table, in no particular order ("en" or "hi").
    static QStringList keys(const QString &languageCode);
};
