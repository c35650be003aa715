pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// The home tab's compact shop switch: the selected shop's name and a menu (at most 200 high)
// of the shops to choose from. Not shown without shops.
ShopSelector {
    id: selector

    required property DashboardHomeModel home

    namePrefix: "homeShop"
    count: home.shops.count
    currentName: home.selectedShopName
    model: home.shops
    entry: ShopSelectorEntry {
        required property string shopId
        required property string name
        required property bool isSelected

        objectName: "homeShopEntry_" + shopId
        shopName: name
        current: isSelected
        onPicked: selector.choose(shopId)
    }
    onChosen: shopId => selector.home.chooseShop(shopId)
}
