#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The real program, as a person starts it: the host loads the module through the QML import on
// the engine's loader thread, a path that in-process view tests never take.
TEST(HostProgram, RendersItsFirstFrame)
{
    QTemporaryDir dataDir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("QUILLO_DATA_DIR"), dataDir.path());
    // Nothing listens here: the signed-out first screen needs no answer.
    environment.insert(QStringLiteral("QUILLO_API_BASE_URL"),
                       QStringLiteral("http://127.0.0.1:9/api/v1/"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("qt.scenegraph.time.renderloop=true"));

    QProcess quillo;
    quillo.setProcessEnvironment(environment);
    quillo.setProcessChannelMode(QProcess::MergedChannels);
    quillo.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quillo")));
    ASSERT_TRUE(quillo.waitForStarted(TestWait::budgetMs()));

    QByteArray output;
    const bool rendered = TestWait::until([&] {
        output += quillo.readAll();
        return output.contains("Frame rendered");
    });
    quillo.kill();
    quillo.waitForFinished(TestWait::budgetMs());
    EXPECT_TRUE(rendered) << output.toStdString();
}
