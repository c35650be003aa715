/*
 * Runs the service as a child process and learns its address from the line it prints on standard
 * output.
 */
#include "testing/stand_in_program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

StandInProgram::~StandInProgram()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks first and allows ten seconds for a normal shutdown before killing the process.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

QUrl StandInProgram::start(const QString &stateDir, const QStringList &extraArguments,
                           int timeoutMs)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QDir(QCoreApplication::applicationDirPath())
                        .filePath(QStringLiteral("quillo-devserver")),
                    QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                QStringLiteral("--state-dir"), stateDir} +
                        extraArguments);
    const QString announced = QStringLiteral("[DevServer] Listening on ");
    const QDeadlineTimer deadline(timeoutMs);
    // Handles the complete lines already received, then waits only for the time left. A partial
    // line stays buffered until its end arrives. An exit or a timeout ends the loop with an empty
    // address.
    while (!deadline.hasExpired()) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(announced))
                return QUrl(line.mid(announced.size()));
        }
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return {};
}
