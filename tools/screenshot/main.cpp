// quillo-screenshot: renders the client's root view to a PNG, against an in-process stand-in
// service with demo data and a fresh settings folder. scripts/screenshot runs it under xvfb-run.
#include "core/storage/shared_pref.h"
#include "platform/prefs/preferences_store.h"
#include "screenshot_options.h"
#include "testing/dev_server_fixture.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
void fail(const QString &message)
{
    std::fprintf(stderr, "[Screenshot] %s\n", qPrintable(message));
}

// Settings the client reads at start-up, written the way an earlier run would have left them.
void writeSettings(const ScreenshotOptions &options, const QString &dataDir)
{
    auto store = PreferencesStore::open(QDir(dataDir).filePath(QStringLiteral("preferences.json")));
    QCoro::waitFor(store->setString(QStringLiteral("app_theme_mode"), options.theme));
    QCoro::waitFor(store->setString(QStringLiteral("app_language_code"), options.language));
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dataDir;
    qputenv("QUILLO_DATA_DIR", dataDir.path().toLocal8Bit());

    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("com.velmora"));
    QGuiApplication::setApplicationName(QStringLiteral("quillo"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.10+4"));

    QString error;
    const auto options = ScreenshotOptions::parse(application.arguments().mid(1), &error);
    if (!options) {
        fail(error);
        return 2;
    }
    if (options->scene.isEmpty() && options->route != u"/") {
        fail(QStringLiteral(
            "Only the root view \"/\" can be shown: the client has no route table yet"));
        return 2;
    }

    DevServerFixture service;
    if (!service.started()) {
        fail(QStringLiteral("The stand-in service did not start"));
        return 1;
    }
    qputenv("QUILLO_API_BASE_URL", service.baseUrl().toString().toUtf8());
    writeSettings(*options, dataDir.path());

    QQmlApplicationEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    if (options->scene.isEmpty()) {
        engine.loadData("import app\nMain {}\n", QUrl());
    } else {
        // A test-only scene gets no start-up: open the settings it reads, hand it the language.
        QCoro::waitFor(SharedPref::load());
        engine.setInitialProperties({{QStringLiteral("language"), options->language}});
        engine.load(QUrl::fromLocalFile(QFileInfo(options->scene).absoluteFilePath()));
    }
    auto *window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        fail(QStringLiteral("The application module did not create its window"));
        return 1;
    }
    window->resize(options->size);
    if (!waitUntil([window] { return window->isExposed(); }, 15000)) {
        fail(QStringLiteral("The root view was not shown within 15 s"));
        return 1;
    }
    // Let entrance animations and image loads settle before the picture is taken.
    waitUntil([] { return false; }, 1200);

    const QImage picture = window->grabWindow();
    if (picture.isNull() || !picture.save(options->outputPath)) {
        fail(QStringLiteral("Could not write %1").arg(options->outputPath));
        return 1;
    }
    std::printf("[Screenshot] %s (%dx%d)\n", qPrintable(options->outputPath), picture.width(),
                picture.height());
    return 0;
}
