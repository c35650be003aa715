import QtQuick
import app.core

// The balance status of a customer as a small pill: overdue (owing more than 5,000), due,
// advance or cleared (with a check mark), in the status colour.
Rectangle {
    id: badge

    required property string status
    readonly property color tone: Theme[CustomerStatusColors.text(status)]

    implicitWidth: row.implicitWidth + 14
    implicitHeight: 20
    radius: 10
    color: Theme.withAlpha(Theme[CustomerStatusColors.base(status)], 0.2)
    border.width: 1
    border.color: Theme.withAlpha(Theme[CustomerStatusColors.base(status)], 0.3)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 3

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.status === "cleared"
            name: "check"
            size: 11
            color: badge.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.status === "overdue" ? qsTr("customer_status_overdue") : badge.status === "due" ? qsTr("due") : badge.status === "advance" ? qsTr("customer_status_advance") : qsTr("cleared")
            font: Theme.font(10, 700)
            color: badge.tone
        }
    }
}
