import QtQuick
import app.core

// A password field of the password change screen, bound to a field of its form model: the
// label, the hidden input with an eye button that shows or hides it, and the field's message.
Column {
    id: field

    required property FormField formField
    property string label
    property string hint
    readonly property string errorText: formField ? formField.error : ""
    property bool shown: false

    spacing: 6

    Text {
        width: parent.width
        text: field.label
        font: Theme.font(13, 700)
        color: Theme.textPrimary
    }
    Rectangle {
        width: parent.width
        height: 50
        radius: 12
        color: Theme.surface
        border.width: input.activeFocus || field.errorText !== "" ? 2 : 1
        border.color: field.errorText !== "" ? Theme.error : input.activeFocus ? Theme.brandIndigo : Theme.border

        TextInput {
            id: input

            objectName: field.objectName + "Input"
            x: 14
            width: parent.width - 64
            anchors.verticalCenter: parent.verticalCenter
            echoMode: field.shown ? TextInput.Normal : TextInput.Password
            font: Theme.font(15)
            color: Theme.textPrimary
            clip: true
            selectByMouse: true
            text: field.formField ? field.formField.text : ""
            onTextEdited: field.formField.edit(text)

            Text {
                anchors.fill: parent
                visible: input.text.length === 0
                text: field.hint
                font: Theme.font(14)
                color: Theme.textTertiary
                elide: Text.ElideRight
            }
        }
        AppIcon {
            objectName: field.objectName + "Eye"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: field.shown ? "visibility" : "visibility_off"
            size: 22
            color: Theme.textSecondary

            TapHandler {
                onTapped: field.shown = !field.shown
            }
        }
    }
    Text {
        width: parent.width
        visible: field.errorText !== ""
        text: field.errorText
        font: Theme.font(12)
        color: Theme.error
        wrapMode: Text.Wrap
    }
}
