import QtQuick
import app.core

// The staggered entrance of a form's blocks: the block fades in and rises by `slideOffset`
// over baseDurationMs + index x staggerMs (ease-out cubic), once, when first shown. With
// `animate` false the block shows at once. The block is the one child; it gets the full width.
Item {
    id: root

    property int index: 0
    property int baseDurationMs: 420
    property int staggerMs: 80
    property real slideOffset: 18
    property bool animate: true
    readonly property int durationMs: baseDurationMs + index * staggerMs
    property real progress: animate && !Theme.reducedMotion ? 0 : 1
    default property alias content: holder.data

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].height : 0

    Item {
        id: holder

        width: root.width
        height: root.height
        opacity: root.progress
        transform: Translate {
            y: root.slideOffset * (1 - root.progress)
        }
    }

    NumberAnimation on progress {
        running: root.progress < 1
        from: 0
        to: 1
        duration: root.durationMs
        easing.type: Easing.OutCubic
    }
}
