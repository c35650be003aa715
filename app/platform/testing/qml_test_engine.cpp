#include "platform/testing/qml_test_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QQmlError>

namespace {
QMutex g_qmlWarningsMutex;
QStringList g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context)
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        QMutexLocker lock(&g_qmlWarningsMutex);
        g_qmlWarnings << message;
    }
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
    g_previousHandler = qInstallMessageHandler(&collectWarnings);
    m_engine.addImportPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    QObject::connect(&m_engine, &QQmlApplicationEngine::warnings,
                     [](const QList<QQmlError> &errors) {
                         QMutexLocker lock(&g_qmlWarningsMutex);
                         for (const QQmlError &error : errors)
                             g_qmlWarnings << error.toString();
                     });
}

QmlTestEngine::~QmlTestEngine()
{
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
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
