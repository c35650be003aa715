import QtQuick
import app

// A grey placeholder block with a light sweeping across it and back, 1200 ms each way, while it
// is shown (a still block with reduced motion). highlightShare is the light's share of the width.
Rectangle {
    id: block

    property real highlightShare: 0.4
    property real sweep

    radius: 6
    clip: true
    color: Theme.skeleton

    SequentialAnimation on sweep {
        running: block.visible && !Theme.reducedMotion
        loops: Animation.Infinite

        NumberAnimation {
            from: 0
            to: 1
            duration: 1200
            easing.type: Easing.InOutSine
        }
        NumberAnimation {
            from: 1
            to: 0
            duration: 1200
            easing.type: Easing.InOutSine
        }
    }

    Rectangle {
        width: Math.max(24, block.width * block.highlightShare)
        height: block.height
        x: -width + (block.width + width) * block.sweep
        visible: !Theme.reducedMotion
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 0.5
                color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.1 : 0.38)
            }
            GradientStop {
                position: 1
                color: "transparent"
            }
        }
    }
}
