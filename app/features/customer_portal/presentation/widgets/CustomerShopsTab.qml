pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customer_portal

// The shops tab: a search over the loaded shops, the All / Nearby / Purchased chips (a chip
// loads its shops again, also when it is the chosen one) and the shop cards.
Item {
    id: tab

    required property CustomerShopsCubit shops
    property real sideMargin: 16
    readonly property color accent: Theme.primary

    signal shopClicked(string shopId)

    objectName: "portalShopsTab"

    Column {
        id: top

        x: tab.sideMargin
        width: tab.width - 2 * tab.sideMargin
        topPadding: 8
        bottomPadding: 12
        spacing: 12

        PosOrderSearchBar {
            objectName: "portalShopsSearch"
            width: parent.width
            hint: qsTr("portal_search_shops")
            onChanged: text => tab.shops.setSearchQuery(text)
        }
        Row {
            spacing: 8

            Repeater {
                model: ["portal_filter_all", "portal_filter_nearby", "portal_filter_purchased"]

                Rectangle {
                    id: chip

                    required property string modelData
                    required property int index
                    readonly property bool selected: tab.shops.filter === index

                    objectName: "portalShopFilter_" + index
                    width: chipRow.implicitWidth + 24
                    height: 34
                    radius: 17
                    color: selected ? Theme.withAlpha(tab.accent, 0.15) : Theme.card
                    border.width: 1
                    border.color: selected ? Theme.withAlpha(tab.accent, 0.4) : Theme.border

                    Row {
                        id: chipRow

                        anchors.centerIn: parent
                        spacing: 4

                        AppIcon {
                            visible: chip.selected
                            anchors.verticalCenter: parent.verticalCenter
                            name: "check"
                            size: 16
                            color: tab.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: I18n.tr(chip.modelData)
                            font: Theme.font(13, chip.selected ? 700 : 500)
                            color: chip.selected ? tab.accent : Theme.textSecondary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: tab.shops.loadShops(chip.index)
                    }
                }
            }
        }
        ListPage {
            width: parent.width
            visible: tab.shops.body !== ListBody.Rows
            body: tab.shops.body
            namePrefix: "portalShops"
            errorText: tab.shops.errorMessage
            emptyIcon: "storefront"
            emptyTitle: qsTr("portal_no_shops")
            noMatchTitle: qsTr("portal_no_shops")
            onRetry: tab.shops.loadShops()

            skeleton: CustomerListSkeleton {
                width: top.width
                blockHeight: 88
            }
        }
    }
    ListView {
        id: list

        objectName: "portalShopsList"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        spacing: 12
        leftMargin: tab.sideMargin
        rightMargin: tab.sideMargin
        bottomMargin: GlassNavScope.scrollPadding + 16
        boundsBehavior: Flickable.DragOverBounds
        model: tab.shops.shops
        onDragEnded: {
            if (list.verticalOvershoot < -70)
                tab.shops.loadShops();
        }

        delegate: CustomerShopCard {
            width: list.width - 2 * tab.sideMargin
            onClicked: id => tab.shopClicked(id)
        }
    }
}
