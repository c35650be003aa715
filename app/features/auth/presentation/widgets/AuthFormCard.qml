import QtQuick
import app.core

// The card that holds a form beside the brand panel: the palette's card colour, raised in the
// light theme and flat in the dark theme, more inner space on expanded windows.
Item {
    id: card

    readonly property real inset: Responsive.isExpanded(Window.width) ? 36 : 28
    default property alias content: body.data

    implicitWidth: body.implicitWidth + 2 * inset
    implicitHeight: body.childrenRect.height + 2 * inset

    SoftShadow {
        anchors.fill: parent
        radius: 28
        blur: 28
        offsetY: 10
        opacity: Theme.isDark ? 0 : 1

        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 28
        color: Theme.card
        border.width: Theme.isDark ? 1 : 0
        border.color: Theme.borderSubtle

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
    }

    Item {
        id: body

        x: card.inset
        y: card.inset
        width: card.width - 2 * card.inset
    }
}
