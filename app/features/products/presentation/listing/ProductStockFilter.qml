import QtQuick
import app.core
import app.features.products

// Four equal segments choosing the stock level: all, in stock, low stock, out of stock.
FilterChipRow {
    id: filter

    required property ProductFiltersCubit filters

    options: [
        {
            "value": "all",
            "key": "all_products"
        },
        {
            "value": "inStock",
            "key": "in_stock"
        },
        {
            "value": "lowStock",
            "key": "low_stock_alert"
        },
        {
            "value": "outOfStock",
            "key": "out_of_stock"
        }
    ]
    current: filter.filters.stockStatus
    optionName: "productStockSegment_"
    onChosen: value => filter.filters.selectStockStatus(value)
}
