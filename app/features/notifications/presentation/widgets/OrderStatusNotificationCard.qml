import QtQuick
import app.core

// An order notification: the icon square (a check on pale green when delivered, an info sign on
// pale blue while preparing), the payload's title and message, and the age under the card.
Column {
    id: card

    property var notification: ({})
    property bool isDelivered: false

    spacing: 2

    Rectangle {
        objectName: "orderNotificationCard"
        width: card.width
        height: Math.max(82, texts.implicitHeight + 32)
        radius: 16
        color: Theme.card
        border.color: Theme.border

        Rectangle {
            id: iconBox

            objectName: card.isDelivered ? "deliveredIcon" : "preparingIcon"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 50
            height: 50
            radius: 12
            color: card.isDelivered ? Theme.successContainer : Theme.infoContainer

            AppIcon {
                anchors.centerIn: parent
                name: card.isDelivered ? "check_circle" : "info"
                size: 26
                color: card.isDelivered ? Theme.onSuccessContainer : Theme.onInfoContainer
            }
        }

        Column {
            id: texts

            anchors.left: iconBox.right
            anchors.leftMargin: 14
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                objectName: "notificationTitle"
                width: parent.width
                text: card.notification.title || ""
                font: Theme.font(15, 700)
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                objectName: "notificationMessage"
                width: parent.width
                text: card.notification.message || ""
                font: Theme.font(12)
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }

    Text {
        objectName: "notificationAge"
        leftPadding: 4
        text: card.notification.age || ""
        font: Theme.font(12)
        color: Theme.textTertiary
    }
}
