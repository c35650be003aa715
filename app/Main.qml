import QtQuick
import app
import app.core
import app.features.pos

// The top-level window. The host places it; it becomes visible with the root view's first frame.
// A close (the window's, or a termination request) waits while a sale is on its way.
AppWindow {
    id: window

    property var launchArguments: []

    visible: AppEntry.ready
    onClosing: close => {
        if (SaleCloseGuard.holdClose())
            close.accepted = false;
    }

    Loader {
        anchors.fill: parent
        active: AppEntry.ready
        sourceComponent: QuilloApp {}
    }
    SaleCloseNotice {
        anchors.fill: parent
    }
    Connections {
        target: SaleCloseGuard

        function onCloseNow() {
            Qt.quit();
        }
    }
    Connections {
        target: TerminationRequests

        function onRequested() {
            if (!SaleCloseGuard.holdClose())
                Qt.quit();
        }
    }

    Component.onCompleted: {
        TerminationRequests.install();
        AppEntry.main(launchArguments);
    }
}
