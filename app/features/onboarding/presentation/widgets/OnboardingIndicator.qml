pragma ComponentBehavior: Bound
import QtQuick
import app.core

// One dot per page; the dot of the current position is stretched to three times its width and
// drawn in the active colour. Follows a swipe as it happens.
Row {
    id: indicator

    property int count: 3
    property real position: 0
    property color activeColor: Theme.primary
    readonly property real dot: 8

    spacing: 6

    Repeater {
        model: indicator.count

        Rectangle {
            required property int index
            readonly property real nearness: Math.max(0, 1 - Math.abs(indicator.position - index))

            width: indicator.dot + 2 * indicator.dot * nearness
            height: indicator.dot
            radius: height / 2
            color: Theme.mix(Theme.border, indicator.activeColor, nearness)
        }
    }
}
