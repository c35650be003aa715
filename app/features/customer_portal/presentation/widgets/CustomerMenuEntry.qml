import QtQuick
import app.core

// A tappable row of the profile and the drawer: an icon, a label and, optionally, a chevron.
Rectangle {
    id: entry

    property string iconName
    property string label
    property color tint: Theme.textPrimary
    property color iconTint: entry.tint
    property bool chevron: false
    property bool selected: false

    signal clicked

    implicitHeight: 48
    radius: 12
    color: tap.pressed ? Theme.surfaceMuted : entry.selected ? Theme.withAlpha(Theme.primary, 0.08) : "transparent"

    AppIcon {
        id: icon

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        name: entry.iconName
        size: 22
        color: entry.iconTint
    }
    Text {
        anchors.left: icon.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        text: entry.label
        font: Theme.font(14, entry.selected ? 700 : 500)
        color: entry.tint
        elide: Text.ElideRight
    }
    AppIcon {
        visible: entry.chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: 20
        color: Theme.textTertiary
    }
    MouseArea {
        id: tap

        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.clicked()
    }
}
