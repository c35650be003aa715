import QtQuick
import app.core
import app.features.invoices

// The invoice list's sort orders in a sheet; a choice applies and closes the sheet.
SortSheet {
    id: sheet

    required property InvoiceFiltersCubit filters

    objectName: "invoiceSortSheet"
    options: [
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
    current: sheet.filters.sortBy
    optionName: "invoiceSortOption_"
    onChosen: sort => sheet.filters.selectSortBy(sort)
}
