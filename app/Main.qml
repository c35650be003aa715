import QtQuick
import app

// The top-level window. The host places it; it becomes visible with the root view's first frame.
Window {
    id: window

    property var launchArguments: []

    visible: AppEntry.ready
    color: Theme.background

    Loader {
        anchors.fill: parent
        active: AppEntry.ready
        sourceComponent: QuilloApp {}
    }
    IdleHeapTrim {}

    Component.onCompleted: AppEntry.main(launchArguments)
}
