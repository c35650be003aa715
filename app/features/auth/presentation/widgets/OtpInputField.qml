pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import app.core
import app.features.auth

// Six boxes for a one-time code. Typing a digit moves on to the next box, deleting one moves
// back; a paste (or a second digit typed into a filled box) spreads its digits over the boxes
// from the first. `code` always holds the six boxes joined. The first box takes the focus when
// shown; Enter in any box runs `submitted`.
Item {
    id: field

    property string code: ""

    signal submitted

    function box(i: int): Item {
        return boxes.itemAt(i);
    }

    function joinBoxes() {
        let joined = "";
        for (let i = 0; i < 6; ++i)
            joined += box(i) ? box(i).text : "";
        code = joined;
    }

    function boxEdited(i: int, value: string) {
        if (value.length <= 1) {
            if (value.length === 1 && AuthKit.digitsOnly(value, 1) === "") {
                box(i).text = "";
                return;
            }
            joinBoxes();
            if (value.length === 1) {
                if (i < 5)
                    box(i + 1).forceActiveFocus();
                else
                    field.forceActiveFocus();
            } else if (i > 0) {
                box(i - 1).forceActiveFocus();
            }
            return;
        }
        const digits = AuthKit.spreadOtpDigits(value);
        let count = 0;
        for (let k = 0; k < 6; ++k) {
            box(k).text = digits[k];
            box(k).deselect();
            if (digits[k] !== "")
                ++count;
        }
        joinBoxes();
        if (count < 6)
            box(count).forceActiveFocus();
        else
            field.forceActiveFocus();
    }

    implicitWidth: 6 * 48 + 5 * 10
    implicitHeight: 58
    Keys.onReturnPressed: field.submitted()
    Keys.onEnterPressed: field.submitted()
    Component.onCompleted: {
        if (box(0))
            box(0).forceActiveFocus();
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Math.max(6, (field.width - 6 * 48) / 5)

        Repeater {
            id: boxes

            model: 6

            delegate: T.TextField {
                id: otpBox

                required property int index

                objectName: "otpBox" + index
                width: 48
                height: field.height
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                font: Theme.font(24, 700)
                color: Theme.textPrimary
                selectionColor: Theme.withAlpha(Theme.primary, 0.3)
                selectedTextColor: Theme.textPrimary
                inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: field.boxEdited(index, text)
                Keys.onReturnPressed: field.submitted()
                Keys.onEnterPressed: field.submitted()

                background: AuthFieldBox {
                    radius: 14
                    focused: otpBox.activeFocus
                }
            }
        }
    }
}
