import QtQuick
import app.core
import app.features.purchases

// The order list's status chips: all, ordered, partial, received, cancelled, in equal segments;
// the chosen one is raised. A chip tap reloads the list with that status.
FilterChipRow {
    id: filter

    required property PurchaseOrdersListingCubit listing

    // PurchaseOrderStatus numbers: all 0, received 1, ordered 2, partial 3, cancelled 4.
    options: [
        {
            "value": 0,
            "key": "filter_all"
        },
        {
            "value": 2,
            "key": "po_status_ordered"
        },
        {
            "value": 3,
            "key": "po_status_partial"
        },
        {
            "value": 1,
            "key": "po_status_received"
        },
        {
            "value": 4,
            "key": "po_status_cancelled"
        }
    ]
    current: filter.listing.statusFilter
    optionName: "purchaseStatusChip_"
    bordered: true
    selectedTextColor: Theme.isDark ? Theme.textPrimary : Theme.primary
    onChosen: value => filter.listing.setStatusFilter(value)
}
