import QtQuick
import QtQuick.Templates as T
import app.core

// A square outlined button with its icon above a short label, both and the outline in
// `accentColor`.
T.Button {
    id: control

    property string iconName: ""
    property color accentColor: Theme.brandIndigo
    readonly property color foreground: enabled ? accentColor : Theme.withAlpha(Theme.textPrimary, 0.38)

    implicitWidth: Math.max(implicitHeight, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 56
    padding: 6
    font: Theme.font(12, 600)

    contentItem: Column {
        spacing: 2

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: control.iconName
            size: 22
            color: control.foreground
        }
        Text {
            width: Math.min(implicitWidth, control.availableWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            text: control.text
            font: control.font
            color: control.foreground
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    background: Rectangle {
        radius: 14
        color: "transparent"
        border.width: 1
        border.color: control.foreground

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.accentColor
            opacity: control.down ? 0.14 : control.hovered ? 0.08 : 0
        }
    }
}
