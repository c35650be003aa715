import QtQuick
import app.core

// A card's heading: an icon in its accent, the title, and an optional link at the right
// ("See All").
Item {
    id: heading

    property string iconName
    property color accent
    property string title
    property string actionText
    property string actionName

    signal actionClicked

    implicitHeight: 32

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: heading.iconName
            size: 20
            color: heading.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, heading.width - 28 - (action.visible ? action.width : 0))
            text: heading.title
            elide: Text.ElideRight
            font: Theme.font(16, 800)
            color: Theme.textPrimary
        }
    }
    LinkButton {
        id: action

        objectName: heading.actionName
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: heading.actionText !== ""
        text: heading.actionText
        accent: heading.accent
        onClicked: heading.actionClicked()
    }
}
