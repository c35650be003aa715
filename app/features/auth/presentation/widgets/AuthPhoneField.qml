import QtQuick
import QtQuick.Templates as T
import app.core
import app.features.auth

// The phone field of the signed-out forms: "Phone number" above one box holding the
// country-code picker, a separator and the number input. The input keeps digits only, at most
// ten; whatever else is typed or pasted is dropped. Enter moves on to the next field. The
// caller owns the code and takes a picked one from `codePicked`.
FocusScope {
    id: root

    property string countryCode: "+91"
    property alias text: input.text
    property alias input: input

    signal codePicked(string code)

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: root.width
        spacing: 8

        Text {
            text: qsTr("signin_phone_number")
            font: Theme.font(14, 600)
            color: Theme.textPrimary
            textFormat: Text.PlainText
        }

        AuthFieldBox {
            width: parent.width
            focused: input.activeFocus

            CountryCodePicker {
                id: picker

                objectName: root.objectName + "CountryCode"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                selectedCode: root.countryCode
                onPicked: code => root.codePicked(code)
            }

            Rectangle {
                id: separator

                anchors.left: picker.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 24
                color: Theme.border
            }

            T.TextField {
                id: input

                objectName: root.objectName + "Input"
                anchors.left: separator.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                focus: true
                font: Theme.font(16, 600)
                color: Theme.textPrimary
                selectionColor: Theme.withAlpha(Theme.primary, 0.3)
                selectedTextColor: Theme.textPrimary
                placeholderText: "98765 43210"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                verticalAlignment: TextInput.AlignVCenter
                onTextChanged: {
                    const digits = AuthKit.nationalPhoneDigits(text);
                    if (digits !== text)
                        text = digits;
                }
                Keys.onReturnPressed: event => root.moveOn(event)
                Keys.onEnterPressed: event => root.moveOn(event)

                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: input.text.length === 0 && input.preeditText.length === 0
                    text: input.placeholderText
                    font: Theme.font(16, 500)
                    color: Theme.textTertiary
                    textFormat: Text.PlainText
                }
            }
        }
    }

    function moveOn(event) {
        event.accepted = true;
        const next = input.nextItemInFocusChain(true);
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason);
    }
}
