import QtQuick
import QtQuick.Templates as T
import app.core

// The theme's buttons. variant "filled": brand indigo with white text; "outlined": a border in
// the palette's border colour and indigo text; "text": indigo text only. An optional Material
// icon (iconName) sits before the text; `fillColor` gives a filled button another colour, and
// `accentColor` the text and icon of an outlined or text button.
T.Button {
    id: control

    property string variant: "filled"
    property string iconName: ""
    property color fillColor: Theme.brandIndigo
    property color accentColor: Theme.brandIndigo
    readonly property bool filled: variant === "filled"
    readonly property bool outlined: variant === "outlined"
    readonly property color foreground: !enabled ? Theme.withAlpha(Theme.textPrimary, 0.38) : filled ? Theme.onPrimary : control.accentColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: variant === "text" ? 12 : 24
    rightPadding: leftPadding
    topPadding: variant === "text" ? 10 : 14
    bottomPadding: topPadding
    font: Theme.font(variant === "text" ? 15 : 16, 600)

    contentItem: Item {
        id: content

        readonly property real iconSpace: control.iconName !== "" ? 28 : 0

        implicitWidth: iconSpace + label.implicitWidth
        implicitHeight: Math.max(label.implicitHeight, control.iconName !== "" ? 20 : 0)

        Row {
            anchors.centerIn: parent
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName !== ""
                name: control.iconName
                size: 20
                color: control.foreground
            }
            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, control.availableWidth - content.iconSpace))
                text: control.text
                font: control.font
                color: control.foreground
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 48
        radius: 14
        color: {
            if (control.filled)
                return control.enabled ? control.fillColor : Theme.withAlpha(Theme.textPrimary, 0.12);
            return "transparent";
        }
        border.width: control.outlined ? 1 : 0
        border.color: Theme.border

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.filled ? Theme.onPrimary : control.accentColor
            opacity: control.down ? 0.14 : control.hovered ? 0.08 : 0
        }
    }
}
