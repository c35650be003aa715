#include "host_application.h"

#include "platform/async/host_bridge.h"
#include "scene_graph_choice.h"
#include "software_frame_pacer.h"

#include <QLoggingCategory>
#include <QVariant>
#include <exception>
#include <utility>

Q_LOGGING_CATEGORY(lcHostApplication, "host.application")

namespace host_application_detail {
QString describeCurrentException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

// Runs before the application object is made: the renderer's probe forks while the program runs
// one thread, and reads the renderer while this process connects to the display.
int &withRendererProbeStarted(int &argc, char **argv)
{
    startOpenGlRendererProbe(argc, argv);
    return argc;
}
} // namespace host_application_detail

HostApplication::HostApplication(int &argc, char **argv, RendererChoice choice)
    : QGuiApplication(host_application_detail::withRendererProbeStarted(argc, argv), argv)
{
    // A frame asked for by a tap or a keystroke is drawn on the next turn of the event loop,
    // not after the platform's default idle wait of 5 ms. The frames of animations are paced by
    // the render thread, or with the software renderer by SoftwareFramePacer. Read by Qt when the
    // first frame is asked for. A value set by the user stays.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    if (choice == RendererChoice::now)
        chooseRenderer();
}

void HostApplication::chooseRenderer()
{
    if (std::exchange(m_rendererChosen, true))
        return;
    preferSoftwareRendererOverSoftwareOpenGl();
    if (drawsWithSoftwareRenderer())
        installEventFilter(new SoftwareFramePacer(this));
}

bool HostApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException(*this);
        return false;
    }
}

void HostApplication::reportCurrentException(const QObject &application)
{
    const auto address =
        application.property(HostBridge::reportCurrentExceptionProperty).value<quintptr>();
    if (address != 0) {
        try {
            reinterpret_cast<HostBridge::ReportCurrentException>(address)();
            return;
        } catch (...) {
            qCCritical(lcHostApplication).noquote()
                << "[Host] Reporting an uncaught exception failed:"
                << host_application_detail::describeCurrentException();
        }
    }
    qCCritical(lcHostApplication).noquote() << "[Host] Uncaught exception in event delivery:"
                                            << host_application_detail::describeCurrentException();
}
