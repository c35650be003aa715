import QtQuick
import app.core

// An icon on a rounded box of its colour at 12 %.
Rectangle {
    property string iconName
    property color iconColor: Theme.brandIndigo
    property real iconSize: 22

    width: 44
    height: 44
    radius: 12
    color: Theme.withAlpha(iconColor, 0.12)

    AppIcon {
        anchors.centerIn: parent
        name: parent.iconName
        size: parent.iconSize
        color: parent.iconColor
    }
}
