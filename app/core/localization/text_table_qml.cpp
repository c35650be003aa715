/*
 * Exposes the text table and the language switch to QML, passing lookups on to AppLocalizations. A
 * language change requested here goes to the followed cubit and comes back through
 * AppLanguage::codeChanged, which is relayed as languageCodeChanged. The object keeps no language
 * of its own, so each read of languageCode gives the application's current one.
 */
#include "core/localization/text_table_qml.h"

#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"

#include <QJSValueIterator>
#include <QQmlEngine>

TextTableQml *TextTableQml::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(jsEngine)
    // One per engine; the engine's views are refreshed on every change of language.
    AppLanguage::instance().addEngine(qmlEngine);
    // The QML engine takes ownership of the singleton object returned here.
    return new TextTableQml;
}

TextTableQml::TextTableQml()
{
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this,
            &TextTableQml::languageCodeChanged);
}

QString TextTableQml::languageCode() const
{
    return AppLanguage::currentCode();
}

ListModel<LanguageOption> *TextTableQml::languageOptions()
{
    // Made on demand: the table is read before the first frame, the picker only when opened.
    if (!m_languageOptions) {
        // Parented to this object, which deletes it; later reads return the same model, as the
        // CONSTANT property requires.
        m_languageOptions = new ListModel<LanguageOption>(this);
        m_languageOptions->setRows(LanguageCubit::languageOptions());
    }
    return m_languageOptions;
}

QString TextTableQml::tr(const QString &key, const QString &languageCode) const
{
    return AppLocalizations::tr(key, languageCode);
}

QString TextTableQml::trArgs(const QString &key, const QJSValue &values,
                             const QString &languageCode) const
{
    AppLocalizations::Placeholders placeholders;
    // Anything but an object, such as undefined, gives no placeholders, and the text keeps its
    // "{name}" marks.
    if (values.isObject()) {
        QJSValueIterator entry(values);
        while (entry.hasNext()) {
            entry.next();
            // Values are converted as JavaScript does: {count: 3} fills "{count}" with "3",
            // without any locale formatting.
            placeholders.append({entry.name(), entry.value().toString()});
        }
    }
    return AppLocalizations::trArgs(key, languageCode, placeholders);
}

QString TextTableQml::countText(int count, const QString &oneKey, const QString &manyKey,
                                const QString &languageCode) const
{
    return AppLocalizations::countText(count, oneKey, manyKey, languageCode);
}

QString TextTableQml::get(const QString &key, const QString &languageCode) const
{
    return AppLocalizations::get(key, languageCode);
}

QString TextTableQml::chartLabel(const QString &label, const QString &languageCode) const
{
    return AppLocalizations::chartLabel(label, languageCode);
}

QStringList TextTableQml::chartLabels(const QStringList &labels, const QString &languageCode) const
{
    QStringList shown;
    shown.reserve(labels.size());
    // One result per label in the same order, so the positions still match the chart's data.
    for (const QString &label : labels)
        shown.append(AppLocalizations::chartLabel(label, languageCode));
    return shown;
}

bool TextTableQml::hasKey(const QString &key) const
{
    return AppLocalizations::hasKey(key);
}

void TextTableQml::setLanguage(const QString &code)
{
    // The pointer is null before follow() is called and again once the followed cubit has been
    // destroyed.
    if (LanguageCubit *cubit = AppLanguage::instance().cubit())
        cubit->setLanguage(code);
}

void TextTableQml::toggleLanguage()
{
    if (LanguageCubit *cubit = AppLanguage::instance().cubit())
        cubit->toggleLanguage();
}
