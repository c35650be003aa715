import QtQuick
import QtQuick.Controls
import app.core

// A paged list screen's frame: the cards in a grid of one to three columns by window width,
// under `header` (the screen's header, figures, search, filter chips and its ListPage views,
// scrolling with the cards) and over a footer with the next page's spinner. Pulling the grid
// down sends reloadPulled; a scroll sends scrollStarted (the screen drops the search's focus).
// Stand-alone (its own route, with a back arrow) it paints the background, else the shell's
// shows through. The screen gives `header` and `card` as components, which read the frame's
// `contentWidth`, `cellWidth`, `cellHeight`, `compact` and `columns`; the items are named
// `namePrefix` + "Grid", "LoadingMore" and "RefreshIndicator" for tests.
Item {
    id: page

    required property string namePrefix
    required property var rows
    required property bool loadingMore
    required property bool refreshing
    required property Component header
    required property Component card
    property bool standAlone: false
    property real cellHeight: 120
    property int cacheBuffer: 200
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool expanded: Responsive.isExpanded(windowWidth)
    readonly property int columns: expanded ? 3 : compact ? 1 : 2
    readonly property real contentWidth: grid.innerWidth - 12
    readonly property real cellWidth: grid.cellWidth
    readonly property Item headerItem: grid.headerItem

    signal reloadPulled
    signal scrollStarted

    Rectangle {
        anchors.fill: parent
        color: page.standAlone && !GlassNavScope.isActive ? Theme.background : "transparent"
    }

    GridView {
        id: grid

        readonly property real innerWidth: width - leftMargin - rightMargin

        objectName: page.namePrefix + "Grid"
        anchors.fill: parent
        leftMargin: page.compact ? 16 : 24
        rightMargin: leftMargin - 12
        topMargin: 8
        cellWidth: Math.floor(innerWidth / page.columns)
        cellHeight: page.cellHeight
        cacheBuffer: page.cacheBuffer
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.rows
        onMovementStarted: page.scrollStarted()
        onDragEnded: {
            if (grid.verticalOvershoot < -70)
                page.reloadPulled();
        }
        header: page.header
        delegate: page.card

        // A header and footer of a view cannot be bound components in Qt 6.4: the footer
        // reaches the frame's objects by id.
        // qmllint disable unqualified
        footer: Item {
            width: grid.innerWidth - 12
            height: 48 + GlassNavScope.scrollPadding + 48

            BusyIndicator {
                objectName: page.namePrefix + "LoadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: page.loadingMore
                running: visible
            }
        }
        // qmllint enable unqualified
    }

    BusyIndicator {
        objectName: page.namePrefix + "RefreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: 32
        height: 32
        visible: page.refreshing || grid.verticalOvershoot < -8
        running: visible
    }
}
