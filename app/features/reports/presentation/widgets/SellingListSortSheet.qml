pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.reports

// The selling list's eight orders in a sheet; a choice applies and closes it.
BottomSheet {
    id: sheet

    required property SellingListCubit list
    readonly property var options: [
        {
            "sort": "qtyDesc",
            "key": "selling_sort_qty_high"
        },
        {
            "sort": "qtyAsc",
            "key": "selling_sort_qty_low"
        },
        {
            "sort": "revenueDesc",
            "key": "selling_sort_revenue_high"
        },
        {
            "sort": "revenueAsc",
            "key": "selling_sort_revenue_low"
        },
        {
            "sort": "ordersDesc",
            "key": "selling_sort_orders_high"
        },
        {
            "sort": "ordersAsc",
            "key": "selling_sort_orders_low"
        },
        {
            "sort": "nameAsc",
            "key": "selling_sort_name_az"
        },
        {
            "sort": "nameDesc",
            "key": "selling_sort_name_za"
        }
    ]

    objectName: "sellingSortSheet"
    title: qsTr("sort_by")
    iconName: "sort"
    spacing: 0

    Repeater {
        model: sheet.options

        Item {
            id: option

            required property var modelData
            readonly property bool selected: sheet.list.sortBy === modelData.sort

            objectName: "sellingSortOption_" + modelData.sort
            width: sheet.availableWidth
            height: 48

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.tr(option.modelData.key)
                font: Theme.font(15, option.selected ? 700 : 400)
                color: option.selected ? Theme.primary : Theme.textPrimary
            }
            AppIcon {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: option.selected
                name: "check"
                size: 20
                color: Theme.primary
            }
            TapHandler {
                onTapped: {
                    sheet.list.chooseSort(option.modelData.sort);
                    sheet.close();
                }
            }
        }
    }
}
