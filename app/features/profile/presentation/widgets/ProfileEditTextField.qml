import QtQuick
import app

// One field of a profile edit form: the label (with a red " *" when required), the input and
// the message of the last check under it.
Column {
    id: field

    required property ProfileSectionForm form
    required property string fieldKey
    property string labelKey
    property bool isRequired: false
    property bool readOnly: false
    property bool multiline: false
    property int inputMethodHints: Qt.ImhNone
    readonly property string errorText: form.errors[fieldKey] ?? ""
    readonly property string storedText: form.values[fieldKey] ?? ""
    readonly property bool focused: line.activeFocus || area.activeFocus

    objectName: "profileField_" + fieldKey
    spacing: 6

    Text {
        width: parent.width
        text: qsTr(field.labelKey) + (field.isRequired ? "<font color=\"" + Theme.error + "\"> *</font>" : "")
        textFormat: Text.StyledText
        font: Theme.font(13, 700)
        color: Theme.textPrimary
    }
    Rectangle {
        width: parent.width
        height: field.multiline ? 96 : 48
        radius: 12
        color: field.readOnly ? Theme.surfaceMuted : Theme.surface
        border.width: field.focused || field.errorText !== "" ? 2 : 1
        border.color: field.errorText !== "" ? Theme.error : field.focused ? Theme.brandIndigo : Theme.border

        TextInput {
            id: line

            objectName: "profileInput_" + field.fieldKey
            visible: !field.multiline
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28
            text: field.storedText
            readOnly: field.readOnly
            clip: true
            font: Theme.font(15)
            color: Theme.textPrimary
            selectionColor: Theme.withAlpha(Theme.primary, 0.3)
            selectedTextColor: Theme.textPrimary
            selectByMouse: true
            inputMethodHints: field.inputMethodHints
            onTextEdited: field.form.setValue(field.fieldKey, text)
        }
        TextEdit {
            id: area

            objectName: "profileArea_" + field.fieldKey
            visible: field.multiline
            x: 14
            y: 12
            width: parent.width - 28
            height: parent.height - 24
            text: field.storedText
            readOnly: field.readOnly
            wrapMode: TextEdit.Wrap
            clip: true
            font: Theme.font(15)
            color: Theme.textPrimary
            selectionColor: Theme.withAlpha(Theme.primary, 0.3)
            selectedTextColor: Theme.textPrimary
            selectByMouse: true
            onTextChanged: {
                if (activeFocus)
                    field.form.setValue(field.fieldKey, text);
            }
        }
    }
    Text {
        objectName: "profileFieldError_" + field.fieldKey
        width: parent.width
        visible: field.errorText !== ""
        text: field.errorText
        font: Theme.font(12)
        color: Theme.error
        wrapMode: Text.Wrap
    }
}
