import QtQuick
import app.core

// The form's large save button in the accent colour: while busy it is disabled (the accent at
// half opacity) and shows a small white spinner instead of its text.
Rectangle {
    id: button

    property bool busy: false
    property string text
    readonly property color accent: Theme.primary

    signal clicked

    height: 50
    radius: 14
    color: button.busy ? Theme.withAlpha(button.accent, 0.5) : tap.pressed ? Theme.lowerLightness(button.accent, 0.08) : button.accent

    Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 24)
        visible: !button.busy
        text: button.text
        font: Theme.font(16, 700)
        color: Theme.onPrimary
        elide: Text.ElideRight
    }
    BusySpinner {
        anchors.centerIn: parent
        visible: button.busy
        width: 22
        height: 22
    }
    MouseArea {
        id: tap

        anchors.fill: parent
        enabled: !button.busy
        onClicked: button.clicked()
    }
}
