import QtQuick
import app.core

// The rounded card of the help pages in the palette's card and border colours.
Rectangle {
    color: Theme.card
    radius: 16
    border.width: 1
    border.color: Theme.border
}
