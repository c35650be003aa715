/*
 * Gathers warnings from Qt's message handler and from each engine's own signal into one list that
 * all live engines share. Making an engine empties that list and hooks up both sources before any
 * QML is created. Destroying the last engine puts the former message handler back.
 */
#include "platform/testing/qml_test_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlError>

namespace {
// Messages may come from any thread, so the list is read and changed only under this mutex.
QMutex g_qmlWarningsMutex;
QStringList g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;
// Engines alive at once share the one handler, installed by the first and removed by the last.
int g_liveEngines = 0;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context)
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        QMutexLocker lock(&g_qmlWarningsMutex);
        g_qmlWarnings << message;
    }
    // Runs after the lock is released, and passes on every message type, including those not
    // collected.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
} // namespace

QmlTestEngine::QmlTestEngine()
{
    {
        QMutexLocker lock(&g_qmlWarningsMutex);
        g_qmlWarnings.clear();
    }
    // Only the first engine installs the handler: a second install would return collectWarnings as
    // the previous handler, and it would then call itself without end.
    if (g_liveEngines++ == 0)
        g_previousHandler = qInstallMessageHandler(&collectWarnings);
    m_engine.addImportPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    QObject::connect(&m_engine, &QQmlApplicationEngine::warnings,
                     [](const QList<QQmlError> &errors) {
                         QMutexLocker lock(&g_qmlWarningsMutex);
                         for (const QQmlError &error : errors)
                             g_qmlWarnings << error.toString();
                     });
    // The text helpers are made first, as the root view makes them before any page.
    QQmlComponent textHelpers(&m_engine);
    textHelpers.setData("import QtQml\nimport app\n"
                        "QtObject { readonly property string code: I18n.currentLanguageCode }",
                        QUrl());
    // The member is declared after m_engine, so this object is destroyed before its engine.
    m_textHelpers.reset(textHelpers.create());
}

QmlTestEngine::~QmlTestEngine()
{
    if (--g_liveEngines == 0) {
        qInstallMessageHandler(g_previousHandler);
        g_previousHandler = nullptr;
    }
}

QObject *QmlTestEngine::load(const QByteArray &source)
{
    m_engine.loadData(source, QUrl());
    const auto roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : roots.last();
}

QStringList QmlTestEngine::warnings() const
{
    QMutexLocker lock(&g_qmlWarningsMutex);
    return g_qmlWarnings;
}
