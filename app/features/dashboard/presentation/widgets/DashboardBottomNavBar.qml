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
                    id: navItem

                    required property int tabIndex
                    required property string labelKey
                    required property string iconName
                    required property string activeIconName

                    objectName: "bottomNav_" + navItem.tabIndex
                    width: (bar.width - 12) / 5
                    height: bar.height
                    icon: navItem.iconName
                    activeIcon: navItem.activeIconName
                    label: I18n.tr(navItem.labelKey)
                    isActive: navItem.tabIndex === bar.selectedTab
                    showDot: true
                    onTapped: bar.tabSelected(navItem.tabIndex)
                }
            }
        }
    }
}
