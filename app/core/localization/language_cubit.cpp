/*
 * Holds the chosen language code and keeps it in the shared preferences. Stored and newly chosen
 * codes alike pass through normalizeCode() before they are emitted, so the state emitted here is
 * "en" or "hi".
 */
#include "core/localization/language_cubit.h"

#include "core/storage/shared_pref.h"
#include "platform/async/detach.h"

LanguageCubit::LanguageCubit(QObject *parent)
    : Cubit(LanguageState{}, parent)
{
    loadLanguage();
}

QString LanguageCubit::storageKey()
{
    return QStringLiteral("app_language_code");
}

QList<LanguageOption> LanguageCubit::languageOptions()
{
    return {{QStringLiteral("en"), QStringLiteral("language_english")},
            {QStringLiteral("hi"), QStringLiteral("language_hindi")}};
}

QString LanguageCubit::normalizeCode(const QString &code)
{
    // The match is case-sensitive: "HI" or "fr" becomes "en".
    return code == QLatin1String("hi") ? QStringLiteral("hi") : QStringLiteral("en");
}

void LanguageCubit::loadLanguage()
{
    const QString stored = SharedPref::getString(storageKey(), QStringLiteral("en"));
    emitState(LanguageState{normalizeCode(stored)});
}

void LanguageCubit::setLanguage(const QString &code)
{
    const QString normalized = normalizeCode(code);
    // The new state is emitted without waiting for the write, so views need not wait for storage.
    detach(SharedPref::setString(storageKey(), normalized));
    emitState(LanguageState{normalized});
}

void LanguageCubit::toggleLanguage()
{
    setLanguage(languageCode() == QLatin1String("en") ? QStringLiteral("hi")
                                                      : QStringLiteral("en"));
}
