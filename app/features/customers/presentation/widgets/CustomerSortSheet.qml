pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customers

// The customer list's sort orders in a sheet. A choice applies and closes the sheet; "most
// orders", which the service cannot sort by, says so and leaves the order as it is.
BottomSheet {
    id: sheet

    required property CustomerFiltersCubit filters
    readonly property var options: [
        {
            "sort": "name",
            "key": "sort_name_az"
        },
        {
            "sort": "balanceDesc",
            "key": "sort_balance_high_low"
        },
        {
            "sort": "balanceAsc",
            "key": "sort_balance_low_high"
        },
        {
            "sort": "ordersDesc",
            "key": "sort_most_orders"
        },
        {
            "sort": "recentOrder",
            "key": "sort_recent_order"
        }
    ]

    objectName: "customerSortSheet"
    title: qsTr("sort_by")
    iconName: "sort"
    spacing: 0

    Repeater {
        model: sheet.options

        Item {
            id: option

            required property var modelData
            readonly property bool selected: sheet.filters.sortBy === modelData.sort

            objectName: "customerSortOption_" + modelData.sort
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
                    if (option.modelData.sort === "ordersDesc")
                        AppSnackbar.show(qsTr("sort_not_available"), "info");
                    else
                        sheet.filters.selectSortBy(option.modelData.sort);
                    sheet.close();
                }
            }
        }
    }
}
