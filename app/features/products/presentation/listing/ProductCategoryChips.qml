pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// The category chips: all categories first, then the listing's categories in their order.
ListView {
    id: chips

    required property ProductFiltersCubit filters
    required property KeyedListModel categories
    readonly property color brand: Theme.primary

    height: 38
    orientation: ListView.Horizontal
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: chips.categories

    delegate: ProductCategoryChip {
        required property string categoryId
        required property string name

        objectName: "productCategoryChip_" + (categoryId === "" ? "all" : categoryId)
        label: categoryId === "" ? I18n.tr("all_products") : name
        selected: chips.filters.categoryId === categoryId
        brand: chips.brand
        onClicked: chips.filters.selectCategory(categoryId)
    }
}
