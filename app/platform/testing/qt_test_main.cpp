// GoogleTest main for every test program: a Qt application on the offscreen platform, a private
// data folder, and the event loop available to tests (QCoro::waitFor, QSignalSpy::wait).
#include <QGuiApplication>
#include <QNetworkProxyFactory>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QTemporaryDir dataDirectory;
    qputenv("QUILLO_DATA_DIR", dataDirectory.path().toLocal8Bit());

    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("com.velmora"));
    QGuiApplication::setApplicationName(QStringLiteral("quillo"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.10+4"));
    QNetworkProxyFactory::setUseSystemConfiguration(false);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
