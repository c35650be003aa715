/*
 * Runs the built server as a child process and checks what its caller can observe: the line on
 * stdout, the exit code, stderr and the state file. The fixture gives a test its own temporary
 * state directory and one QProcess. The address parsed from the announced line is what the HTTP
 * probe then connects to, so that line has to be read before any request.
 */
#include "demo_store.h"
#include "http_probe.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString devServerProgramPath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("quillo-devserver"));
}

class DevServerProgramTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test tries to start a missing
    // program.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(devServerProgramPath()))
            << "build the quillo-devserver target before these tests";
        ASSERT_TRUE(stateDir.isValid());
    }

    // This also runs after a failed ASSERT has left the test early, which is when a server may
    // still be listening.
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(TestWait::budgetMs());
        }
    }

    // Declared before the process, so it is destroyed after it and the directory outlives the
    // QProcess that uses it.
    QTemporaryDir stateDir;
    QProcess program;
};
} // namespace

TEST_F(DevServerProgramTest, AnnouncesItsAddressServesAndEndsCleanlyOnTerminate)
{
    // Port 0 asks the system for a free port; the pattern below accepts no leading zero, so the
    // real port must be announced.
    program.start(devServerProgramPath(), {QStringLiteral("--port"), QStringLiteral("0"),
                                           QStringLiteral("--state-dir"), stateDir.path()});
    ASSERT_TRUE(program.waitForStarted(TestWait::budgetMs()));
    ASSERT_TRUE(program.waitForReadyRead(TestWait::budgetMs()))
        << program.readAllStandardError().constData();
    const QString line = QString::fromUtf8(program.readLine()).trimmed();
    const QRegularExpressionMatch match =
        QRegularExpression(
            QStringLiteral(
                R"(^\[DevServer\] Listening on (http://127\.0\.0\.1:[1-9][0-9]*/api/v1/)$)"))
            .match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();

    // The captured address ends in a slash, so the relative target resolves below /api/v1/.
    HttpProbe probe{QUrl(match.captured(1))};
    const ProbeReply reply = probe.get(QStringLiteral("no-such-endpoint"));
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.json().value(QStringLiteral("success")), QJsonValue(false));
    EXPECT_TRUE(QFile::exists(QDir(stateDir.path()).filePath(DemoStore::stateFileName())));

    program.terminate(); // SIGTERM
    ASSERT_TRUE(program.waitForFinished(TestWait::budgetMs()));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // readLine() has already taken the announcement, so anything left here would be further
    // output.
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty()) << "one line on stdout";
}

TEST_F(DevServerProgramTest, RefusesAnUnreadableStateUnlessReset)
{
    QFile state(QDir(stateDir.path()).filePath(DemoStore::stateFileName()));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    // Text that does not parse as state; closing the file flushes it before the program reads it.
    state.write("not a state file");
    state.close();

    program.start(devServerProgramPath(), {QStringLiteral("--state-dir"), stateDir.path()});
    ASSERT_TRUE(program.waitForFinished(TestWait::budgetMs()));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("--reset"));
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());

    // The same QProcess can start again because its first run has finished. This run is left going
    // and TearDown kills it.
    program.start(devServerProgramPath(),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state-dir"),
                   stateDir.path(), QStringLiteral("--reset")});
    ASSERT_TRUE(program.waitForReadyRead(TestWait::budgetMs()));
    EXPECT_TRUE(program.readLine().startsWith("[DevServer] Listening on "));
}
