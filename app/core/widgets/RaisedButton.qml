import QtQuick
import app.core

// A primary button drawn as a raised key whose face sinks onto its base while pressed. A click
// runs `activated` only after the face has gone down and come back up (a new press meanwhile
// cancels the earlier click); Enter or Space with keyboard focus runs it at once. While
// `loading`, or without an action (`hasAction` false), it is disabled and shows a spinner
// (loading) or dimmed colours.
Item {
    id: button

    property string label
    property bool loading: false
    property bool hasAction: true
    readonly property bool isEnabled: !loading && hasAction
    property real press: 0
    readonly property real depth: 5
    readonly property color faceColor: {
        if (!isEnabled)
            return Theme.isDark ? Theme.withAlpha(Theme.primary, 0.5) : Theme.lightIndigo;
        const base = Theme.isDark ? Theme.primary : Theme.brandIndigo;
        return hover.hovered ? lighten(base, 0.05) : base;
    }

    signal activated

    function lighten(c: color, amount: real): color {
        return Theme.lowerLightness(c, -amount);
    }

    implicitWidth: 320
    implicitHeight: 56 + depth
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true;
            if (button.isEnabled)
                button.activated();
        }
    }

    NumberAnimation {
        id: pressIn

        target: button
        property: "press"
        to: 1
        duration: 150
        easing.type: Easing.OutCubic
    }

    SequentialAnimation {
        id: release

        NumberAnimation {
            id: pressRest

            target: button
            property: "press"
            to: 1
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: button
            property: "press"
            to: 0
            duration: 220
            easing.type: Easing.OutBack
        }
        ScriptAction {
            script: {
                if (button.isEnabled)
                    button.activated();
            }
        }
    }

    NumberAnimation {
        id: pressOut

        target: button
        property: "press"
        to: 0
        duration: 220
        easing.type: Easing.OutBack
    }

    // The focus ring.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: 22
        color: "transparent"
        border.width: 2.5
        border.color: button.activeFocus ? Theme.primary : "transparent"
    }

    Rectangle {
        id: base

        width: parent.width
        height: parent.height - button.depth
        y: button.depth
        radius: 18
        color: Theme.lowerLightness(button.faceColor, 0.16)
    }

    Rectangle {
        id: face

        width: parent.width
        height: parent.height - button.depth
        y: button.depth * button.press
        radius: 18
        color: button.faceColor
        gradient: Gradient {
            GradientStop {
                position: 0
                color: button.lighten(button.faceColor, 0.06)
            }
            GradientStop {
                position: 1
                color: button.faceColor
            }
        }

        Text {
            anchors.centerIn: parent
            visible: !button.loading
            text: button.label
            font: Theme.font(17, 700)
            color: button.isEnabled ? Theme.onPrimary : Theme.withAlpha(Theme.onPrimary, 0.75)
            textFormat: Text.PlainText
        }

        BusySpinner {
            objectName: "authButtonSpinner"
            anchors.centerIn: parent
            visible: button.loading
            color: Theme.onPrimary
        }
    }

    HoverHandler {
        id: hover

        enabled: button.isEnabled
        cursorShape: Qt.PointingHandCursor
    }

    MouseArea {
        anchors.fill: parent
        enabled: button.isEnabled
        onPressed: {
            release.stop();
            pressOut.stop();
            pressIn.restart();
        }
        onReleased: {
            if (!containsMouse) {
                pressIn.stop();
                pressOut.restart();
                return;
            }
            pressIn.stop();
            pressRest.duration = Math.round(150 * (1 - button.press));
            release.restart();
        }
        onCanceled: {
            pressIn.stop();
            pressOut.restart();
        }
    }
}
