import QtQuick
import app.core
import app.features.reports

// The selling list's eight orders in a sheet; a choice applies and closes it.
SortSheet {
    id: sheet

    required property SellingListCubit list

    objectName: "sellingSortSheet"
    options: [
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
    current: sheet.list.sortBy
    optionName: "sellingSortOption_"
    onChosen: sort => sheet.list.chooseSort(sort)
}
