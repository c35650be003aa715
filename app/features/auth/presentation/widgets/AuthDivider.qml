import QtQuick
import app.core

// A line, a caption and a line.
Item {
    id: divider

    property string caption: qsTr("signin_or_continue_with")

    implicitWidth: 320
    implicitHeight: label.implicitHeight

    Rectangle {
        anchors.left: parent.left
        anchors.right: label.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: Theme.divider
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: divider.caption
        font: Theme.font(13, 600)
        color: Theme.textTertiary
    }

    Rectangle {
        anchors.left: label.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: Theme.divider
    }
}
