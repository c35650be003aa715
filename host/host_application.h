#pragma once

#include <QGuiApplication>

// The program's application object. It asks for frames without an idle wait, and draws with Qt
// Quick's software renderer where OpenGL would be drawn by the processor. An exception that
// escapes the delivery of an event is handed to the module's error reporting (see HostBridge)
// instead of unwinding the event loop.
class HostApplication : public QGuiApplication
{
    Q_OBJECT

public:
    // When the renderer is chosen: at once, or by the program when it calls chooseRenderer()
    // before its first window. The OpenGL check runs in a child process started here, so a
    // program that loads its interface first lets the check run meanwhile.
    enum class RendererChoice { now, byProgram };

    HostApplication(int &argc, char **argv, RendererChoice choice = RendererChoice::now);

    // Chooses the renderer (see scene_graph_choice.h) and paces the software renderer's frames.
    // Once; call before the first Qt Quick window.
    void chooseRenderer();

    bool notify(QObject *receiver, QEvent *event) override;

    // Reports the exception being handled: through the function whose address the module stored
    // on the application object, or to the log when there is none. Call only inside a catch block.
    static void reportCurrentException(const QObject &application);

private:
    bool m_rendererChosen = false;
};
