#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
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

// Where OpenGL runs on the processor, the program draws with Qt Quick's software renderer and
// keeps no OpenGL driver loaded: Mesa's llvmpipe alone holds about 55 MiB it never draws with.
// Needs an X server without a graphics card, Xvfb, started here.
TEST(HostProgram, ChoosesItsRendererWithoutKeepingTheOpenGlDriverLoaded)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcess server;
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(TestWait::budgetMs()));
    QByteArray display;
    ASSERT_TRUE(TestWait::until([&] {
        display += server.readAllStandardOutput();
        return display.contains('\n');
    }));

    QTemporaryDir dataDir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display.trimmed());
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.remove(QStringLiteral("QSG_RHI_BACKEND"));
    // Mesa's own rasteriser even where the machine has a graphics card.
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QUILLO_DATA_DIR"), dataDir.path());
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
        return output.toLower().contains("frame rendered");
    });
    QFile maps(QStringLiteral("/proc/%1/maps").arg(quillo.processId()));
    const QByteArray mapped = maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    quillo.kill();
    quillo.waitForFinished(TestWait::budgetMs());
    server.kill();
    server.waitForFinished(TestWait::budgetMs());

    ASSERT_TRUE(rendered) << output.toStdString();
    EXPECT_TRUE(output.contains("OpenGL is drawn by the processor")) << output.toStdString();
    ASSERT_FALSE(mapped.isEmpty());
    // The driver (swrast_dri.so and the like), Mesa's GLX library and the LLVM it compiles with.
    for (const char *library : {"/dri/", "libGLX_mesa", "libLLVM"})
        EXPECT_FALSE(mapped.contains(library)) << library << " is loaded";
}
