import QtQuick
import app.core

// An invoice's payment status as a pill in its tone's colours, a check mark before paid and
// completed; `large` for the detail's header.
Rectangle {
    id: badge

    required property string status
    required property string label
    property bool large: false
    readonly property color tone: Theme[InvoiceStatusColors.text(status)]

    implicitWidth: row.implicitWidth + (large ? 20 : 14)
    implicitHeight: large ? 28 : 20
    radius: implicitHeight / 2
    color: Theme.withAlpha(Theme[InvoiceStatusColors.base(status)], 0.2)
    border.width: 1
    border.color: Theme.withAlpha(Theme[InvoiceStatusColors.base(status)], 0.3)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 3

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.status === "paid" || badge.status === "completed"
            name: "check"
            size: badge.large ? 14 : 11
            color: badge.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.label
            font: Theme.font(badge.large ? 12 : 10, 700)
            color: badge.tone
        }
    }
}
