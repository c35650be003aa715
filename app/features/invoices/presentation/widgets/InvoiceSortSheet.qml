pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.invoices

// The invoice list's sort orders in a sheet; a choice applies and closes the sheet.
BottomSheet {
    id: sheet

    required property InvoiceFiltersCubit filters
    readonly property var options: [
        {
            "sort": "none",
            "key": "invoice_sort_default"
        },
        {
            "sort": "dateDesc",
            "key": "invoice_sort_date_desc"
        },
        {
            "sort": "dateAsc",
            "key": "invoice_sort_date_asc"
        },
        {
            "sort": "amountDesc",
            "key": "invoice_sort_amount_desc"
        },
        {
            "sort": "amountAsc",
            "key": "invoice_sort_amount_asc"
        },
        {
            "sort": "customerNameAsc",
            "key": "invoice_sort_name_asc"
        },
        {
            "sort": "customerNameDesc",
            "key": "invoice_sort_name_desc"
        }
    ]

    objectName: "invoiceSortSheet"
    title: qsTr("sort_by")
    iconName: "sort"
    spacing: 0

    Repeater {
        model: sheet.options

        Item {
            id: option

            required property var modelData
            readonly property bool selected: sheet.filters.sortBy === modelData.sort

            objectName: "invoiceSortOption_" + modelData.sort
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
                    sheet.filters.selectSortBy(option.modelData.sort);
                    sheet.close();
                }
            }
        }
    }
}
