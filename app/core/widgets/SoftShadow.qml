import QtQuick
import Qt5Compat.GraphicalEffects

// A soft shadow or glow behind a rounded shape of this item's size (blur and spread as in a CSS
// box shadow). Drawn only where the renderer runs shader effects; the software renderer shows
// the shape without it.
Item {
    id: shadow

    property real radius: 0
    property color color: "#22000000"
    property real blur: 10
    property real spread: 0
    property real offsetX: 0
    property real offsetY: 0
    readonly property bool effectsEnabled: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software

    Loader {
        active: shadow.effectsEnabled && shadow.color.a > 0
        x: shadow.offsetX - shadow.spread
        y: shadow.offsetY - shadow.spread
        width: shadow.width + 2 * shadow.spread
        height: shadow.height + 2 * shadow.spread

        // qmllint disable unqualified
        sourceComponent: RectangularGlow {
            glowRadius: shadow.blur / 2
            spread: 0.1
            color: shadow.color
            cornerRadius: Math.max(0, shadow.radius + shadow.spread) + glowRadius
        }
        // qmllint enable unqualified
    }
}
