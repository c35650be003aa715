import QtQuick
import app.core

// The upper-case label of a transfer's status in its colour, on that colour at 10 % with a
// border at 20 %.
Rectangle {
    id: badge

    required property string status
    readonly property color accent: Theme[TransferStatusColors.colour(status)]

    objectName: "transferStatusBadge"
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: 8
    color: Theme.withAlpha(badge.accent, 0.1)
    border.width: 1
    border.color: Theme.withAlpha(badge.accent, 0.2)

    Text {
        id: label

        objectName: "transferStatusLabel"
        anchors.centerIn: parent
        text: I18n.tr(TransferStatusColors.labelKey(badge.status))
        font: Theme.font(11, 700, 0.4)
        color: badge.accent
    }
}
