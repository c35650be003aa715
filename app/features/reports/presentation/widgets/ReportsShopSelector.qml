pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The report's shop: a chip with the current shop's name that opens a menu of the shops
// (current one checked, each with its location when known). Hidden without shops.
ShopSelector {
    id: selector

    required property KeyedListModel options // ReportsShopRow
    required property int currentIndex
    required property string currentShopName

    namePrefix: "reportsShop"
    count: options.count
    currentName: currentShopName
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
        required property string shopId
        required property string name
        required property string shopLocation
        required property int index

        objectName: "reportsShopEntry_" + shopId
        shopName: name
        location: shopLocation
        current: index === selector.currentIndex
        currentIconName: "check_circle"
        markCurrentName: false
        iconSize: 20
        rowHeight: 42
        onPicked: selector.choose(shopId)
    }
}
