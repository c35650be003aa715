pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// Four equal segments choosing the stock level: all, in stock, low stock, out of stock.
Rectangle {
    id: filter

    required property ProductFiltersCubit filters
    readonly property var segments: [
        {
            "status": "all",
            "key": "all_products"
        },
        {
            "status": "inStock",
            "key": "in_stock"
        },
        {
            "status": "lowStock",
            "key": "low_stock_alert"
        },
        {
            "status": "outOfStock",
            "key": "out_of_stock"
        }
    ]

    height: 44
    radius: 12
    color: Theme.surfaceMuted

    Row {
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: filter.segments

            Rectangle {
                id: segment

                required property var modelData
                readonly property bool selected: filter.filters.stockStatus === modelData.status

                objectName: "productStockSegment_" + modelData.status
                width: parent.width / 4
                height: parent.height
                radius: 9
                color: segment.selected ? Theme.card : "transparent"

                Behavior on color {
                    ColorAnimation {
                        duration: 180
                    }
                }

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    text: I18n.tr(segment.modelData.key)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font: Theme.font(13, segment.selected ? 700 : 500)
                    color: segment.selected ? Theme.primary : Theme.textSecondary
                }
                TapHandler {
                    onTapped: filter.filters.selectStockStatus(segment.modelData.status)
                }
            }
        }
    }
}
