pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The report's shop: a chip with the current shop's name that opens a menu of the shops
// (current one checked, each with its location when known). Hidden without shops.
ShopSelector {
    id: selector

    required property var options // [{id, name, location}]
    required property int currentIndex

    namePrefix: "reportsShop"
    count: options.length
    currentName: currentIndex >= 0 && currentIndex < options.length ? options[currentIndex].name : ""
    model: options
    caption: qsTr("reports_shop_caption")
    iconName: "storefront"
    iconSize: 22
    chipHeight: 52
    chipRadius: 14
    contentSpacing: 10
    endPadding: 12
    nameMaxWidth: 240
    menuMinWidth: 260
    menuMaxHeight: 320
    entry: ShopSelectorEntry {
        required property var modelData
        required property int index

        objectName: "reportsShopEntry_" + modelData.id
        shopName: modelData.name
        location: modelData.location
        current: index === selector.currentIndex
        currentIconName: "check_circle"
        markCurrentName: false
        iconSize: 20
        rowHeight: 42
        onPicked: selector.choose(modelData.id)
    }
}
