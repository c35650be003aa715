import QtQuick
import QtQuick.Controls
import app.core
import app.features.products

// The Products tab's title row: back (standalone only), the title with the product and
// low-stock counts, the categories button and the add button.
PageHeader {
    id: header

    required property ProductsPageModel model
    property bool standAlone: false

    signal categoriesClicked
    signal addClicked

    objectName: "productsHeader"
    height: 56
    title: I18n.tr("products")
    subtitle: header.model.headerTotal + " " + I18n.tr("items") + " • " + header.model.headerLowStock + " " + I18n.tr("low_stock_alert")
    titleSize: 24
    showBack: header.standAlone
    backName: "productsBack"
    subtitleName: "productsSubtitle"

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
