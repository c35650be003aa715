import QtQuick
import app.core

// The Products tab's search field, with the sort button that opens the sort sheet.
SearchTextField {
    id: bar

    signal sortClicked

    namePrefix: "productSearch"
    hint: I18n.tr("search_hint")
    accent: Theme.brandIndigo

    ProductCardButton {
        objectName: "productSortButton"
        anchors.verticalCenter: parent.verticalCenter
        iconName: "sort"
        color: Theme.brandIndigo
        onClicked: {
            bar.dropFocus();
            bar.sortClicked();
        }
    }
}
