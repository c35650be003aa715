import QtQuick
import app.core
import app.features.customers

// The customer list's sort orders in a sheet. A choice applies and closes the sheet; "most
// orders", which the service cannot sort by, says so and leaves the order as it is.
SortSheet {
    id: sheet

    required property CustomerFiltersCubit filters

    objectName: "customerSortSheet"
    options: [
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
    current: sheet.filters.sortBy
    optionName: "customerSortOption_"
    onChosen: sort => {
        if (sort === "ordersDesc")
            unsortable.notice(qsTr("sort_not_available"));
        else
            sheet.filters.selectSortBy(sort);
    }

    ActionToasts {
        id: unsortable

        status: ActionStatus.Failure
        failureType: "info"
    }
}
