import QtQuick
import app

// A grey placeholder shape with its own light sweeping across it and back every 1200 ms.
Rectangle {
    id: shape

    property real sweep: 0

    radius: 8
    clip: true
    color: Theme.isDark ? "#1E1E1E" : "#E5E7EB"

    SequentialAnimation on sweep {
        running: shape.visible && !Theme.reducedMotion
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
        width: Math.max(24, shape.width * 0.6)
        height: shape.height
        x: -width + (shape.width + width) * shape.sweep
        visible: !Theme.reducedMotion
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 0.5
                color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.10 : 0.38)
            }
            GradientStop {
                position: 1
                color: "transparent"
            }
        }
    }
}
