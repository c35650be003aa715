import QtQuick
import app

// A placeholder block of the notifications skeleton: a highlight sweeps across it and back,
// 1200 ms each way, without end (still with reduced motion).
Rectangle {
    id: block

    radius: 6
    color: Theme.isDark ? "#1E1E1E" : "#E5E7EB"
    clip: true

    Rectangle {
        id: highlight

        width: Math.max(24, block.width * 0.4)
        height: block.height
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

        SequentialAnimation on x  {
            running: highlight.visible
            loops: Animation.Infinite

            NumberAnimation {
                from: -highlight.width
                to: block.width
                duration: 1200
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                from: block.width
                to: -highlight.width
                duration: 1200
                easing.type: Easing.InOutQuad
            }
        }
    }
}
