import QtQuick
import app.core
import app.features.reports

// "/selling-list": the active shop's products ranked by what they sold, the top or the least
// sellers, over a date preset or a custom range of days, in eight orders, searched by name, SKU
// or barcode. One column of cards below 600 wide, two from 600, three from 1024; more load as
// the list scrolls; pulling down reloads.
GridListPage {
    id: page

    property string listType: "top"
    // The list, for the sheets made on their first opening (their own `list` would hide the id).
    readonly property SellingListCubit sellingList: list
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
    namePrefix: "selling"
    gridName: "sellingList"
    standAlone: true
    rows: list.items
    loading: list.loading
    columns: Responsive.isExpanded(page.width) ? 3 : Responsive.isCompactScreen(page.width) ? 1 : 2
    sideMargin: 16
    cellHeight: 94 + 12
    onReloadPulled: list.reload()
    Component.onDestruction: list.close()

    // The header, the list's views and the cards are components the frame makes: Qt 6.4
    // cannot bind them to this file, and they reach the page's objects by id.
    // qmllint disable unqualified
    fixedHeader: Item {
        implicitHeight: sortLine.y + sortLine.height + 4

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
    }
    listViews: ListPage {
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
            width: page.width - 32
            spacing: 12

            Repeater {
                model: 8

                SharedShimmerBox {
                    width: page.cellWidth - 12
                    height: 94
                    radius: 16
                }
            }
        }
    }
    card: SellingListCard {
        width: page.cellWidth - 12
        topList: list.isTopList
    }
    // qmllint enable unqualified

    SellingListCubit {
        id: list

        listType: page.listType
    }
    // The sheets, made on their first opening, reach the page's list by id.
    // qmllint disable unqualified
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
    // qmllint enable unqualified
}
