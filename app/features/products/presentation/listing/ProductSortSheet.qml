import QtQuick
import app.core
import app.features.products

// The sort choices of the products list. A choice applies and closes the sheet; dismissing it
// changes nothing. The labels are fixed English. Under a stock filter a note says that the
// filter lists in its own order and the sort applies to all products.
SortSheet {
    id: sheet

    required property ProductFiltersCubit filters

    objectName: "productSortSheet"
    title: I18n.tr("sorting")
    options: [
        {
            "sort": "name",
            "label": "Name"
        },
        {
            "sort": "priceAsc",
            "label": "Price: Low to High"
        },
        {
            "sort": "priceDesc",
            "label": "Price: High to Low"
        },
        {
            "sort": "stockAsc",
            "label": "Stock: Low to High"
        },
        {
            "sort": "stockDesc",
            "label": "Stock: High to Low"
        }
    ]
    current: sheet.filters.sortBy
    optionName: "productSortOption_"
    note: sheet.filters.sortApplies ? "" : qsTr("products_sort_stock_filter_note")
    noteName: "productSortStockFilterNote"
    onChosen: sort => sheet.filters.selectSortBy(sort)
}
