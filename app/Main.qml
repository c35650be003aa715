import QtQuick
import app

// The top-level window. The host places it; it becomes visible with the root view's first frame.
AppWindow {
    id: window

    property var launchArguments: []

    visible: AppEntry.ready

    Loader {
        anchors.fill: parent
        active: AppEntry.ready
        sourceComponent: QuilloApp {}
    }

    Component.onCompleted: AppEntry.main(launchArguments)
}
