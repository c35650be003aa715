import QtQuick
import app.core

// A list card's rounded, outlined surface; the card's content goes inside it. The fill is drawn
// without antialiasing, so it is opaque: the renderer draws it in its opaque pass, where it hides
// what lies under it, instead of blending every pixel of it over the page. The outline alone is
// antialiased, and covers the fill's stepped edge.
Rectangle {
    id: frame

    property color fillColor: Theme.card

    radius: 16
    color: "transparent"
    border.width: 1
    border.color: Theme.border

    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.margins: frame.border.width
        radius: Math.max(0, frame.radius - frame.border.width)
        antialiasing: false
        color: frame.fillColor
    }
}
