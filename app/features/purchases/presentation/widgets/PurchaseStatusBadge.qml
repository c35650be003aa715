import QtQuick
import app.core

// An order's status as a pill in the status colour, with a check before "received".
Rectangle {
    id: badge

    required property string status
    required property string text
    property bool small: false

    implicitWidth: content.implicitWidth + (small ? 14 : 20)
    implicitHeight: small ? 22 : 28
    radius: height / 2
    color: Theme[PurchaseStatusColors.fill(status)]
    border.width: 1
    border.color: Theme.withAlpha(Theme[PurchaseStatusColors.text(status)], 0.25)

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 4

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.status === "received"
            name: "check_circle"
            size: badge.small ? 12 : 14
            color: Theme[PurchaseStatusColors.text(badge.status)]
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.text
            font: Theme.font(badge.small ? 11 : 12, 700)
            color: Theme[PurchaseStatusColors.text(badge.status)]
        }
    }
}
