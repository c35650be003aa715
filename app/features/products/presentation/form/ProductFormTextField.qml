import QtQuick
import app

// A labelled input of the product form: the label (a red " *" when required), a filled input
// holding the form's text for `fieldKey`, and the message of the last save attempt under it.
// Typed text goes to the form at once.
Column {
    id: field

    required property ProductForm form
    required property string fieldKey
    property string labelKey
    property string hintKey
    property bool isRequired: false
    property bool numeric: false
    property int lines: 1
    readonly property string errorKey: form.errors[fieldKey] ?? ""
    readonly property string storedText: form.values[fieldKey] ?? ""
    readonly property bool focused: line.activeFocus || area.activeFocus
    readonly property color accent: Theme.primary

    objectName: "productField_" + fieldKey
    spacing: 6

    Text {
        width: parent.width
        text: qsTr(field.labelKey) + (field.isRequired ? "<font color=\"" + Theme.error + "\"> *</font>" : "")
        textFormat: Text.StyledText
        font: Theme.font(13, 600)
        color: Theme.textPrimary
        elide: Text.ElideRight
    }
    Rectangle {
        width: parent.width
        height: field.lines > 1 ? 24 + field.lines * 20 : 48
        radius: 12
        color: Theme.surfaceMuted
        border.width: field.focused || field.errorKey !== "" ? 2 : 1
        border.color: field.errorKey !== "" ? Theme.error : field.focused ? field.accent : Theme.border

        TextInput {
            id: line

            objectName: "productInput_" + field.fieldKey
            visible: field.lines === 1
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28
            text: field.storedText
            clip: true
            font: Theme.font(15)
            color: Theme.textPrimary
            selectionColor: Theme.withAlpha(field.accent, 0.3)
            selectedTextColor: Theme.textPrimary
            selectByMouse: true
            inputMethodHints: field.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            onTextEdited: field.form.setText(field.fieldKey, text)

            Text {
                anchors.fill: parent
                visible: line.text === "" && field.hintKey !== ""
                text: field.hintKey !== "" ? qsTr(field.hintKey) : ""
                font: Theme.font(14)
                color: Theme.textTertiary
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
        TextEdit {
            id: area

            objectName: "productArea_" + field.fieldKey
            visible: field.lines > 1
            x: 14
            y: 12
            width: parent.width - 28
            height: parent.height - 24
            text: field.storedText
            wrapMode: TextEdit.Wrap
            clip: true
            font: Theme.font(15)
            color: Theme.textPrimary
            selectionColor: Theme.withAlpha(field.accent, 0.3)
            selectedTextColor: Theme.textPrimary
            selectByMouse: true
            onTextChanged: {
                if (activeFocus)
                    field.form.setText(field.fieldKey, text);
            }

            Text {
                width: parent.width
                visible: area.text === "" && field.hintKey !== ""
                text: field.hintKey !== "" ? qsTr(field.hintKey) : ""
                font: Theme.font(14)
                color: Theme.textTertiary
                wrapMode: Text.Wrap
            }
        }
    }
    Text {
        objectName: "productFieldError_" + field.fieldKey
        width: parent.width
        visible: field.errorKey !== ""
        text: field.errorKey !== "" ? qsTr(field.errorKey) : ""
        font: Theme.font(12)
        color: Theme.error
        wrapMode: Text.Wrap
    }
}
