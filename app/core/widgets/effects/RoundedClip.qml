pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects

// Clips its content to a rounded rectangle of `radius`. Where the renderer runs no shader
// effects (the software renderer) the content is clipped to the plain rectangle instead.
Item {
    id: clipBox

    property real radius: 0
    default property alias content: inner.data
    readonly property bool effectsEnabled: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software

    clip: !effectsEnabled

    Item {
        id: inner

        anchors.fill: parent
        layer.enabled: clipBox.effectsEnabled && clipBox.radius > 0
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: inner.width
                height: inner.height
                radius: clipBox.radius
            }
        }
    }
}
