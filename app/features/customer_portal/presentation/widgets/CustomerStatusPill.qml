import QtQuick
import app.core

// An order's status as a pill: its text in the status colour on that colour at 12 %.
Rectangle {
    id: pill

    required property string statusName
    required property string statusKey
    readonly property color tint: {
        switch (pill.statusName) {
        case "confirmed":
            return Theme.primary;
        case "outForDelivery":
            return Theme.warning;
        case "delivered":
            return Theme.success;
        case "cancelled":
            return Theme.alertRose;
        default:
            return Theme.violet;
        }
    }

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    color: Theme.withAlpha(pill.tint, 0.12)

    Text {
        id: label

        anchors.centerIn: parent
        text: I18n.tr(pill.statusKey)
        font: Theme.font(12, 700)
        color: pill.tint
    }
}
