pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Four dots for the digits entered so far; filled dots glow in the accent colour and grow a
// little more once the PIN is accepted.
Row {
    id: dots

    property int count: 0
    property color accentColor: Theme.primary
    property bool success: false

    Repeater {
        model: 4

        Item {
            id: slot

            required property int index
            readonly property bool filled: index < dots.count

            width: 20 + 18
            height: 24

            Rectangle {
                anchors.centerIn: parent
                width: slot.filled ? (dots.success ? 18 : 16) : 14
                height: width
                radius: width / 2
                color: slot.filled ? dots.accentColor : "transparent"
                border.width: slot.filled ? 0 : 2
                border.color: Theme.withAlpha(Theme.textSecondary, 0.35)

                Behavior on width {
                    NumberAnimation {
                        duration: dots.success ? 260 : 180
                        easing.type: dots.success ? Easing.OutBack : Easing.OutQuad
                    }
                }

                Rectangle {
                    anchors.centerIn: parent
                    visible: slot.filled
                    width: parent.width + 8
                    height: width
                    radius: width / 2
                    color: Theme.withAlpha(dots.accentColor, 0.18)
                    z: -1
                }
            }
        }
    }
}
