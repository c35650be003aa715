import QtQuick
import app.core

// A text button in the primary colour ("Forgot Password?", "Resend OTP", "Retry"); reachable
// with Tab and run with Enter or Space.
Item {
    id: link

    property string text
    readonly property bool hovered: hover.hovered

    signal clicked

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 40
    opacity: enabled ? 1 : 0.45
    activeFocusOnTab: enabled
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true;
            link.clicked();
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: link.activeFocus || hover.hovered ? Theme.withAlpha(Theme.primary, 0.08) : "transparent"
        border.width: link.activeFocus ? 2 : 0
        border.color: Theme.primary
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: link.text
        font: Theme.font(14, 700)
        color: Theme.primary
        textFormat: Text.PlainText
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }

    TapHandler {
        onTapped: link.clicked()
    }
}
