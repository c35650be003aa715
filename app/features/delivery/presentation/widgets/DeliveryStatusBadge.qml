import QtQuick
import app.core

// The status of a delivery order as a pill: its label in the status colour on a tint of it, a
// check mark before "delivered". `labelKey` replaces the status's own label.
Rectangle {
    id: badge

    required property string status // "pending", "delivered", "cancelled", "returned"
    property string labelKey: "delivery_status_" + status
    readonly property color statusColor: Theme[DeliveryStatusColors.of(status)]

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 24
    radius: 12
    color: Theme[DeliveryStatusColors.fillOf(status)]
    border.width: 1
    border.color: Theme.withAlpha(statusColor, 0.5)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 4

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.status === "delivered"
            name: "check"
            size: 13
            color: badge.statusColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr(badge.labelKey)
            font: Theme.font(11, 700)
            color: badge.statusColor
        }
    }
}
