import QtQuick
import app.core

// The band in the credit red on top of the credit screens: the back arrow (when `showBack`), an
// optional initials badge, the title over the subtitle, and the items declared inside it on the
// right.
Rectangle {
    id: header

    property string title
    property string subtitle
    property bool showBack: false
    property string initials
    property color badgeColor: Theme.info
    default property alias trailing: trailingSlot.data

    signal backClicked

    implicitHeight: 76
    color: Theme.alertRose

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: trailingSlot.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        BackButton {
            objectName: "creditBack"
            anchors.verticalCenter: parent.verticalCenter
            visible: header.showBack
            iconColor: Theme.onPrimary
            onClicked: header.backClicked()
        }
        CreditAvatar {
            anchors.verticalCenter: parent.verticalCenter
            visible: header.initials !== ""
            initials: header.initials
            tint: header.badgeColor
            size: 44
            bandStyle: true
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x

            Text {
                objectName: "creditHeaderTitle"
                width: parent.width
                text: header.title
                font: Theme.font(20, 800)
                color: Theme.onPrimary
                elide: Text.ElideRight
            }
            Text {
                objectName: "creditHeaderSubtitle"
                width: parent.width
                visible: text !== ""
                text: header.subtitle
                font: Theme.font(13, 500)
                color: Theme.withAlpha(Theme.onPrimary, 0.85)
                elide: Text.ElideRight
            }
        }
    }
    Row {
        id: trailingSlot

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
