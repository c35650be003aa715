import QtQuick
import QtQuick.Controls.Basic
import app.core

// An order list's search field: every change goes out at once.
TextField {
    id: field

    readonly property real textScale: TextScaleScope.factor
    property string hint

    signal changed(string text)

    implicitHeight: 46
    leftPadding: 40
    placeholderText: hint
    placeholderTextColor: Theme.textTertiary
    color: Theme.textPrimary
    font: Theme.font(Math.round(14 * field.textScale), 500)
    onTextEdited: field.changed(text)
    background: Rectangle {
        radius: 14
        color: Theme.surface
        border.width: field.activeFocus ? 2 : 0
        border.color: Theme.isDark ? Theme.lightIndigo : Theme.brandIndigo

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: 20
            color: Theme.textTertiary
        }
    }
}
