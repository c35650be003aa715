import QtQuick
import app.core
import app.features.products

// The stock badge, the product's name, its SKU and its price.
Column {
    id: meta

    required property ProductDetailsCubit details
    readonly property var badge: ({
            "in_stock": [Theme.onSuccessContainer, Theme.successContainer],
            "low_stock_alert": [Theme.onWarningContainer, Theme.warningContainer],
            "out_of_stock": [Theme.onDangerContainer, Theme.dangerContainer]
        })[details.stockLevel]

    spacing: 8

    Rectangle {
        width: badgeText.implicitWidth + 20
        height: 26
        radius: 13
        color: meta.badge[1]

        Text {
            id: badgeText

            objectName: "detailStockBadge"
            anchors.centerIn: parent
            text: meta.details.stockLevel === "out_of_stock" ? qsTr("out_of_stock") : meta.details.stockText + " " + meta.details.unit + " • " + I18n.tr(meta.details.stockLevel)
            font: Theme.font(12, 700)
            color: meta.badge[0]
        }
    }
    Text {
        objectName: "detailProductName"
        width: meta.width
        text: meta.details.name
        font: Theme.font(24, 800)
        color: Theme.textPrimary
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
    Text {
        width: meta.width
        text: qsTr("sku") + ": " + meta.details.sku
        font: Theme.font(13, 500)
        color: Theme.textSecondary
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    Text {
        objectName: "detailPrice"
        text: qsTr("currency_symbol") + meta.details.priceText
        font: Theme.font(28, 800)
        color: Theme.primary
    }
}
