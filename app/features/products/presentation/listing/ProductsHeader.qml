import QtQuick
import QtQuick.Controls
import app.core
import app.features.products

// The Products tab's title row: back (standalone only), the title with the product and
// low-stock counts, the categories button and the add button.
Item {
    id: header

    required property ProductsPageModel model
    property bool standAlone: false

    signal backClicked
    signal categoriesClicked
    signal addClicked

    height: 56

    BackButton {
        id: back

        anchors.verticalCenter: parent.verticalCenter
        visible: header.standAlone
        width: header.standAlone ? 40 : 0
        onClicked: header.backClicked()
    }
    Column {
        anchors.left: back.right
        anchors.leftMargin: header.standAlone ? 8 : 0
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter

        Text {
            width: parent.width
            text: I18n.tr("products")
            elide: Text.ElideRight
            font: Theme.font(24, 700)
            color: Theme.textPrimary
        }
        Text {
            objectName: "productsSubtitle"
            width: parent.width
            text: header.model.headerTotal + " " + I18n.tr("items") + " • " + header.model.headerLowStock + " " + I18n.tr("low_stock_alert")
            elide: Text.ElideRight
            font: Theme.font(13)
            color: Theme.textSecondary
        }
    }
    Row {
        id: buttons

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Rectangle {
            objectName: "productsCategoriesButton"
            width: categoryRow.implicitWidth + 24
            height: 44
            radius: 14
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            Row {
                id: categoryRow

                anchors.centerIn: parent
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "category"
                    size: 20
                    color: Theme.brandIndigo
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr("category")
                    font: Theme.font(14, 600)
                    color: Theme.textPrimary
                }
            }
            TapHandler {
                onTapped: header.categoriesClicked()
            }
        }
        Rectangle {
            objectName: "productsAddButton"
            width: 44
            height: 44
            radius: 14
            color: Theme.brandIndigo
            ToolTip.visible: addHover.hovered
            ToolTip.text: I18n.tr("add_product")
            ToolTip.delay: 500

            AppIcon {
                anchors.centerIn: parent
                name: "add"
                size: 24
                color: Theme.onPrimary
            }
            HoverHandler {
                id: addHover

                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                onTapped: header.addClicked()
            }
        }
    }
}
