import QtQuick
import app.core

// The back arrow of a page header. On a coloured header (`overColour`) the arrow is white on a
// white tint that deepens while pressed; on a plain one it takes the text colour.
IconButton {
    property bool overColour: false

    iconName: "arrow_back"
    iconSize: 24
    iconColor: overColour ? Theme.onPrimary : Theme.textPrimary
    pressedColor: overColour ? Theme.withAlpha(Theme.onPrimary, 0.2) : Theme.surfaceMuted
}
