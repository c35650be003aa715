pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import app.core
import app.features.products

// The sort choices in a sheet rising from the bottom. A choice applies and closes the sheet;
// dismissing it changes nothing. The labels are fixed English. Under a stock filter a note says
// that the filter lists in its own order and the sort applies to all products.
Popup {
    id: sheet

    required property ProductFiltersCubit filters
    readonly property color brand: Theme.primary
    readonly property var options: [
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

    objectName: "productSortSheet"
    parent: T.Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    width: parent ? Math.min(parent.width, 560) : 400
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        color: Theme.surface
        radius: 20

        // Square lower corners: only the top is rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            color: Theme.surface
        }
    }

    contentItem: Column {
        topPadding: 20
        bottomPadding: 20

        Text {
            x: 20
            text: I18n.tr("sorting")
            font: Theme.font(18, 700)
            color: Theme.textPrimary
            bottomPadding: 8
        }
        Text {
            objectName: "productSortStockFilterNote"
            x: 20
            width: sheet.width - 40
            visible: !sheet.filters.sortApplies
            text: qsTr("products_sort_stock_filter_note")
            font: Theme.font(13)
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            bottomPadding: 8
        }
        Repeater {
            model: sheet.options

            Item {
                id: option

                required property var modelData
                readonly property bool selected: sheet.filters.sortBy === modelData.sort

                objectName: "productSortOption_" + modelData.sort
                width: sheet.width
                height: 48

                Text {
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: option.modelData.label
                    font: Theme.font(15, option.selected ? 700 : 400)
                    color: option.selected ? sheet.brand : Theme.textPrimary
                }
                AppIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    visible: option.selected
                    name: "check"
                    size: 20
                    color: sheet.brand
                }
                TapHandler {
                    onTapped: {
                        sheet.filters.selectSortBy(option.modelData.sort);
                        sheet.close();
                    }
                }
            }
        }
    }
}
