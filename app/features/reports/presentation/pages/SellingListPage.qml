pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.reports

// "/selling-list": the active shop's products ranked by what they sold, the top or the least
// sellers, over a date preset or a custom range of days, in eight orders, searched by name, SKU
// or barcode. One column of cards below 600 wide, two from 600, three from 1024; more load as
// the list scrolls; pulling down reloads.
Rectangle {
    id: page

    property string listType: "top"
    // The list, for the sheets made on their first opening (their own `list` would hide the id).
    readonly property SellingListCubit sellingList: list
    readonly property int columns: width >= 1024 ? 3 : width >= 600 ? 2 : 1
    readonly property real cellWidth: (width - 32 - (columns - 1) * 12) / columns
    readonly property var sortKeys: ({
            "qtyDesc": "selling_sort_qty_high",
            "qtyAsc": "selling_sort_qty_low",
            "revenueDesc": "selling_sort_revenue_high",
            "revenueAsc": "selling_sort_revenue_low",
            "ordersDesc": "selling_sort_orders_high",
            "ordersAsc": "selling_sort_orders_low",
            "nameAsc": "selling_sort_name_az",
            "nameDesc": "selling_sort_name_za"
        })

    objectName: "sellingListPage"
    color: Theme.background
    Component.onDestruction: list.close()

    SellingListCubit {
        id: list

        listType: page.listType
    }
    SheetOnDemand {
        id: sortSheet

        SellingListSortSheet {
            list: page.sellingList
        }
    }
    SheetOnDemand {
        id: rangeSheet

        SellingListDateRangeSheet {
            id: range

            onApplied: page.sellingList.chooseRange(range.selection)
        }
    }

    PageHeader {
        id: header

        objectName: "sellingHeader"
        x: 16
        y: 8
        width: parent.width - 32
        title: list.isTopList ? qsTr("selling_top_title") : qsTr("selling_least_title")
        subtitle: list.totalCount < 1 ? qsTr("selling_all_products") : I18n.countText(list.totalCount, "selling_one_product", "selling_n_products")
        backName: "sellingBackButton"
        onBackClicked: Router.pop()

        IconButton {
            objectName: "sellingSortButton"
            iconName: "sort"
            iconColor: Theme.textPrimary
            tip: qsTr("sort_by")
            onClicked: sortSheet.open()
        }
    }

    SearchTextField {
        id: search

        anchors.top: header.bottom
        anchors.topMargin: 8
        x: 16
        width: parent.width - 32
        search: list.search
        namePrefix: "sellingSearch"
        hint: qsTr("search_hint")
    }

    SellingListDateFilter {
        id: presets

        anchors.top: search.bottom
        anchors.topMargin: 12
        x: 16
        width: parent.width - 32
        selected: list.datePreset
        onPresetChosen: preset => list.choosePreset(preset)
        onCustomRequested: (rangeSheet.sheet() as SellingListDateRangeSheet).openFresh()
    }

    Item {
        id: sortLine

        anchors.top: presets.bottom
        anchors.topMargin: 12
        x: 16
        width: parent.width - 32
        height: 20

        Text {
            objectName: "sellingSortedBy"
            width: parent.width - count.width - 8
            text: I18n.trArgs("selling_sorted_by", {
                "label": I18n.tr(page.sortKeys[list.sortBy] ?? "selling_sort_qty_high")
            })
            elide: Text.ElideRight
            font: Theme.font(12, 600)
            color: Theme.textSecondary
        }
        Text {
            id: count

            objectName: "sellingResultCount"
            anchors.right: parent.right
            visible: list.totalCount > 0
            text: I18n.trArgs("selling_n_results", {
                "count": list.loadedCount
            })
            font: Theme.font(12, 600)
            color: Theme.textSecondary
        }
    }

    BusySpinner {
        objectName: "sellingPullRefreshing"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: sortLine.bottom
        anchors.topMargin: 8
        z: 1
        width: 26
        height: 26
        color: Theme.primary
        visible: list.isRefreshing
    }

    ListPage {
        anchors.top: sortLine.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        centred: true
        body: list.body
        namePrefix: "selling"
        errorText: qsTr("selling_error_title")
        emptyIcon: list.isTopList ? "stars" : "trending_down"
        emptyTitle: qsTr("selling_empty_title")
        emptySubtitle: qsTr("selling_empty_subtitle")
        onRetry: list.reload()

        skeleton: Flow {
            x: 16
            width: parent.width - 32
            spacing: 12

            Repeater {
                model: 8

                SharedShimmerBox {
                    width: page.cellWidth
                    height: 94
                    radius: 16
                }
            }
        }

        GridView {
            id: grid

            objectName: "sellingList"
            x: 16
            // Each cell carries the 12 gap after it, the last one's included.
            width: parent.width - 32 + 12
            height: parent.height
            bottomMargin: 48
            clip: true
            cellWidth: page.cellWidth + 12
            cellHeight: 94 + 12
            boundsBehavior: Flickable.DragOverBounds
            model: list.items
            delegate: SellingListCard {
                width: page.cellWidth
                topList: list.isTopList
            }
            onDragEnded: {
                if (contentY < -70)
                    list.reload();
            }
        }
    }

    BusySpinner {
        objectName: "sellingLoadingMore"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        visible: list.isLoadingMore
        color: Theme.primary
    }
}
