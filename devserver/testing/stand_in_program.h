#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>

// The stand-in program beside the running one (quillo-devserver), for tools and tests whose
// service must run apart from them. Ended (as a shutdown would end it) when this is destroyed.
class StandInProgram
{
public:
    StandInProgram() = default;
    ~StandInProgram();
    StandInProgram(const StandInProgram &) = delete;
    StandInProgram &operator=(const StandInProgram &) = delete;

    // Starts it on a free port with its state in `stateDir` and the extra arguments (e.g.
    // "--large-shop"). Gives the API address it announced, or an empty one when it announced none
    // within `timeoutMs` (what it wrote to standard error says why).
    QUrl start(const QString &stateDir, const QStringList &extraArguments = {},
               int timeoutMs = 120000);
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};
