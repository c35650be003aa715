import QtQuick
import QtQuick.Controls.Basic
import app.core

// A round button that shows one icon: reachable with Tab and run with Enter or Space, ringed (in
// the icon's colour unless told otherwise) while it has keyboard focus, tinted while pressed, with `tip` as its tooltip
// and accessible name. Taking the press whole, it keeps a card or tile beneath from acting on it.
AbstractButton {
    id: button

    property string iconName
    property real iconSize: 22
    property color iconColor: Theme.textPrimary
    property color restColor: "transparent"
    property color pressedColor: Theme.surfaceMuted
    property color ringColor: iconColor
    property real radius: width / 2
    property string tip

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4
    Accessible.name: tip
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip

    background: Rectangle {
        radius: button.radius
        color: button.down ? button.pressedColor : button.restColor
        border.width: button.visualFocus ? 2 : 0
        border.color: button.ringColor
    }
    contentItem: AppIcon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
    }
}
