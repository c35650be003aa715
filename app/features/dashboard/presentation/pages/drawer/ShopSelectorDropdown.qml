pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.shops

// The active shop and a menu of the owner's shops to switch to. `pillStyle`: a translucent white
// pill for the drawer's coloured header; else a full-width box for the sidebar.
ShopSelector {
    id: dropdown

    property string initialShopName
    property bool pillStyle: false
    property color accent: Theme.primary

    namePrefix: "shop"
    count: cubit.shops.count
    currentName: cubit.currentShopName
    model: cubit.shops
    hidesWithoutShops: false
    placeholder: cubit.placeholderText
    busy: cubit.status === ActionStatus.Loading
    fillsWidth: true
    chipHeight: pillStyle ? 38 : 46
    chipRadius: pillStyle ? chipHeight / 2 : 12
    contentSpacing: 8
    endPadding: 10
    menuWidth: pillStyle ? 200 : 260
    menuMaxHeight: 480
    menuShadow: true
    chipColor: pillStyle ? Theme.withAlpha(Theme.onPrimary, hovered ? 0.26 : 0.18) : (hovered ? Theme.withAlpha(accent, 0.08) : Theme.surfaceMuted)
    chipBorderColor: pillStyle ? Theme.withAlpha(Theme.onPrimary, 0.30) : Theme.border
    iconColor: pillStyle ? Theme.onPrimary : accent
    nameColor: pillStyle ? Theme.onPrimary : Theme.textPrimary
    arrowColor: pillStyle ? Theme.onPrimary : Theme.textSecondary
    entry: Rectangle {
        id: row

        required property var model

        objectName: "shopSelectorEntry_" + model.id
        width: parent ? parent.width : 0
        height: Math.max(44, rowContent.implicitHeight + 14)
        radius: 8
        color: rowHover.hovered ? Theme.withAlpha(dropdown.accent, 0.08) : "transparent"

        Row {
            id: rowContent

            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 10

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "store"
                size: 18
                color: row.model.isCurrent ? dropdown.accent : Theme.textSecondary
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 18 - (check.visible ? check.width + parent.spacing : 0) - parent.spacing

                Text {
                    width: parent.width
                    text: row.model.name
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(14, row.model.isCurrent ? 700 : 500)
                    color: row.model.isCurrent ? dropdown.accent : Theme.textPrimary
                }
                Text {
                    objectName: "shopSelectorActiveCaption"
                    visible: row.model.isCurrent
                    text: "Active Shop"
                    font: Theme.font(11, 500)
                    color: Theme.textTertiary
                }
            }
            AppIcon {
                id: check

                anchors.verticalCenter: parent.verticalCenter
                visible: row.model.isCurrent
                name: "check_circle"
                size: 18
                color: dropdown.accent
            }
        }
        HoverHandler {
            id: rowHover
        }
        TapHandler {
            onTapped: dropdown.choose(row.model.id)
        }
    }
    onChosen: shopId => cubit.chooseShop(shopId)
    onMenuOpening: cubit.menuOpened()

    ShopSelectorCubit {
        id: cubit

        initialShopName: dropdown.initialShopName
    }
}
