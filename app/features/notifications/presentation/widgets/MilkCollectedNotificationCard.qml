import QtQuick
import app.core

// A milk collection entry: a green header with the date, shift and animal, three figures
// (quantity, fat, amount), a line of all the entry's figures, and the age under the card.
Column {
    id: card

    property var notification: ({})

    spacing: 10

    Rectangle {
        objectName: "milkNotificationCard"
        width: card.width
        height: milkHeader.height + body.implicitHeight + 32
        radius: 16
        color: Theme.card
        border.color: Theme.border

        // Green from left to right, rounded at the top only: a rounded bar with its lower
        // corners covered by a square strip of the same gradient.
        Rectangle {
            id: milkHeader

            x: 1
            y: 1
            width: parent.width - 2
            height: 84
            radius: 15
            gradient: milkGradient

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                gradient: milkGradient
            }
        }

        Gradient {
            id: milkGradient

            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: Theme.successStrong
            }
            GradientStop {
                position: 1
                color: Theme.success
            }
        }

        Rectangle {
            id: drop

            x: 16
            anchors.verticalCenter: milkHeader.verticalCenter
            width: 44
            height: 44
            radius: 12
            color: Theme.withAlpha(Theme.onPrimary, 0.2)

            AppIcon {
                anchors.centerIn: parent
                name: "water_drop"
                size: 24
                color: Theme.onPrimary
            }
        }

        Column {
            anchors.left: drop.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: milkHeader.verticalCenter
            spacing: 2

            Text {
                text: qsTr("notification_milk_collected")
                font: Theme.font(10, 700, 1.2)
                color: Theme.withAlpha(Theme.onPrimary, 0.7)
            }
            Text {
                text: qsTr("notification_milk_entry_added")
                font: Theme.font(16, 800)
                color: Theme.onPrimary
            }
            Text {
                objectName: "milkSummary"
                width: parent.width
                text: card.notification.summary || ""
                font: Theme.font(12)
                color: Theme.onPrimary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }

        Column {
            id: body

            x: 16
            y: milkHeader.height + 16
            width: parent.width - 32
            spacing: 12

            Row {
                id: metrics

                width: parent.width
                spacing: 10

                readonly property real boxWidth: (width - 2 * spacing) / 3

                NotificationMetricBox {
                    width: metrics.boxWidth
                    label: qsTr("notification_milk_quantity")
                    value: card.notification.quantity || ""
                }
                NotificationMetricBox {
                    width: metrics.boxWidth
                    label: qsTr("notification_milk_fat")
                    value: card.notification.fat || ""
                }
                NotificationMetricBox {
                    width: metrics.boxWidth
                    label: qsTr("notification_milk_amount")
                    value: card.notification.amount || ""
                }
            }

            Text {
                objectName: "milkDetails"
                width: parent.width
                text: card.notification.details || ""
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
