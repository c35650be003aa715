#include "scene_graph_choice.h"

#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <array>

Q_LOGGING_CATEGORY(lcSceneGraphChoice, "host.renderer")

namespace {
// GL_RENDERER of the machine's default OpenGL context; empty where none can be made.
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

void preferSoftwareRendererOverSoftwareOpenGl()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return;
    const QString renderer = openGlRenderer();
    if (!isSoftwareRasterizer(renderer))
        return;
    qCInfo(lcSceneGraphChoice).noquote()
        << QStringLiteral("[Host] OpenGL is drawn by the processor (%1): the window draws with "
                          "Qt Quick's software renderer")
               .arg(renderer);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

bool drawsWithSoftwareRenderer()
{
    // Qt reads the user's choice only when it makes the first window's scene graph; the
    // software renderer chosen in code names the backend, not the graphics interface.
    return qgetenv("QT_QUICK_BACKEND") == "software" ||
           QQuickWindow::sceneGraphBackend() == u"software";
}
