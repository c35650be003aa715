import QtQuick
import app.core
import app.features.pos

// The quantity sheet's minus or plus: a tap steps once (after the press-in); holding it steps
// at 350 ms and then faster and faster (every 120 ms, each wait 0.85 of the last, down to 40).
// Space or Enter steps once too.
Rectangle {
    id: button

    property string iconName
    property bool enabledState: true

    signal stepped

    property bool holdFired: false
    property int repeatInterval: 120

    function stopRepeat() {
        holdTimer.stop();
        repeatTimer.stop();
        button.repeatInterval = 120;
    }

    width: 46
    height: 46
    radius: 12
    activeFocusOnTab: true
    color: enabledState ? Theme.withAlpha(PosRules.accent(Theme.isDark), 0.12) : Theme.surfaceMuted
    border.width: activeFocus ? 2 : 1
    border.color: enabledState ? PosRules.accent(Theme.isDark) : Theme.border
    scale: 1 - 0.1 * (tap.pressed && enabledState ? 1 : 0)
    Accessible.role: Accessible.Button
    onEnabledStateChanged: {
        if (!enabledState)
            button.stopRepeat();
    }
    Keys.onSpacePressed: {
        if (button.enabledState)
            button.stepped();
    }
    Keys.onReturnPressed: {
        if (button.enabledState)
            button.stepped();
    }

    Behavior on scale {
        NumberAnimation {
            duration: 70
            easing.type: Easing.OutCubic
        }
    }

    AppIcon {
        anchors.centerIn: parent
        name: button.iconName
        size: 22
        color: button.enabledState ? PosRules.accent(Theme.isDark) : Theme.textTertiary
    }
    Timer {
        id: holdTimer

        interval: 350
        onTriggered: {
            if (!button.enabledState)
                return;
            button.holdFired = true;
            button.repeatInterval = 120;
            button.stepped();
            repeatTimer.interval = button.repeatInterval;
            repeatTimer.start();
        }
    }
    Timer {
        id: repeatTimer

        onTriggered: {
            if (!button.enabledState) {
                button.stopRepeat();
                return;
            }
            button.stepped();
            button.repeatInterval = Math.max(40, Math.min(120, Math.round(button.repeatInterval * 0.85)));
            repeatTimer.interval = button.repeatInterval;
            repeatTimer.start();
        }
    }
    TapHandler {
        id: tap

        enabled: button.enabledState
        onPressedChanged: {
            if (pressed) {
                button.holdFired = false;
                holdTimer.restart();
            } else {
                button.stopRepeat();
            }
        }
        onTapped: {
            if (button.holdFired) {
                button.holdFired = false;
                return;
            }
            button.stepped();
        }
        onCanceled: {
            button.holdFired = false;
            button.stopRepeat();
        }
    }
}
