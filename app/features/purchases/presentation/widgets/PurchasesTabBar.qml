pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.purchases

// The purchases screen's two tabs, Orders and Suppliers; the chosen one is filled.
Rectangle {
    id: bar

    required property PurchasesPageModel model

    height: 44
    radius: 12
    color: Theme.surfaceMuted

    Row {
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: ["purchases_tab_orders", "purchases_tab_suppliers"]

            Rectangle {
                id: tab

                required property string modelData
                required property int index
                readonly property bool selected: bar.model.currentTab === index

                objectName: "purchasesTab_" + index
                width: parent.width / 2
                height: parent.height
                radius: 9
                color: tab.selected ? Theme.primary : "transparent"

                Text {
                    anchors.centerIn: parent
                    text: I18n.tr(tab.modelData)
                    font: Theme.font(14, tab.selected ? 700 : 500)
                    color: tab.selected ? Theme.onPrimary : Theme.textSecondary
                }
                TapHandler {
                    onTapped: bar.model.currentTab = tab.index
                }
            }
        }
    }
}
