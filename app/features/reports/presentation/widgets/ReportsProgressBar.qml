import QtQuick
import app.core

// A row's bar on the track colour, filled to `progress` (0 … 1): it grows from empty once,
// after `delayMs`, and moves to a new fill when the figures change.
Rectangle {
    id: bar

    property real progress: 0
    property color fill
    property int delayMs: 0
    property real shown: 0

    radius: height / 2
    color: Theme.divider

    Component.onCompleted: grow.start()

    Behavior on shown {
        enabled: !grow.running
        NumberAnimation {
            duration: 600
            easing.type: Easing.OutCubic
        }
    }
    onProgressChanged: {
        if (!grow.running)
            shown = progress;
    }

    SequentialAnimation {
        id: grow

        PauseAnimation {
            duration: bar.delayMs
        }
        NumberAnimation {
            target: bar
            property: "shown"
            from: 0
            to: bar.progress
            duration: 600
            easing.type: Easing.OutCubic
        }
    }
    Rectangle {
        width: bar.width * bar.shown
        height: bar.height
        radius: bar.radius
        color: bar.fill
    }
}
