pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// The product's details as label and value rows in one card.
ProductDetailCard {
    id: card

    required property ProductDetailsCubit details

    padding: 4
    spacing: 0

    Repeater {
        model: [["sku", card.details.sku], ["category", card.details.categoryName], ["unit", card.details.unit], ["price", qsTr("currency_symbol") + card.details.priceText], ["current_stock", card.details.stockText + " " + card.details.unit], ["low_stock_threshold_label", card.details.thresholdText + " " + card.details.unit]]

        Item {
            id: row

            required property var modelData
            required property int index

            width: card.width - 2 * card.padding
            height: 44

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.5 - 12
                text: I18n.tr(row.modelData[0])
                font: Theme.font(13, 500)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
            Text {
                objectName: "detailValue_" + row.modelData[0]
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.5 - 12
                horizontalAlignment: Text.AlignRight
                text: row.modelData[1]
                font: Theme.font(13, 700)
                color: Theme.textPrimary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                visible: row.index < 5
                color: Theme.divider
            }
        }
    }
}
