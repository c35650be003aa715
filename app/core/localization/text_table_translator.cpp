#include "core/localization/text_table_translator.h"

#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

namespace text_table_translator_detail {
// The contexts qsTr uses in the module's views: the base names of its QML files.
QSet<QByteArray> moduleViewContexts()
{
    QSet<QByteArray> contexts;
    QDirIterator files(QStringLiteral(":/app"), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        contexts.insert(QFileInfo(files.next()).baseName().toUtf8());
    return contexts;
}
} // namespace text_table_translator_detail

// The translator joins the application as soon as both exist: when the application is made
// after the module was loaded (test programs), or at once when the module is loaded later (the
// host loads it through the QML import).
// The host loads the module on the QML loader thread while the application's thread waits for
// that load: the translator is then made on the application's thread as soon as it is free (before
// any view of the module shows text), where its parent lives.
static void installTextTableTranslator()
{
    auto *application = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        application,
        [application] {
            QCoreApplication::installTranslator(new TextTableTranslator(application));
        },
        QThread::currentThread() == application->thread() ? Qt::DirectConnection
                                                          : Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(installTextTableTranslator)

TextTableTranslator::TextTableTranslator(QObject *parent)
    : QTranslator(parent)
{
}

bool TextTableTranslator::isViewContext(const char *context)
{
    // Built on first use, once the module's resources are registered.
    static const QSet<QByteArray> contexts = text_table_translator_detail::moduleViewContexts();
    return !context || !*context || contexts.contains(QByteArray(context));
}

QString TextTableTranslator::translate(const char *context, const char *sourceText,
                                       const char *disambiguation, int n) const
{
    Q_UNUSED(disambiguation)
    Q_UNUSED(n)
    if (!sourceText || !*sourceText)
        return {};
    // Loading the table can itself ask for a translation (of a file error): answer nothing then.
    if (AppLocalizations::isLoadingOnThisThread())
        return {};
    const QString key = QString::fromUtf8(sourceText);
    const QString language = AppLanguage::currentCode();
    if (AppLocalizations::hasKey(key))
        return AppLocalizations::get(key, language);
    if (isViewContext(context))
        return AppLocalizations::get(QStringLiteral("generic_error"), language);
    return {};
}
