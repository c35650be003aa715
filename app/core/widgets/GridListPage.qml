import QtQuick
import QtQuick.Controls
import app.core

// A paged list screen's frame: the cards in a grid of one to three columns by window width (or,
// with `cardHeights`, in one column, each card as tall as it draws itself),
// under `header` (the screen's header, figures, search, filter chips and its ListPage views,
// scrolling with the cards) and over a footer with the next page's spinner. Pulling the grid
// down sends reloadPulled; a scroll sends scrollStarted (the screen drops the search's focus).
// A screen whose header stays while the cards scroll gives it as `fixedHeader` instead, and its
// ListPage views as `listViews`, laid over the grid's place so their messages sit in its middle.
// Stand-alone (its own route, with a back arrow) it paints the background, else the shell's
// shows through. The screen gives `header` and `card` as components, which read the frame's
// `contentWidth`, `cellWidth`, `cellHeight`, `compact` and `columns`; the items are named
// `namePrefix` + "Grid" (or `gridName`), "LoadingMore" and "RefreshIndicator" for tests.
Item {
    id: page

    required property string namePrefix
    required property var rows
    required property int loading // the holder's ListLoad.Value
    // What the frame shows of it; a screen that hides one of them sets it.
    property bool loadingMore: loading === ListLoad.NextPage
    property bool refreshing: loading === ListLoad.Refresh
    required property Component card
    property Component header
    property Component fixedHeader
    property Component listViews
    property string gridName: namePrefix + "Grid"
    property bool standAlone: false
    property bool pullToReload: true
    // A header that grows while the list shows its top (its rows arrived, a line appeared)
    // is kept whole in view instead of sliding up under the grid's top edge.
    property bool keepsHeaderInView: false
    property real cellHeight: 120
    property int cacheBuffer: 200
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool expanded: Responsive.isExpanded(windowWidth)
    // One column of cards as tall as each draws itself (cards that grow with their content),
    // instead of a grid of `cellHeight` cells.
    property bool cardHeights: false
    property int columns: cardHeights || compact ? 1 : expanded ? 3 : 2
    // The space left of the cards and right of the last column (its cards carry a 12 gap).
    property real sideMargin: compact ? 16 : 24
    readonly property real contentWidth: view.innerWidth - 12
    readonly property real cellWidth: Math.floor(view.innerWidth / columns)
    readonly property Item headerItem: view.cards ? view.cards.headerItem : null

    signal reloadPulled
    signal scrollStarted

    Rectangle {
        anchors.fill: parent
        color: page.standAlone && !GlassNavScope.isActive ? Theme.background : "transparent"
    }

    Loader {
        id: fixedTop

        width: page.width
        active: page.fixedHeader !== null
        sourceComponent: page.fixedHeader
    }

    // The cards' view, a grid or with `cardHeights` a list; the frame reaches it as `cards`.
    Loader {
        id: view

        readonly property var cards: item
        readonly property real innerWidth: width - page.sideMargin - (page.sideMargin - 12)

        anchors.top: fixedTop.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: page.cardHeights ? cardColumn : cardGrid
    }

    Connections {
        target: view.cards

        function onMovementStarted() {
            page.scrollStarted();
        }
        function onDragEnded() {
            if (page.pullToReload && view.cards.verticalOvershoot < -70)
                page.reloadPulled();
        }
    }

    // The views are made by the Loader and reach the frame's objects by id; a header and
    // footer of a view cannot be bound components in Qt 6.4.
    // qmllint disable unqualified
    Component {
        id: cardGrid

        GridView {
            objectName: page.gridName
            clip: page.fixedHeader !== null
            leftMargin: page.sideMargin
            rightMargin: leftMargin - 12
            topMargin: 8
            cellWidth: page.cellWidth
            cellHeight: page.cellHeight
            cacheBuffer: page.cacheBuffer
            reuseItems: true
            boundsBehavior: Flickable.DragOverBounds
            model: page.rows
            header: page.header
            delegate: page.card
            footer: nextPage
        }
    }
    Component {
        id: cardColumn

        ListView {
            objectName: page.gridName
            clip: page.fixedHeader !== null
            leftMargin: page.sideMargin
            rightMargin: leftMargin - 12
            topMargin: 8
            spacing: 12
            cacheBuffer: page.cacheBuffer
            reuseItems: true
            boundsBehavior: Flickable.DragOverBounds
            model: page.rows
            header: page.header
            delegate: page.card
            footer: nextPage
        }
    }
    Component {
        id: nextPage

        Item {
            width: view.innerWidth - 12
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
    }
    // qmllint enable unqualified

    Connections {
        target: page.keepsHeaderInView ? page.headerItem : null

        function onHeightChanged() {
            const cards = view.cards;
            if (cards.moving || cards.contentY - cards.originY >= 160)
                return;
            // The view lays itself out anew there; its start is above the top margin.
            cards.positionViewAtBeginning();
            cards.contentY = cards.originY - cards.topMargin;
        }
    }

    Loader {
        anchors.fill: view
        active: page.listViews !== null
        sourceComponent: page.listViews
    }

    BusyIndicator {
        objectName: page.namePrefix + "RefreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: view.y + 12
        width: 32
        height: 32
        visible: page.refreshing || (page.pullToReload && view.cards !== null && view.cards.verticalOvershoot < -8)
        running: visible
    }
}
