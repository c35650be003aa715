import QtQuick
import app.core

// The gradients of the sale grid's tiles, made once for all of them: the lower part of a tile
// darkens to near black, in the tile's own colour when it has no picture and as a translucent
// shade over a picture.
QtObject {
    readonly property Gradient surface: Gradient {
        GradientStop {
            position: 0.35
            color: Theme.surface
        }
        GradientStop {
            position: 1
            color: Qt.tint(Theme.surface, Theme.withAlpha(Theme.scrim, 0.78))
        }
    }
    readonly property Gradient overPicture: Gradient {
        GradientStop {
            position: 0
            color: "transparent"
        }
        GradientStop {
            position: 1
            color: Theme.withAlpha(Theme.scrim, 0.78)
        }
    }
}
