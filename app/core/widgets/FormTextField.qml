import QtQuick
import app.core

// The one text input of the forms, bound to a field of a form model: the label (a red " *"
// when `required`), the input holding the field's text as typed (one line, or `lines` lines)
// and the field's message under it. Typing goes to the field as it is: nothing is cut or
// changed on the way, so a check can say what is wrong with it. Return in a one-line input runs
// `accepted`. ObjectNames come from `namePrefix` and the field's name: prefix + "Field_" + name
// for the whole, "Input_" (one line) or "Area_" (several) for the input, "FieldError_" for the
// message; a Part's own names for the input and the message can be given instead.
FocusScope {
    id: root

    required property FormField field
    required property string namePrefix
    property string label
    property string hint
    property bool required: false
    property bool readOnly: false
    // A secret: the one-line input shows dots.
    property bool password: false
    property int lines: 1
    property int inputMethodHints: Qt.ImhNone
    readonly property string fieldName: field ? field.name : ""
    property string inputObjectName: namePrefix + (lines === 1 ? "Input_" : "Area_") + fieldName
    property string errorObjectName: namePrefix + "FieldError_" + fieldName
    readonly property bool focused: line.activeFocus || area.activeFocus
    readonly property color accent: Theme.primary
    readonly property string errorText: field ? field.error : ""

    signal accepted

    objectName: namePrefix + "Field_" + fieldName
    implicitWidth: 320
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: root.width
        spacing: 6

        Text {
            visible: root.label !== ""
            width: parent.width
            text: root.label + (root.required ? "<font color=\"" + Theme.error + "\"> *</font>" : "")
            textFormat: Text.StyledText
            font: Theme.font(13, 600)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Rectangle {
            width: parent.width
            height: root.lines > 1 ? 24 + root.lines * 20 : 48
            radius: 12
            color: Theme.surfaceMuted
            border.width: root.focused || root.errorText !== "" ? 2 : 1
            border.color: root.errorText !== "" ? Theme.error : root.focused ? root.accent : Theme.border

            TextInput {
                id: line

                objectName: root.lines === 1 ? root.inputObjectName : ""
                visible: root.lines === 1
                focus: root.lines === 1
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28
                text: root.field ? root.field.text : ""
                readOnly: root.readOnly
                echoMode: root.password ? TextInput.Password : TextInput.Normal
                clip: true
                font: Theme.font(15)
                color: Theme.textPrimary
                selectionColor: Theme.withAlpha(root.accent, 0.3)
                selectedTextColor: Theme.textPrimary
                selectByMouse: true
                inputMethodHints: root.inputMethodHints | (root.password ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone)
                onTextEdited: root.field.edit(text)
                onAccepted: root.accepted()

                Text {
                    anchors.fill: parent
                    visible: line.text === "" && root.hint !== ""
                    text: root.hint
                    font: Theme.font(14)
                    color: Theme.textTertiary
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
            }
            TextEdit {
                id: area

                objectName: root.lines > 1 ? root.inputObjectName : ""
                visible: root.lines > 1
                focus: root.lines > 1
                x: 14
                y: 12
                width: parent.width - 28
                height: parent.height - 24
                text: root.field ? root.field.text : ""
                readOnly: root.readOnly
                wrapMode: TextEdit.Wrap
                clip: true
                font: Theme.font(15)
                color: Theme.textPrimary
                selectionColor: Theme.withAlpha(root.accent, 0.3)
                selectedTextColor: Theme.textPrimary
                selectByMouse: true
                onTextChanged: {
                    if (activeFocus)
                        root.field.edit(text);
                }

                Text {
                    width: parent.width
                    visible: area.text === "" && root.hint !== ""
                    text: root.hint
                    font: Theme.font(14)
                    color: Theme.textTertiary
                    wrapMode: Text.Wrap
                }
            }
        }
        Text {
            objectName: root.errorObjectName
            width: parent.width
            visible: root.errorText !== ""
            text: root.errorText
            font: Theme.font(12)
            color: Theme.error
            wrapMode: Text.Wrap
        }
    }
}
