/*
 * Keeps one process-wide language flag and carries its changes to the default locale, the QML
 * engines and the texts built in C++. The followed cubit's states go into apply(), the only writer
 * of the flag, while currentCode() just reads the atomic. follow() replaces any earlier
 * subscription, and addEngine() only collects engines for later changes.
 */
#include "core/localization/app_language.h"

#include "core/localization/language_cubit.h"
#include "platform/state/shown_texts.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QSet>
#include <QWindow>
#include <atomic>

namespace app_language_detail {
// Read by text lookups on any thread; written on the UI thread only.
std::atomic<bool> showsHindi{false};
} // namespace app_language_detail

AppLanguage::AppLanguage() = default;

AppLanguage &AppLanguage::instance()
{
    static AppLanguage language;
    return language;
}

QString AppLanguage::currentCode()
{
    return app_language_detail::showsHindi.load() ? QStringLiteral("hi") : QStringLiteral("en");
}

LanguageCubit *AppLanguage::cubit() const
{
    return m_cubit;
}

void AppLanguage::follow(LanguageCubit *cubit)
{
    // Without this, the earlier cubit could still switch the language, or reset it to English when
    // destroyed.
    for (const auto &connection : std::as_const(m_cubitConnections))
        disconnect(connection);
    m_cubitConnections.clear();
    m_cubit = cubit;
    if (!cubit) {
        apply(QStringLiteral("en"));
        return;
    }
    m_cubitConnections << cubit->listen(
        this, [this](const LanguageState &state) { apply(state.languageCode); });
    m_cubitConnections << connect(cubit, &QObject::destroyed, this,
                                  [this] { apply(QStringLiteral("en")); });
    apply(cubit->languageCode());
}

void AppLanguage::addEngine(QQmlEngine *engine)
{
    m_engines.removeAll(nullptr);
    if (engine && !m_engines.contains(engine))
        m_engines << engine;
}

void AppLanguage::apply(const QString &code)
{
    const bool hindi = code == QLatin1String("hi");
    // Set before the early return: a first "en" leaves the flag at false, yet must still set
    // en-IN.
    QLocale::setDefault(hindi ? QLocale(QLocale::Hindi, QLocale::India)
                              : QLocale(QLocale::English, QLocale::India));
    // exchange() returns the old value: going from "en" to "hi" compares false with true and
    // continues, a repeated "hi" stops here.
    if (app_language_detail::showsHindi.exchange(hindi) == hindi)
        return;
    retranslateViews();
    ShownTexts::instance().announceLanguageChange();
    emit codeChanged();
}

void AppLanguage::retranslateViews()
{
    // A set, so an engine both added and found through a window is retranslated once.
    QSet<QQmlEngine *> engines;
    for (const auto &engine : std::as_const(m_engines)) {
        if (engine)
            engines.insert(engine);
    }
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (QQmlEngine *engine = qmlEngine(window))
                engines.insert(engine);
        }
    }
    for (QQmlEngine *engine : std::as_const(engines))
        engine->retranslate();
}
