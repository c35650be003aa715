import QtQuick
import app.core
import app.features.products

// The stock level in words and as a bar, the manage-stock chip and the last purchase.
ProductDetailCard {
    id: card

    required property ProductDetailsCubit details
    readonly property color statusColor: ({
            "in_stock": Theme.successAdaptive,
            "low_stock_alert": Theme.warning,
            "out_of_stock": Theme.error
        })[details.stockLevel]
    readonly property color accent: Theme.primary

    signal manageStock

    objectName: "stockSummaryCard"

    Item {
        width: parent.width
        height: 28

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "inventory"
                size: 20
                color: card.statusColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("stock_summary")
                font: Theme.font(15, 700)
                color: Theme.textPrimary
            }
        }
        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: levelText.implicitWidth + 16
            height: 24
            radius: 12
            color: Theme.withAlpha(card.statusColor, 0.15)

            Text {
                id: levelText

                objectName: "stockSummaryLevel"
                anchors.centerIn: parent
                text: I18n.tr(card.details.stockLevel)
                font: Theme.font(12, 700)
                color: card.statusColor
            }
        }
    }
    Rectangle {
        objectName: "manageStockChip"
        width: chipRow.implicitWidth + 20
        height: 30
        radius: 15
        color: Theme.withAlpha(card.accent, chipTap.pressed ? 0.18 : 0.08)
        border.width: 1
        border.color: Theme.withAlpha(card.accent, 0.5)

        Row {
            id: chipRow

            anchors.centerIn: parent
            spacing: 4

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "add"
                size: 16
                color: card.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("manage_stock")
                font: Theme.font(12, 700)
                color: card.accent
            }
        }
        TapHandler {
            id: chipTap

            onTapped: card.manageStock()
        }
    }
    Item {
        width: parent.width
        height: currentText.implicitHeight

        Text {
            id: currentText

            objectName: "stockSummaryCurrent"
            width: parent.width * 0.5 - 4
            text: qsTr("current_stock") + ": " + card.details.stockText + " " + card.details.unit
            font: Theme.font(13, 600)
            color: Theme.textPrimary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            anchors.right: parent.right
            width: parent.width * 0.5 - 4
            horizontalAlignment: Text.AlignRight
            text: qsTr("low_stock_threshold_label") + ": " + card.details.thresholdText + " " + card.details.unit
            font: Theme.font(12)
            color: Theme.textTertiary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
    Rectangle {
        width: parent.width
        height: 8
        radius: 4
        color: Theme.imagePlaceholder

        Rectangle {
            objectName: "stockFillBar"
            width: parent.width * card.details.stockFill
            height: parent.height
            radius: 4
            color: card.statusColor
        }
    }
    Rectangle {
        visible: card.details.hasLastPurchase
        width: parent.width
        height: 1
        color: Theme.divider
    }
    Item {
        visible: card.details.hasLastPurchase
        width: parent.width
        height: 22

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "history"
                size: 18
                color: Theme.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("last_purchased")
                font: Theme.font(13, 500)
                color: Theme.textSecondary
            }
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: card.details.lastPurchasedQuantity + " " + card.details.unit + " " + qsTr("on") + " " + card.details.lastPurchasedDate
            font: Theme.font(13, 600)
            color: Theme.textPrimary
        }
    }
}
