import QtQuick
import app.core

// The round badge above the PIN dots: the icon in the accent colour, or a spinner while the
// screen is busy or the PIN was accepted.
Item {
    id: badge

    property color accentColor: Theme.primary
    property real scale_: 1
    property string icon: "lock"
    property bool active: false
    property bool success: false

    width: 64 * scale_
    height: width

    Rectangle {
        anchors.centerIn: parent
        width: parent.width + (badge.active ? 14 : 8)
        height: width
        radius: width / 2
        color: Theme.withAlpha(badge.accentColor, badge.active ? 0.16 : 0.08)

        Behavior on width {
            NumberAnimation {
                duration: 220
                easing.type: Easing.OutCubic
            }
        }
    }

    GradientBox {
        anchors.fill: parent
        radius: width / 2
        startColor: Theme.withAlpha(badge.accentColor, 0.22)
        endColor: Theme.withAlpha(badge.accentColor, 0.08)
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1.5
        border.color: Theme.withAlpha(badge.accentColor, badge.active ? 0.55 : 0.3)
    }

    AppIcon {
        anchors.centerIn: parent
        name: badge.icon
        size: 26 * badge.scale_
        color: badge.accentColor
        opacity: badge.active ? 0 : 1

        Behavior on opacity {
            NumberAnimation {
                duration: 180
            }
        }
    }

    BusySpinner {
        objectName: "pinLockSpinner"
        anchors.centerIn: parent
        width: 26 * badge.scale_
        height: width
        color: badge.accentColor
        visible: opacity > 0
        opacity: badge.active ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 180
            }
        }
    }
}
