pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The portal's glass bottom bar: Home, Orders, Shops and Profile. A tap selects the tab, also
// the one shown (which loads it again).
Item {
    id: bar

    property int selectedTab: 0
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
                model: [
                    {
                        "icon": "insights",
                        "label": "portal_nav_home"
                    },
                    {
                        "icon": "receipt_long",
                        "label": "portal_nav_orders"
                    },
                    {
                        "icon": "storefront",
                        "label": "portal_nav_shops"
                    },
                    {
                        "icon": "person",
                        "label": "portal_nav_profile"
                    }
                ]

                GlassNavItem {
                    required property var modelData
                    required property int index

                    objectName: "portalNav_" + index
                    width: (bar.width - 12) / 4
                    height: bar.height
                    icon: modelData.icon
                    label: I18n.tr(modelData.label)
                    isActive: index === bar.selectedTab
                    onTapped: bar.tabSelected(index)
                }
            }
        }
    }
}
