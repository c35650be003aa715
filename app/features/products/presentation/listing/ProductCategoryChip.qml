import QtQuick
import app.core

// One category chip; the selected one is filled with the brand colour. The others are opaque and
// drawn without edge smoothing so their labels batch together (see ProductCard); the selected
// one keeps its smoothed edge, which its strong fill would show.
Rectangle {
    id: chip

    property string label
    property bool selected: false
    property color brand

    signal clicked

    width: text.implicitWidth + 28
    height: 38
    radius: 19
    antialiasing: chip.selected
    color: chip.selected ? chip.brand : Theme.card
    border.width: chip.selected ? 0 : 1
    border.color: Theme.border

    Behavior on color {
        ColorAnimation {
            duration: 200
            easing.type: Easing.InOutQuad
        }
    }

    Text {
        id: text

        anchors.centerIn: parent
        text: chip.label
        font: Theme.font(13, chip.selected ? 700 : 500)
        color: chip.selected ? Theme.onPrimary : Theme.textPrimary
        textFormat: Text.PlainText
    }
    TapHandler {
        onTapped: chip.clicked()
    }
}
