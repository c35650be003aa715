import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// The amount received: digits with at most one point and two decimals after "₹". Every edit
// is reported (an empty field as 0); an amount from outside replaces the text unless it is what
// the seller is typing; leaving the field writes the amount with two decimals.
Rectangle {
    id: box

    readonly property real textScale: TextScaleScope.factor
    required property double amount
    property bool compact: false

    signal amountEdited(double value)
    signal accepted

    // Takes the keys with the amount selected, so typing replaces it.
    function focusField() {
        field.forceActiveFocus();
        field.selectAll();
    }

    function formatted(value: real): string {
        return (Math.round(value * 100) / 100).toFixed(2);
    }
    function follow() {
        if (field.activeFocus) {
            const typed = field.text === "" ? 0 : Number(field.text);
            if (!isNaN(typed) && Math.round(typed * 100) === Math.round(box.amount * 100))
                return;
        }
        const text = box.formatted(box.amount);
        if (field.text !== text) {
            field.text = text;
            field.cursorPosition = field.text.length;
        }
    }

    implicitHeight: compact ? 50 : 60
    radius: 14
    color: Theme.surface
    border.width: field.activeFocus ? 2 : 1
    border.color: field.activeFocus ? PosRules.accent(Theme.isDark) : Theme.border
    onAmountChanged: box.follow()
    Component.onCompleted: field.text = box.formatted(box.amount)

    Text {
        id: rupee

        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: "₹"
        color: Theme.textSecondary
        font: Theme.font(Math.round((box.compact ? 20 : 24) * box.textScale), 700)
    }
    TextField {
        id: field

        objectName: "posAmountReceived"
        anchors.left: rupee.right
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 4
        background: null
        color: Theme.textPrimary
        font: Theme.font(Math.round((box.compact ? 20 : 24) * box.textScale), 800)
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegularExpressionValidator {
            regularExpression: /^\d*\.?\d{0,2}$/
        }
        onTextEdited: {
            if (text === "") {
                box.amountEdited(0);
                return;
            }
            const value = Number(text);
            if (!isNaN(value))
                box.amountEdited(value);
        }
        onAccepted: box.accepted()
        onActiveFocusChanged: {
            if (!activeFocus)
                field.text = box.formatted(box.amount);
        }
    }
}
