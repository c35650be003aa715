import QtQuick
import QtQuick.Templates as T
import app.core

// A labelled text field of the signed-out forms: the label above, the input with a leading
// icon below; a password field hides its text ("•") behind an eye toggle. Enter runs
// `submitted` when `submitOnEnter` is set and otherwise moves on to the next field.
FocusScope {
    id: root

    property string label
    property string hint
    property string iconName
    property bool isPassword: false
    property bool submitOnEnter: false
    property int inputMethodHints: Qt.ImhNone
    property alias text: input.text
    property alias input: input
    property bool obscured: false

    signal submitted

    implicitWidth: 320
    implicitHeight: column.implicitHeight
    Component.onCompleted: obscured = isPassword

    Column {
        id: column

        width: root.width
        spacing: 8

        Text {
            text: root.label
            font: Theme.font(14, 600)
            color: Theme.textPrimary
            textFormat: Text.PlainText
        }

        AuthFieldBox {
            width: parent.width
            focused: input.activeFocus

            AppIcon {
                id: leadingIcon

                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 20
                color: input.activeFocus ? Theme.primary : Theme.textTertiary
            }

            T.TextField {
                id: input

                objectName: root.objectName + "Input"
                anchors.left: leadingIcon.right
                anchors.leftMargin: 12
                anchors.right: eye.visible ? eye.left : parent.right
                anchors.rightMargin: eye.visible ? 4 : 16
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                focus: true
                font: Theme.font(16, 500)
                color: Theme.textPrimary
                selectionColor: Theme.withAlpha(Theme.primary, 0.3)
                selectedTextColor: Theme.textPrimary
                placeholderText: root.hint
                placeholderTextColor: Theme.textTertiary
                echoMode: root.isPassword && root.obscured ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                inputMethodHints: root.inputMethodHints | (echoMode === TextInput.Password ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : 0)
                verticalAlignment: TextInput.AlignVCenter
                Keys.onReturnPressed: event => root.enterPressed(event)
                Keys.onEnterPressed: event => root.enterPressed(event)

                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: input.text.length === 0 && input.preeditText.length === 0
                    text: input.placeholderText
                    font: Theme.font(16, 500)
                    color: input.placeholderTextColor
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
            }

            AppIcon {
                id: eye

                objectName: root.objectName + "Eye"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isPassword
                name: root.obscured ? "visibility_off" : "visibility"
                size: 22
                color: Theme.textTertiary

                TapHandler {
                    onTapped: root.obscured = !root.obscured
                }
            }
        }
    }

    function enterPressed(event) {
        event.accepted = true;
        if (root.submitOnEnter) {
            root.submitted();
            return;
        }
        const next = input.nextItemInFocusChain(true);
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason);
    }
}
