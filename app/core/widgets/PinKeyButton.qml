import QtQuick
import app.core

// One digit key of the PIN keypad: a round key that shrinks while pressed and fires when
// released over it.
Item {
    id: key

    property string label
    property real diameter: 62
    property color accentColor: Theme.primary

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

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: {
            if (tap.pressed)
                return Theme.mix(Theme.isDark ? Theme.surfaceMuted : Theme.onPrimary, key.accentColor, 0.16);
            return Theme.isDark ? Theme.withAlpha(Theme.surfaceMuted, 0.6) : Theme.onPrimary;
        }
        border.width: tap.pressed ? 1.5 : 1
        border.color: tap.pressed ? Theme.withAlpha(key.accentColor, 0.6) : Theme.borderSubtle
    }

    Text {
        anchors.centerIn: parent
        text: key.label
        font: Theme.font(Math.round(0.36 * key.diameter), 600)
        color: Theme.textPrimary
        textFormat: Text.PlainText
    }

    TapHandler {
        id: tap

        onTapped: key.tapped()
    }
}
