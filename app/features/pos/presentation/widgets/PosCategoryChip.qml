import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// One chip of the category strip: an optional icon or picture and the name; filled with the
// accent while selected. Space or Enter chooses it.
AbstractButton {
    id: chip

    readonly property real textScale: TextScaleScope.factor
    property bool selected: false
    property bool compact: false
    property string iconName
    property string imageUrl

    height: chip.compact ? 32 : 38
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    focusPolicy: Qt.StrongFocus
    leftPadding: 14
    rightPadding: 14
    font: Theme.font(Math.round((chip.compact ? 12 : 13) * chip.textScale), selected ? 700 : 600)
    Accessible.name: text

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? PosRules.accent(Theme.isDark) : Theme.surface
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.visualFocus ? Theme.textPrimary : chip.selected ? PosRules.accent(Theme.isDark) : Theme.border
    }
    contentItem: Row {
        spacing: 6

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.iconName !== ""
            name: chip.iconName
            size: chip.compact ? 14 : 16
            color: chip.selected ? Theme.onPrimary : Theme.textPrimary
        }
        AppNetworkImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.imageUrl.indexOf("/") >= 0
            width: chip.compact ? 18 : 22
            height: width
            imageUrl: visible ? chip.imageUrl : ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font: chip.font
            color: chip.selected ? Theme.onPrimary : Theme.textPrimary
        }
    }
}
