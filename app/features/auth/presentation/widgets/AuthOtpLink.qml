import QtQuick
import app.core

// The "Login with OTP" bar: an SMS icon, the label and an arrow, centred in a rounded bar.
// Enabled, a highlight sweeps across the label every 2.4 s and the icon pulses; a click shrinks
// the bar and runs `tapped` once it has grown back (Enter or Space with keyboard focus run it at
// once). Disabled, it is still, dimmed and ignores input.
Item {
    id: link

    property string label: qsTr("signin_login_with_otp")
    property bool isDisabled: false
    readonly property bool moving: !isDisabled && visible && !Theme.reducedMotion
    property real press: 0
    property real pulse
    property real sweep

    signal tapped

    implicitWidth: 320
    implicitHeight: 52
    opacity: isDisabled ? 0.55 : 1
    activeFocusOnTab: !isDisabled
    Accessible.role: Accessible.Link
    Accessible.name: label
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true;
            if (!link.isDisabled)
                link.tapped();
        }
    }

    SequentialAnimation on pulse {
        running: link.moving
        loops: Animation.Infinite
        onRunningChanged: if (!running)
            link.pulse = 0

        NumberAnimation {
            from: 0
            to: 1
            duration: 1800
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            from: 1
            to: 0
            duration: 1800
            easing.type: Easing.InOutQuad
        }
    }

    NumberAnimation on sweep {
        running: link.moving
        loops: Animation.Infinite
        from: 0
        to: 1
        duration: 2400
        easing.type: Easing.InOutQuad
    }

    NumberAnimation {
        id: pressIn

        target: link
        property: "press"
        to: 1
        duration: 120
        easing.type: Easing.OutCubic
    }

    SequentialAnimation {
        id: release

        NumberAnimation {
            target: link
            property: "press"
            to: 0
            duration: 200
            easing.type: Easing.OutBack
        }
        ScriptAction {
            script: {
                if (!link.isDisabled)
                    link.tapped();
            }
        }
    }

    NumberAnimation {
        id: pressOut

        target: link
        property: "press"
        to: 0
        duration: 200
        easing.type: Easing.OutBack
    }

    Rectangle {
        id: bar

        anchors.fill: parent
        radius: 18
        scale: 1 - 0.03 * link.press
        color: Theme.isDark ? Theme.surfaceMuted : Theme.primarySoft
        border.width: link.activeFocus ? 2.5 : 1
        border.color: link.activeFocus ? Theme.primary : Theme.withAlpha(Theme.primary, 0.25)
        clip: true

        Row {
            id: content

            anchors.centerIn: parent
            spacing: 10

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "sms"
                size: 20
                scale: 1 + 0.12 * link.pulse
                color: Theme.primary
            }

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: labelText.implicitWidth
                height: labelText.implicitHeight
                clip: true

                Text {
                    id: labelText

                    text: link.label
                    font: Theme.font(15, 700)
                    color: Theme.primary
                    textFormat: Text.PlainText
                }

                // The moving highlight.
                Rectangle {
                    visible: link.moving
                    width: 36
                    height: parent.height
                    x: -width + (parent.width + 2 * width) * link.sweep
                    opacity: 0.5
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: "transparent"
                        }
                        GradientStop {
                            position: 0.5
                            color: Theme.withAlpha(Theme.onPrimary, Theme.isDark ? 0.35 : 0.8)
                        }
                        GradientStop {
                            position: 1
                            color: "transparent"
                        }
                    }
                }
            }

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_forward"
                size: 18
                color: Theme.primary
                transform: Translate {
                    x: 3 * link.pulse
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: !link.isDisabled
        cursorShape: Qt.PointingHandCursor
        onPressed: {
            release.stop();
            pressOut.stop();
            pressIn.restart();
        }
        onReleased: {
            pressIn.stop();
            if (containsMouse)
                release.restart();
            else
                pressOut.restart();
        }
        onCanceled: {
            pressIn.stop();
            pressOut.restart();
        }
    }
}
