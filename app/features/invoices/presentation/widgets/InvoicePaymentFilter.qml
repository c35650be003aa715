import QtQuick
import app.core
import app.features.invoices

// Three equal segments choosing which invoices the list shows: all, paid and unpaid.
FilterChipRow {
    id: filter

    required property InvoiceFiltersCubit filters

    options: [
        {
            "value": "all",
            "key": "filter_all"
        },
        {
            "value": "paid",
            "key": "filter_paid"
        },
        {
            "value": "unpaid",
            "key": "filter_unpaid"
        }
    ]
    current: filter.filters.paymentFilter
    optionName: "invoiceFilter_"
    onChosen: value => filter.filters.selectPaymentFilter(value)
}
