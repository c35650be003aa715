import QtQuick
import QtQuick.Shapes
import app.core

// A rounded rectangle filled with a gradient that runs from `startColor` at the top-left corner
// to `endColor` at the bottom-right (or from top to bottom with `vertical`), with an optional
// border.
Item {
    id: box

    property real radius: 0
    property color startColor: Theme.onPrimary
    property color endColor: Theme.onPrimary
    property bool vertical: false
    property color borderColor: "transparent"
    property real borderWidth: 0
    readonly property real cornerRadius: Math.max(0, Math.min(radius, width / 2, height / 2))

    Shape {
        anchors.fill: parent
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
        layer.samples: 4

        ShapePath {
            strokeColor: box.borderWidth > 0 ? box.borderColor : "transparent"
            strokeWidth: box.borderWidth > 0 ? box.borderWidth : -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: box.vertical ? 0 : box.width
                y2: box.height

                GradientStop {
                    position: 0
                    color: box.startColor
                }
                GradientStop {
                    position: 1
                    color: box.endColor
                }
            }
            startX: box.cornerRadius
            startY: 0

            PathLine {
                x: box.width - box.cornerRadius
                y: 0
            }
            PathArc {
                x: box.width
                y: box.cornerRadius
                radiusX: box.cornerRadius
                radiusY: box.cornerRadius
            }
            PathLine {
                x: box.width
                y: box.height - box.cornerRadius
            }
            PathArc {
                x: box.width - box.cornerRadius
                y: box.height
                radiusX: box.cornerRadius
                radiusY: box.cornerRadius
            }
            PathLine {
                x: box.cornerRadius
                y: box.height
            }
            PathArc {
                x: 0
                y: box.height - box.cornerRadius
                radiusX: box.cornerRadius
                radiusY: box.cornerRadius
            }
            PathLine {
                x: 0
                y: box.cornerRadius
            }
            PathArc {
                x: box.cornerRadius
                y: 0
                radiusX: box.cornerRadius
                radiusY: box.cornerRadius
            }
        }
    }
}
