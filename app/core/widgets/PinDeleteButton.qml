import QtQuick
import app.core

// The delete key of the PIN keypad: a backspace icon that drops the last digit when released.
Item {
    id: key

    property real diameter: 62

    signal tapped

    width: diameter
    height: diameter
    scale: tap.pressed ? 0.88 : 1

    Behavior on scale {
        NumberAnimation {
            duration: tap.pressed ? 80 : 200
            easing.type: tap.pressed ? Easing.OutCubic : Easing.OutBack
        }
    }

    AppIcon {
        anchors.centerIn: parent
        name: "backspace"
        size: Math.round(0.38 * key.diameter)
        color: Theme.textSecondary
    }

    TapHandler {
        id: tap

        onTapped: key.tapped()
    }
}
