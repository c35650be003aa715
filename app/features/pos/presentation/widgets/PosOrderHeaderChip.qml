import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// A small chip of an order list's header that leads elsewhere (the delivery orders lead back to
// the sale tab with it): the icon and the label in the accent colour, the label in the text
// colour in the dark theme. The label comes translated.
AbstractButton {
    id: chip

    readonly property real textScale: TextScaleScope.factor
    property string iconName
    property string label

    readonly property color accent: PosRules.accent(Theme.isDark)

    implicitWidth: chipRow.implicitWidth + 20
    implicitHeight: Math.max(32, chipRow.implicitHeight + 12)
    focusPolicy: Qt.StrongFocus
    Accessible.name: label

    background: Rectangle {
        radius: height / 2
        color: chip.down ? Theme.withAlpha(chip.accent, 0.2) : Theme.withAlpha(chip.accent, 0.1)
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.visualFocus ? Theme.textPrimary : Theme.withAlpha(chip.accent, 0.35)
    }
    contentItem: Item {
        Row {
            id: chipRow

            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.iconName
                size: 16
                color: chip.accent
            }
            Text {
                objectName: "posOrderHeaderChipLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                color: Theme.isDark ? Theme.textPrimary : chip.accent
                font: Theme.font(Math.round(13 * chip.textScale), 700)
            }
        }
    }
}
