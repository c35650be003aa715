pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// The glass bottom bar of narrow layouts: Home, POS, Products, Customers and Profile (tab 5).
Item {
    id: bar

    property int selectedTab: 0
    // The page the bar floats over, blurred behind it where the renderer can.
    property Item blurSource: null

    signal tabSelected(int index)

    implicitHeight: GlassNavScope.barExtent

    FrostedGlassShell {
        anchors.fill: parent
        blurSource: bar.blurSource

        Row {
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6

            Repeater {
                model: DashboardMenu.bottomBarItems

                GlassNavItem {
                    required property var modelData

                    objectName: "bottomNav_" + modelData.tabIndex
                    width: (bar.width - 12) / 5
                    height: bar.height
                    icon: modelData.icon
                    activeIcon: modelData.activeIcon
                    label: I18n.tr(modelData.labelKey)
                    isActive: modelData.tabIndex === bar.selectedTab
                    showDot: true
                    onTapped: bar.tabSelected(modelData.tabIndex)
                }
            }
        }
    }
}
