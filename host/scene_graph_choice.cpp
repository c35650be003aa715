#include "scene_graph_choice.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <array>
#include <optional>
#include <utility>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcSceneGraphChoice, "host.renderer")

namespace {
bool userChoseRenderer()
{
    return qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
           qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
}

// GL_RENDERER of the machine's default OpenGL context; empty where none can be made. Loads the
// OpenGL driver into this process for good: drivers are not unloaded.
QString openGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto *name =
        reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

#ifdef Q_OS_LINUX
// Whether the machine has a device OpenGL could draw with: a DRM device (Mesa's drivers for
// graphics cards, virtual machines' virtual cards), NVIDIA's own driver's device, or WSL's
// GPU device. Without one, any OpenGL runs on the processor; nothing needs loading to know.
bool hasGraphicsDevice()
{
    if (QFileInfo::exists(QStringLiteral("/dev/dxg")) ||
        QFileInfo::exists(QStringLiteral("/dev/nvidiactl")))
        return true;
    const QDir dri(QStringLiteral("/dev/dri"));
    return dri.exists() && !dri.entryList(QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// Where no graphics device was found: the renderer is known without a probe.
bool noGraphicsDevice = false;

// The child that reads the renderer: its id and the read end of the pipe it answers on.
struct RendererProbe
{
    pid_t pid = -1;
    int answer = -1;
};
std::optional<RendererProbe> startedProbe;

// Longer than a loaded machine takes to make a context; a driver that hangs is not waited for.
constexpr int probeTimeoutMs = 10000;

[[noreturn]] void answerRendererAndExit(int &argc, char **argv, int answer)
{
    // Its own application object and display connection; nothing of it goes back but the name.
    // _exit: the parent's buffers and exit handlers are not the child's to run.
    const QGuiApplication application(argc, argv);
    const QByteArray renderer = openGlRenderer().toUtf8();
    qsizetype written = 0;
    while (written < renderer.size()) {
        const ssize_t n =
            ::write(answer, renderer.constData() + written, size_t(renderer.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    ::_exit(0);
}

// The child's answer; none when it failed or took too long. Reaps the child either way.
std::optional<QString> takeProbeAnswer(RendererProbe probe)
{
    QByteArray renderer;
    bool complete = false;
    const QDeadlineTimer deadline(probeTimeoutMs);
    while (!deadline.hasExpired()) {
        pollfd ready{probe.answer, POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(probe.answer, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        renderer.append(buffer, n);
    }
    ::close(probe.answer);
    if (!complete)
        ::kill(probe.pid, SIGKILL);
    int status = 0;
    while (::waitpid(probe.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(renderer);
}
#endif

// Whether OpenGL would be drawn by the processor, and what says so.
struct OpenGlFinding
{
    bool onProcessor = false;
    QString renderer; // GL_RENDERER, or why none was read
};

OpenGlFinding findOpenGl()
{
    QString renderer;
#ifdef Q_OS_LINUX
    if (noGraphicsDevice)
        return {true, QStringLiteral("no graphics device")};
    if (startedProbe) {
        const RendererProbe probe = *std::exchange(startedProbe, std::nullopt);
        const std::optional<QString> answer = takeProbeAnswer(probe);
        if (!answer) {
            qCWarning(lcSceneGraphChoice)
                << "[Host] The OpenGL renderer could not be read: the window draws with OpenGL";
            return {};
        }
        renderer = *answer;
    } else {
        renderer = openGlRenderer();
    }
#else
    renderer = openGlRenderer();
#endif
    return {isSoftwareRasterizer(renderer), renderer};
}
} // namespace

bool isSoftwareRasterizer(QStringView renderer)
{
    // Mesa's llvmpipe, softpipe and swrast, Google's SwiftShader, and Windows' own GDI fallback.
    static constexpr std::array<QStringView, 5> names{
        u"llvmpipe", u"softpipe", u"software rasterizer", u"swiftshader", u"gdi generic"};
    for (QStringView name : names) {
        if (renderer.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void startOpenGlRendererProbe(int &argc, char **argv)
{
#ifdef Q_OS_LINUX
    if (userChoseRenderer() || startedProbe || QCoreApplication::instance())
        return;
    if (!hasGraphicsDevice()) {
        noGraphicsDevice = true;
        return;
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        answerRendererAndExit(argc, argv, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    if (pid < 0) {
        ::close(pipeEnds[0]);
        return;
    }
    startedProbe = RendererProbe{pid, pipeEnds[0]};
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

void preferSoftwareRendererOverSoftwareOpenGl()
{
    if (userChoseRenderer())
        return;
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL) {
#ifdef Q_OS_LINUX
        if (startedProbe) {
            ::kill(startedProbe->pid, SIGKILL);
            (void)takeProbeAnswer(*std::exchange(startedProbe, std::nullopt));
        }
#endif
        return;
    }
    const OpenGlFinding openGl = findOpenGl();
    if (!openGl.onProcessor)
        return;
    qCInfo(lcSceneGraphChoice).noquote()
        << QStringLiteral("[Host] OpenGL is drawn by the processor (%1): the window draws with "
                          "Qt Quick's software renderer")
               .arg(openGl.renderer);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

bool drawsWithSoftwareRenderer()
{
    // Qt reads the user's choice only when it makes the first window's scene graph; the
    // software renderer chosen in code names the backend, not the graphics interface.
    return qgetenv("QT_QUICK_BACKEND") == "software" ||
           QQuickWindow::sceneGraphBackend() == u"software";
}
