import QtQuick
import app.core

// A round icon button of the copies stepper; muted and inert while disabled.
Rectangle {
    id: button

    property string iconName

    signal tapped

    width: 36
    height: 36
    radius: 18
    color: area.pressed && enabled ? Theme.surfaceMuted : "transparent"
    border.width: 1
    border.color: Theme.borderSubtle

    AppIcon {
        anchors.centerIn: parent
        name: button.iconName
        size: 20
        color: button.enabled ? Theme.textPrimary : Theme.textTertiary
    }
    MouseArea {
        id: area

        anchors.fill: parent
        enabled: button.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tapped()
    }
}
