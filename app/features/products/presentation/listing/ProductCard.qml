import QtQuick
import QtQuick.Controls
import app.core

// One product of the Products tab: thumbnail, name, SKU and category, price, the stock badge
// (a tap opens the stock sheet),
// and the edit and print buttons. While its label prints the print button spins and is
// disabled. Wide windows outline the card in the brand colour under the pointer.
// The card, its thumbnail and its badge are opaque and drawn without edge smoothing, so the
// renderer draws them in its opaque pass: the texts of all cards then batch by style instead of
// a few draw calls per card, which costs memory and frame time on software rendering.
Rectangle {
    id: card

    required property string productId
    required property string name
    required property string sku
    required property string categoryName
    required property string price
    required property string stockLevel // "out", "low", "in"
    required property string stockText
    required property string imageUrl
    property bool printing: false
    property bool hoverFrame: false
    readonly property color brand: Theme.primary

    signal opened
    signal manageStockClicked
    signal editClicked
    signal printClicked

    objectName: "productCard_" + productId
    radius: 16
    antialiasing: false
    color: Theme.card
    border.width: card.hoverFrame && hover.hovered ? 1.5 : 1
    border.color: card.hoverFrame && hover.hovered ? card.brand : Theme.border

    HoverHandler {
        id: hover
    }

    Rectangle {
        id: thumbnail

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 72
        height: 72
        radius: 12
        antialiasing: false
        color: Theme.imagePlaceholder

        Binding {
            target: picture.item
            property: "imageUrl"
            value: card.imageUrl
            when: picture.item !== null
        }
        AppIcon {
            anchors.centerIn: parent
            visible: card.imageUrl === "" || picture.failed
            name: card.imageUrl === "" ? "inventory_2" : "image_not_supported"
            size: 30
            color: Theme.textTertiary
        }
        Loader {
            id: picture

            readonly property bool failed: picture.status === Loader.Ready && (picture.item as AppNetworkImage).failed

            anchors.fill: parent
            active: card.imageUrl !== ""
            sourceComponent: AppNetworkImage {
                id: image

                opacity: image.status === Image.Ready ? 1 : 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: 200
                    }
                }
            }
        }
    }

    Column {
        id: texts

        anchors.left: thumbnail.right
        anchors.leftMargin: 12
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "productCardName"
            width: parent.width
            text: card.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(15, 700)
            color: Theme.textPrimary
            textFormat: Text.PlainText
        }
        Row {
            width: parent.width
            spacing: 4

            Text {
                id: skuText

                width: Math.min(implicitWidth, (parent.width - dot.width - 8) / 2)
                text: card.sku
                elide: Text.ElideRight
                font: Theme.font(12)
                color: Theme.textSecondary
                textFormat: Text.PlainText
            }
            Text {
                id: dot

                text: "•"
                font: Theme.font(12)
                color: Theme.textTertiary
            }
            Text {
                width: parent.width - skuText.width - dot.width - 8
                text: card.categoryName
                elide: Text.ElideRight
                font: Theme.font(12)
                color: Theme.textSecondary
                textFormat: Text.PlainText
            }
        }
        Text {
            objectName: "productCardPrice"
            text: I18n.tr("currency_symbol") + card.price
            font: Theme.font(15, 700)
            color: card.brand
        }
    }

    TapHandler {
        // The thumbnail and texts open the product; the action column has its own buttons.
        onTapped: point => {
            if (point.position.x < actions.x)
                card.opened();
        }
    }

    Column {
        id: actions

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Rectangle {
            id: badge

            readonly property color fill: card.stockLevel === "out" ? Theme.dangerContainer : card.stockLevel === "low" ? Theme.warningContainer : Theme.successContainer
            readonly property color ink: card.stockLevel === "out" ? Theme.onDangerContainer : card.stockLevel === "low" ? Theme.onWarningContainer : Theme.onSuccessContainer

            objectName: "productStockBadge"
            anchors.right: parent.right
            width: badgeRow.implicitWidth + 16
            height: 26
            radius: 13
            antialiasing: false
            color: Qt.tint(Theme.card, badge.fill)

            Row {
                id: badgeRow

                anchors.centerIn: parent
                spacing: 2

                // At most a third of the card, so the name always keeps its room.
                Text {
                    objectName: "productStockBadgeText"
                    width: Math.min(implicitWidth, card.width / 3)
                    elide: Text.ElideRight
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.stockLevel === "out" ? I18n.tr("out_of_stock") : card.stockLevel === "low" ? I18n.tr("low_stock_alert") : card.stockText
                    font: Theme.font(11, 600)
                    color: badge.ink
                    textFormat: Text.PlainText
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    size: 14
                    color: badge.ink
                }
            }
            HoverHandler {
                id: badgeHover

                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                onTapped: card.manageStockClicked()
            }
            Loader {
                active: badgeHover.hovered
                sourceComponent: ToolTip {
                    visible: true
                    delay: 500
                    text: I18n.tr("manage_stock")
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 4

            ProductCardButton {
                objectName: "productEditButton"
                iconName: "edit"
                tip: I18n.tr("edit_product")
                color: card.brand
                onClicked: card.editClicked()
            }
            ProductCardButton {
                objectName: "productPrintButton"
                iconName: "print"
                tip: I18n.tr("print_barcode")
                color: card.brand
                busy: card.printing
                onClicked: card.printClicked()
            }
        }
    }
}
