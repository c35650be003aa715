import QtQuick
import app.core

// One line of text that scrolls to the left without end, 30 pixels a second with 20 of space
// between the repetitions; it starts again from the beginning whenever the text changes.
Item {
    id: marquee

    property string text
    property color color: Theme.textPrimary
    readonly property real travel: label.implicitWidth + 20

    implicitHeight: label.implicitHeight
    clip: true

    onTextChanged: {
        offset.offset = 0;
        scroll.restart();
    }

    Item {
        id: offset

        property real offset

        x: -offset

        Text {
            id: label

            text: marquee.text
            font: Theme.font(13, 700)
            color: marquee.color
        }
        Text {
            x: marquee.travel
            text: marquee.text
            font: label.font
            color: marquee.color
        }
    }
    NumberAnimation {
        id: scroll

        target: offset
        property: "offset"
        from: 0
        to: marquee.travel
        duration: marquee.travel / 30 * 1000
        loops: Animation.Infinite
        running: marquee.visible && !Theme.reducedMotion && marquee.travel > 20
    }
}
