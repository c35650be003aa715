/*
 * Looks texts up in two hash tables, English and Hindi, which are read from JSON resources on the
 * first lookup and kept for the process. Lookups end in get(), which falls back from the asked
 * language to English and then to the key. The tr and trArgs variants add the generic error text
 * or placeholder filling, and the overloads without a language code take the current one from
 * AppLanguage. A per-thread flag marks the time spent inside table(), so that a translator can
 * avoid entering it again.
 */
#include "core/localization/app_localizations.h"

#include "core/localization/app_language.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScopedValueRollback>

Q_LOGGING_CATEGORY(lcTextTable, "app.localization")

// Set while this thread reads the table: a file error met on the way asks for a translation.
static thread_local bool g_loadingTextTable = false;

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerTextTableResources()
{
    Q_INIT_RESOURCE(text_table);
}

namespace text_table_detail {
using Language = QHash<QString, QString>;

struct Table
{
    Language english;
    Language hindi;

    const Language *language(const QString &code) const
    {
        if (code == QLatin1String("en"))
            return &english;
        if (code == QLatin1String("hi"))
            return &hindi;
        // An unknown code has no table: get() then goes straight to English and keys() returns an
        // empty list.
        return nullptr;
    }
};

Language readLanguage(const QString &resource)
{
    Language texts;
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcTextTable) << "[TextTable] missing resource" << resource;
        // The empty result is kept for the process, since the table is not read again; lookups in
        // this language then fall through to English or the key.
        return texts;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCCritical(lcTextTable) << "[TextTable] unreadable resource" << resource
                                << error.errorString();
        return texts;
    }
    const QJsonObject object = document.object();
    texts.reserve(object.size());
    // A value that is not a string is stored as an empty text, and its key still counts as
    // present.
    for (auto it = object.begin(); it != object.end(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

const Table &table()
{
    // Read once from the program's own resources; immutable afterwards. The resources are
    // registered first: this may run before the module's own static initialisers have.
    registerTextTableResources();
    // Must be set before the static below is initialised: a translation asked for during the read
    // would otherwise call table() again on this thread, and re-entering the initialisation of a
    // function's static is undefined behaviour. The previous value comes back on every way out.
    const QScopedValueRollback<bool> loading(g_loadingTextTable, true);
    // Initialised once even when several threads arrive together; the others wait for the first.
    static const Table loaded{readLanguage(QStringLiteral(":/localization/texts_en.json")),
                              readLanguage(QStringLiteral(":/localization/texts_hi.json"))};
    return loaded;
}
} // namespace text_table_detail

QString AppLocalizations::get(const QString &key, const QString &languageCode)
{
    const auto &texts = text_table_detail::table();
    if (const auto *language = texts.language(languageCode)) {
        const auto found = language->constFind(key);
        if (found != language->cend())
            return *found;
    }
    const auto english = texts.english.constFind(key);
    if (english != texts.english.cend())
        return *english;
    return key;
}

bool AppLocalizations::isLoadingOnThisThread()
{
    return g_loadingTextTable;
}

bool AppLocalizations::hasKey(const QString &key)
{
    const auto &texts = text_table_detail::table();
    // A key that only Hindi has passes this test, yet get() for "en" returns the key itself.
    return texts.english.contains(key) || texts.hindi.contains(key);
}

QString AppLocalizations::format(const QString &key, const QString &languageCode,
                                 const Placeholders &values)
{
    return fillPlaceholders(get(key, languageCode), values);
}

QString AppLocalizations::tr(const QString &key, const QString &languageCode)
{
    // Tested before get(), whose result for an unknown key is the key and could not be told from a
    // real text.
    if (!key.isEmpty() && !hasKey(key))
        return get(QStringLiteral("generic_error"), languageCode);
    return get(key, languageCode);
}

QString AppLocalizations::trArgs(const QString &key, const QString &languageCode,
                                 const Placeholders &values)
{
    return format(key, languageCode, values);
}

QString AppLocalizations::tr(const QString &key)
{
    return tr(key, AppLanguage::currentCode());
}

QString AppLocalizations::trArgs(const QString &key, const Placeholders &values)
{
    return trArgs(key, AppLanguage::currentCode(), values);
}

QString AppLocalizations::countText(qint64 count, const QString &oneKey, const QString &manyKey,
                                    const QString &languageCode)
{
    // Only 1 takes the singular text, in both languages; 0 and negative counts use manyKey, so 0
    // fills "{count}" with "0".
    if (count == 1)
        return tr(oneKey, languageCode);
    return trArgs(manyKey, languageCode, {{QStringLiteral("count"), QString::number(count)}});
}

QString AppLocalizations::countText(qint64 count, const QString &oneKey, const QString &manyKey)
{
    return countText(count, oneKey, manyKey, AppLanguage::currentCode());
}

QString AppLocalizations::chartLabel(const QString &label, const QString &languageCode)
{
    static const QStringList abbreviations{
        QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
        QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun"), QStringLiteral("Jan"),
        QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"), QStringLiteral("May"),
        QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
        QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    // The match is exact, so "Mon" is looked up as "mon", while "MON" and "Monday" come back
    // unchanged.
    if (!abbreviations.contains(label))
        return label;
    return get(label.toLower(), languageCode);
}

QString AppLocalizations::fillPlaceholders(QString text, const Placeholders &values)
{
    // Order matters: "{a} {b}" with a = "{b}", then b = "2" gives "2 2"; with b listed first it
    // gives "{b} 2".
    for (const auto &[name, value] : values)
        text.replace(u'{' + name + u'}', value);
    return text;
}

QStringList AppLocalizations::keys(const QString &languageCode)
{
    const auto *language = text_table_detail::table().language(languageCode);
    return language ? language->keys() : QStringList();
}
