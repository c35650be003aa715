import QtQuick
import QtQuick.Controls.Basic
import app

// A small round icon button, filled with the accent colour when asked; reachable with Tab.
AbstractButton {
    id: button

    property string iconName
    property bool filled: false
    property color iconColor: filled ? "white" : Theme.textPrimary
    property string tip

    implicitWidth: 26
    implicitHeight: 26
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    focusPolicy: Qt.StrongFocus
    Accessible.name: tip
    ToolTip.visible: hovered && tip.length > 1
    ToolTip.text: tip
    opacity: enabled ? 1 : 0.4

    background: Rectangle {
        radius: width / 2
        color: button.filled ? PosRules.accent(Theme.isDark) : button.down ? Theme.surfaceMuted : "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.textPrimary
    }
    contentItem: AppIcon {
        name: button.iconName
        size: 16
        color: button.iconColor
    }
}
