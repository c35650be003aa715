pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.pos

// The catalogue: per category a heading and rows of product tiles (the uncategorized last), or
// the skeleton while the first load runs, the error with Retry, or the empty text. Tab moves
// through the tiles; Space or Enter taps one.
Item {
    id: grid

    readonly property real textScale: TextScaleScope.factor
    required property PosSaleScreen screen
    required property real windowWidth
    required property real windowHeight
    required property bool panelShown
    property real bottomSpace: 24

    readonly property int columns: PosRules.gridColumns(windowWidth, windowHeight, width, screen.catalog.layoutMode, panelShown)
    readonly property real spacing: 9
    readonly property real tileWidth: (width - 32 - (columns - 1) * spacing) / columns
    readonly property real tileHeight: tileWidth / PosRules.tileAspect(windowWidth, windowHeight, screen.catalog.layoutMode)

    // Scrolls the grid to a category's section (none: to the top) without the scroll changing
    // the selected category on its way.
    function scrollToCategory(categoryId: string) {
        const from = list.contentY;
        let to = list.originY;
        if (categoryId !== "") {
            const row = grid.screen.catalog.sectionRow(categoryId);
            if (row < 0)
                return;
            list.positionViewAtIndex(row, ListView.Beginning);
            to = list.contentY;
            list.contentY = from;
        }
        scrollAnimation.stop();
        scrollAnimation.from = from;
        scrollAnimation.to = to;
        scrollAnimation.start();
    }

    onColumnsChanged: grid.screen.catalog.columns = grid.columns
    Component.onCompleted: grid.screen.catalog.columns = grid.columns

    NumberAnimation {
        id: scrollAnimation

        target: list
        property: "contentY"
        duration: 350
        easing.type: Easing.InOutCubic
    }
    // The selected category follows the scrolling: none at the top, else, once the scrolling
    // has rested 120 ms, the category of the section at the grid's top edge.
    Timer {
        id: scrollSync

        interval: 120
        onTriggered: {
            if (!scrollAnimation.running)
                grid.screen.catalog.followGridTop(list.indexAt(16, list.contentY + 15));
        }
    }

    PosTileShades {
        id: tileShades
    }
    ListView {
        id: list

        objectName: "posProductGrid"
        anchors.fill: parent
        visible: grid.screen.catalog.catalogBody === "products"
        model: grid.screen.catalog.gridRows
        // Rows are made a little ahead of the view only: every row made keeps its tiles' items
        // and their drawing, whether shown or not.
        cacheBuffer: 250
        clip: true
        reuseItems: true
        // There is no highlight; following the current row would keep sliding the view's
        // invisible stand-in for one and redraw the window every frame while the rows shift.
        highlightFollowsCurrentItem: false
        bottomMargin: grid.bottomSpace
        onContentYChanged: {
            if (scrollAnimation.running)
                return;
            if (list.contentY - list.originY <= 10) {
                scrollSync.stop();
                if (grid.screen.catalog.selectedCategoryId !== "")
                    grid.screen.catalog.selectCategory("");
            } else {
                scrollSync.restart();
            }
        }

        delegate: Item {
            id: row

            required property bool isHeader
            required property string title
            required property int count
            required property var products

            width: list.width
            height: isHeader ? 44 : grid.tileHeight + grid.spacing

            Item {
                visible: row.isHeader
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16

                Text {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    text: row.title !== "" ? row.title : qsTr("category_uncategorized")
                    color: Theme.textPrimary
                    font: Theme.font(Math.round(16 * grid.textScale), 800)
                }
                Text {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    text: row.count === 1 ? qsTr("pos_one_product") : I18n.trArgs("pos_n_products", {
                        "count": String(row.count)
                    })
                    color: Theme.textSecondary
                    font: Theme.font(Math.round(12 * grid.textScale), 500)
                }
            }
            Row {
                visible: !row.isHeader
                x: 16
                spacing: grid.spacing

                Repeater {
                    model: row.isHeader ? [] : row.products

                    delegate: PosProductCard {
                        id: card

                        required property var modelData

                        width: grid.tileWidth
                        height: grid.tileHeight
                        tile: card.modelData
                        inCart: {
                            grid.screen.cart.lineCount; // read again with every change of the cart
                            return grid.screen.cart.quantityInCart(card.modelData.productId);
                        }
                        stock: {
                            grid.screen.catalog.catalogBody; // read again with every change of the catalogue
                            return grid.screen.catalog.cardStock(card.modelData.productId, card.inCart);
                        }
                        shades: tileShades
                        onClicked: grid.screen.ringUp.tapProduct(card.productId)
                        onRemoveRequested: grid.screen.cart.removeProduct(card.productId)
                    }
                }
            }
        }
    }
    SharedShimmerScope {
        objectName: "posGridSkeleton"
        visible: grid.screen.catalog.catalogBody === "skeleton"
        x: 16
        y: 8

        Grid {
            columns: grid.columns
            spacing: grid.spacing

            Repeater {
                model: 4

                delegate: Rectangle {
                    width: grid.tileWidth
                    height: grid.tileHeight
                    radius: 14
                    color: Theme.card
                    border.width: 1
                    border.color: Theme.border

                    SweepShimmerBlock {
                        id: picture

                        x: 8
                        y: 8
                        width: parent.width - 16
                        height: parent.height * 0.55
                        radius: 10
                    }
                    Column {
                        anchors.top: picture.bottom
                        anchors.topMargin: 10
                        x: 10
                        width: parent.width - 20
                        spacing: 8

                        Repeater {
                            model: [0.85, 0.55, 0.4]

                            delegate: SweepShimmerBlock {
                                required property real modelData

                                width: parent.width * modelData
                                height: 10
                            }
                        }
                    }
                }
            }
        }
    }
    Column {
        objectName: "posGridEmpty"
        visible: grid.screen.catalog.catalogBody === "empty"
        anchors.centerIn: parent
        spacing: 8

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "inventory_2"
            size: 48
            color: Theme.textTertiary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("no_products_found")
            color: Theme.textPrimary
            font: Theme.font(Math.round(16 * grid.textScale), 700)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("pos_try_different_search")
            color: Theme.textSecondary
            font: Theme.font(Math.round(13 * grid.textScale), 500)
        }
    }
    Column {
        objectName: "posGridError"
        visible: grid.screen.catalog.catalogBody === "error"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        spacing: 10

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 48
            color: PosRules.rose
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("error_loading_products")
            color: Theme.textPrimary
            font: Theme.font(Math.round(16 * grid.textScale), 700)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: grid.screen.catalog.catalogErrorMessage
            color: Theme.textSecondary
            font: Theme.font(Math.round(13 * grid.textScale), 500)
        }
        AppButton {
            objectName: "posGridRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("retry")
            onClicked: grid.screen.catalog.reloadCatalog()
        }
    }
}
