pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// One product tile: the image under a dark gradient, the cart quantity badge (or the amber dot
// of weighed goods), the unit badge of weighed goods, the name, price and stock line, and the
// remove button while the product is in the cart. Space or Enter taps it.
AbstractButton {
    id: card

    readonly property real textScale: TextScaleScope.factor
    required property var tile
    required property double inCart
    required property var stock
    required property PosTileShades shades

    readonly property string productId: card.tile.productId
    readonly property bool weighed: card.tile.weighed
    readonly property bool tracked: card.tile.tracked

    signal removeRequested

    objectName: "posProductCard_" + productId
    // Tab reaches the tile; a click leaves the keys with the search field.
    focusPolicy: Qt.TabFocus
    Accessible.name: card.tile.name
    scale: down ? 0.97 : 1

    Behavior on scale {
        NumberAnimation {
            duration: 90
        }
    }

    // Opaque and without edge smoothing, the tile is drawn in the opaque pass; only a shown
    // picture, which may be cropped, needs the clip. The tile's own colour carries the shade, so
    // without a picture nothing translucent lies under the texts and the texts of all tiles are
    // drawn together; a picture covers it and gets the translucent shade below instead.
    background: Rectangle {
        radius: 14
        gradient: card.shades.surface
        antialiasing: false
        clip: !image.failed
        border.width: card.inCart > 0 || card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.textPrimary : card.inCart > 0 ? PosRules.accent(Theme.isDark) : card.weighed ? Qt.tint(Theme.background, Theme.withAlpha(PosRules.amber, 0.4)) : Theme.border

        AppIcon {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -20
            name: card.weighed ? "scale" : "image"
            size: 34
            color: Theme.textTertiary
            visible: image.failed
        }
        AppNetworkImage {
            id: image

            anchors.fill: parent
            anchors.margins: 2
            imageUrl: card.tile.imageUrl
            cacheWidth: 400
            cacheHeight: 400
            visible: !failed
        }
        // The shade darkens the lower 65% of a picture; it starts where it is still fully
        // transparent, so no pixel above it is blended for nothing on every frame.
        Rectangle {
            visible: !image.failed
            x: 1
            y: 1 + (parent.height - 2) * 0.35
            width: parent.width - 2
            height: (parent.height - 2) * 0.65
            radius: 13
            gradient: card.shades.overPicture
        }
    }
    contentItem: Item {
        Rectangle {
            objectName: "posCardQuantity_" + card.productId
            visible: card.inCart > 0
            anchors.left: parent.left
            anchors.top: parent.top
            height: 22
            width: Math.max(22, quantityText.implicitWidth + 10)
            radius: 11
            color: PosRules.accent(Theme.isDark)

            Text {
                id: quantityText

                anchors.centerIn: parent
                text: PosRules.quantity(card.inCart)
                color: Theme.onPrimary
                font: Theme.font(Math.round(11 * card.textScale), 800)
            }
        }
        Rectangle {
            visible: card.inCart <= 0 && card.weighed
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 4
            width: 8
            height: 8
            radius: 4
            color: PosRules.amber
        }
        Rectangle {
            visible: card.weighed
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: card.inCart > 0 ? 22 : 0
            height: 18
            width: unitText.implicitWidth + 10
            radius: 6
            color: Theme.withAlpha(Theme.scrim, 0.6)

            Text {
                id: unitText

                anchors.centerIn: parent
                text: card.tile.unitLabel
                color: Theme.onPrimary
                font: Theme.font(Math.round(10 * card.textScale), 700)
            }
        }
        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 2

            Text {
                width: parent.width
                text: card.tile.name
                color: Theme.onPrimary
                font: Theme.font(Math.round(13 * card.textScale), 700)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: card.tile.priceText
                color: card.weighed ? PosRules.amber : PosRules.prices[card.tile.priceColor]
                font: Theme.font(Math.round(13 * card.textScale), 800)
                elide: Text.ElideRight
            }
            Text {
                objectName: "posCardStock_" + card.productId
                width: parent.width
                visible: card.tracked && card.stock.text !== ""
                text: card.stock.text
                color: card.stock.level === "out" ? PosRules.red : card.stock.level === "low" ? PosRules.amber : PosRules.green
                font: Theme.font(Math.round(10 * card.textScale), 600)
                elide: Text.ElideRight
            }
        }
    }
    padding: 8

    // Made only while the product is in the cart: most tiles never need it.
    Repeater {
        model: card.inCart > 0 ? 1 : 0

        delegate: RoundButton {
            objectName: "posCardRemove_" + card.productId
            anchors.right: card.right
            anchors.top: card.top
            anchors.margins: -4
            width: 24
            height: 24
            focusPolicy: Qt.NoFocus
            background: Rectangle {
                radius: 12
                color: Theme.withAlpha(PosRules.rose, 0.85)
            }
            contentItem: AppIcon {
                name: "remove"
                size: 16
                color: Theme.onPrimary
            }
            onClicked: card.removeRequested()
        }
    }
}
