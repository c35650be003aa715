import QtQuick
import app.core

// The PIN entry of the PIN gate and the PIN reset: the header, the lock badge, four dots, the
// attempt line, the keypad and an optional footer. Digits come from the keypad or from the
// keyboard (digit keys, Backspace and Delete) while the panel has focus. While busy, accepted
// or locked the keypad fades and takes no input.
FocusScope {
    id: panel

    property string title
    property string subtitle
    property int pinLength: 0
    property bool isBusy: false
    property bool isSuccess: false
    property bool locked: false
    property int attemptsUsed: 0
    property int maxAttempts: 5
    property bool showAttempts: false
    property bool compact: true
    property bool animateEntrance: false
    property color accentColor: Theme.primary
    property real scale_: Responsive.scale(Window.width)
    property string icon: "lock"
    property Component footer
    readonly property bool active: isBusy || isSuccess
    readonly property bool takesInput: !active && !locked
    property real shakeProgress: 1

    signal keyPressed(string digit)
    signal deletePressed

    // Shakes the dots once.
    function shake() {
        shakeAnimation.restart();
    }

    implicitWidth: 320
    implicitHeight: column.implicitHeight
    focus: true
    Keys.onPressed: event => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            event.accepted = true;
            if (panel.takesInput)
                panel.keyPressed(String(event.key - Qt.Key_0));
        } else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
            event.accepted = true;
            if (panel.takesInput)
                panel.deletePressed();
        }
    }

    NumberAnimation {
        id: shakeAnimation

        target: panel
        property: "shakeProgress"
        from: 0
        to: 1
        duration: 480
        easing.type: Easing.InElastic
    }

    Column {
        id: column

        width: panel.width

        AuthFadeSlide {
            width: parent.width
            index: 0
            baseDurationMs: 220
            staggerMs: 40
            slideOffset: 10
            animate: panel.animateEntrance

            Loader {
                width: parent.width
                sourceComponent: panel.compact ? compactHeader : wideHeader
            }
        }

        AuthFadeSlide {
            width: parent.width
            index: 1
            baseDurationMs: 220
            staggerMs: 40
            slideOffset: 10
            animate: panel.animateEntrance

            Column {
                width: parent.width

                PinLockIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    accentColor: panel.accentColor
                    scale_: panel.scale_
                    icon: panel.icon
                    active: panel.active
                    success: panel.isSuccess
                }

                Item {
                    width: 1
                    height: 24 * panel.scale_
                }

                PinDots {
                    objectName: "pinDots"
                    anchors.horizontalCenter: parent.horizontalCenter
                    count: panel.isSuccess ? 4 : panel.pinLength
                    accentColor: panel.accentColor
                    success: panel.isSuccess
                    transform: Translate {
                        x: shakeAnimation.running ? Math.sin(panel.shakeProgress * Math.PI * 6) * 10 * (1 - panel.shakeProgress) : 0
                    }
                }

                Item {
                    visible: attemptLine.visible
                    width: 1
                    height: 12 * panel.scale_
                }

                Text {
                    id: attemptLine

                    objectName: "pinAttempts"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: panel.showAttempts && panel.attemptsUsed > 0
                    text: panel.attemptsUsed + "/" + panel.maxAttempts + " Attempts Used"
                    font: Theme.font(Math.round(13 * panel.scale_), 600)
                    color: panel.attemptsUsed < panel.maxAttempts ? Theme.textSecondary : Theme.error
                    textFormat: Text.PlainText
                }

                Item {
                    width: 1
                    height: 32 * panel.scale_
                }

                PinKeypad {
                    width: Math.min(parent.width, 300 * panel.scale_)
                    anchors.horizontalCenter: parent.horizontalCenter
                    scale_: panel.scale_
                    accentColor: panel.accentColor
                    enabled: panel.takesInput
                    opacity: panel.takesInput ? 1 : 0.42
                    onKeyPressed: digit => panel.keyPressed(digit)
                    onDeletePressed: panel.deletePressed()

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 180
                        }
                    }
                }

                Item {
                    visible: panel.footer !== null
                    width: 1
                    height: 12 * panel.scale_
                }

                Loader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    sourceComponent: panel.footer
                }
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: compactHeader

        Column {
            Item {
                width: 1
                height: 8
            }

            AuthLogoSection {
                width: parent.width
                title: panel.title
                subtitle: panel.subtitle
                animate: false
            }

            Item {
                width: 1
                height: 28
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: wideHeader

        Column {
            Text {
                objectName: "appPinWideTitle"
                width: parent.width
                text: panel.title
                wrapMode: Text.WordWrap
                font: Theme.font(Math.round(28 * panel.scale_), 900)
                lineHeight: 1.15
                color: Theme.textPrimary
                textFormat: Text.PlainText
            }

            Item {
                width: 1
                height: 6 * panel.scale_
            }

            Text {
                width: parent.width
                text: panel.subtitle
                wrapMode: Text.WordWrap
                font: Theme.font(Math.round(14 * panel.scale_), 400)
                lineHeight: 1.4
                color: Theme.textSecondary
                textFormat: Text.PlainText
            }

            Item {
                width: 1
                height: 24 * panel.scale_
            }
        }
    }
    // qmllint enable unqualified
}
