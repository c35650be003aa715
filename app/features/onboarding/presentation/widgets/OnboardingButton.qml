import QtQuick
import app.core

// The raised main button: sinks while pressed and acts once the release has played back.
Item {
    id: button

    property string label
    property color color: Theme.primary
    property bool isShort: false
    property real press: 0
    readonly property real face: isShort ? 52 : 62
    readonly property real depth: 6
    property bool actOnRelease: false

    signal activated

    implicitHeight: face + depth
    activeFocusOnTab: true
    Keys.onReturnPressed: button.activated()
    Keys.onEnterPressed: button.activated()
    Keys.onSpacePressed: button.activated()

    NumberAnimation {
        id: pressDown

        target: button
        property: "press"
        to: 1
        duration: 90
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: pressUp

        target: button
        property: "press"
        to: 0
        duration: Theme.reducedMotion ? 0 : 220
        easing.type: Easing.OutBack
        onFinished: {
            if (button.actOnRelease && button.visible) {
                button.actOnRelease = false;
                button.activated();
            }
            button.actOnRelease = false;
        }
    }

    Rectangle {
        // The slab's depth.
        width: parent.width
        height: button.face
        y: button.depth
        radius: 18
        color: Theme.lowerLightness(button.color, 0.18)
    }
    Rectangle {
        width: parent.width
        height: button.face
        y: button.depth * button.press
        radius: 18
        color: button.color
        border.color: button.activeFocus ? Theme.onPrimary : "transparent"
        border.width: 2

        Row {
            anchors.centerIn: parent
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                color: Theme.onPrimary
                font: Theme.font(17, 700)
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_forward"
                size: 20
                color: Theme.onPrimary
            }
        }
    }

    TapHandler {
        // A slow press still counts once it is released on the button.
        longPressThreshold: 3600
        onPressedChanged: {
            if (pressed) {
                pressUp.stop();
                pressDown.restart();
            } else {
                pressDown.stop();
                pressUp.restart();
            }
        }
        onTapped: button.actOnRelease = true
        onCanceled: button.actOnRelease = false
    }
}
