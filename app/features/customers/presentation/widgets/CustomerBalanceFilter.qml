import QtQuick
import app.core
import app.features.customers

// Four equal segments choosing which customers the list shows by balance: all, with a
// balance, owing (due) and cleared.
FilterChipRow {
    id: filter

    required property CustomerFiltersCubit filters

    options: [
        {
            "value": "all",
            "key": "filter_all"
        },
        {
            "value": "withBalance",
            "key": "filter_with_balance"
        },
        {
            "value": "withDue",
            "key": "filter_with_due"
        },
        {
            "value": "cleared",
            "key": "cleared"
        }
    ]
    current: filter.filters.balanceFilter
    optionName: "customerFilter_"
    onChosen: value => filter.filters.selectBalanceFilter(value)
}
