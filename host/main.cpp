// quillo: starts the client. The application module `app`, loaded by the QML engine from the
// `data` folder beside this program, does everything else.
#include "host_application.h"

#include <QLoggingCategory>
#include <QMargins>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QRect>
#include <QStringList>
#include <QWindow>

#ifdef Q_OS_WIN
#include "windows/com_apartment.h"
#include "windows/command_line.h"
#include "windows/console.h"
#include "windows/title_bar_follower.h"
#include "windows/window_icon.h"
#endif

Q_LOGGING_CATEGORY(lcHost, "host")

namespace host_main_detail {
// Where the window opens, in logical pixels: its outer corner and, frame included, its size.
constexpr QRect initialFrameGeometry(10, 10, 1280, 720);

QStringList launchArguments()
{
#ifdef Q_OS_WIN
    // Read again from the process's command line: Qt hands main() arguments in the local 8-bit
    // code page, which cannot hold every argument.
    QStringList arguments;
    for (const std::string &argument : CollectLaunchArguments())
        arguments << QString::fromStdString(argument);
    return arguments;
#else
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
#endif
}

// Places the window by its frame, like a native top-level window. Where the frame is not known
// before the window is shown, the content takes the whole size.
void placeWindow(QWindow &window)
{
    window.create();
    const QRect content = initialFrameGeometry - window.frameMargins();
    window.resize(content.size());
    window.setFramePosition(initialFrameGeometry.topLeft());
}
} // namespace host_main_detail

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    AttachOrOpenConsole();
    const ComApartment comApartment;
#endif

    HostApplication application(argc, argv, HostApplication::RendererChoice::byProgram);
    HostApplication::setOrganizationName(QStringLiteral(QUILLO_COMPANY_NAME));
    HostApplication::setApplicationName(QStringLiteral(QUILLO_PRODUCT_NAME));
    HostApplication::setApplicationVersion(QStringLiteral(QUILLO_PRODUCT_VERSION));

    QQmlApplicationEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    // The module and its views are loaded and compiled first, while the renderer's check runs
    // beside; the window, made by the load that follows (the compiled views are cached), draws
    // with the renderer chosen.
    const QByteArray rootView = "import app\nMain {}\n";
    QQmlComponent(&engine).setData(rootView, QUrl());
    application.chooseRenderer();
    engine.setInitialProperties(
        {{QStringLiteral("launchArguments"), host_main_detail::launchArguments()}});
    engine.loadData(rootView, QUrl());

    const QList<QObject *> roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QWindow *>(roots.constFirst());
    if (!window) {
        qCCritical(lcHost) << "[Host] The application module did not create its window";
        return 1;
    }

    // The module shows the window once its first view is ready.
    window->setTitle(QStringLiteral(QUILLO_WINDOW_TITLE));
#ifdef Q_OS_WIN
    new TitleBarFollower(window);
#endif
    host_main_detail::placeWindow(*window);
#ifdef Q_OS_WIN
    if (!ApplyProgramIcon(reinterpret_cast<void *>(window->winId())))
        qCWarning(lcHost) << "[Host] The program's icon could not be loaded";
#endif
    return HostApplication::exec();
}
