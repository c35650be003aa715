import QtQuick
import app.core

// A thin bar on the muted track, filled to `progress` (0 … 1) in `fill`.
Rectangle {
    id: bar

    property real progress: 0
    property color fill: Theme.primary

    implicitHeight: 4
    radius: height / 2
    color: Theme.surfaceMuted

    Rectangle {
        width: bar.width * Math.max(0, Math.min(1, bar.progress))
        height: bar.height
        radius: bar.radius
        color: bar.fill
    }
}
