import QtQuick
import app.core

// The scrolling frame of a help page: the collapsing header pinned at the top and the page's
// content (its default children) in a column with side margins by the width class.
Item {
    id: frame

    property alias header: header
    property alias flickable: scroll
    default property alias content: column.data
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: Responsive.responsiveValue(windowWidth, 16, 32, 24)
    readonly property real expandedHeight: 120 * Responsive.scale(windowWidth)

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: scroll

        anchors.fill: parent
        contentWidth: width
        // Under the dashboard's glass bottom bar the end of the page scrolls clear of the bar.
        contentHeight: Math.max(height + 1, column.y + column.height + 24 + GlassNavScope.scrollPadding)
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: column

            x: frame.sideMargin
            y: frame.expandedHeight + 16
            width: scroll.width - 2 * frame.sideMargin
            spacing: 12
        }

        HelpPageHeader {
            id: header

            y: scroll.contentY
            z: 1
            width: scroll.width
            height: Math.max(56, Math.min(frame.expandedHeight, frame.expandedHeight - scroll.contentY))
        }
    }
}
