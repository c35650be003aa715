pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core

// The portal's drawer: the customer's letter and name on the brand gradient, the four tabs,
// Help & Support and Sign Out. A tap closes the drawer first, then acts.
Drawer {
    id: drawer

    property string userName
    property int selectedTab: 0

    signal tabSelected(int index)
    signal helpClicked
    signal signOutClicked

    function after(action: var) {
        drawer.close();
        action();
    }

    width: Math.min(Math.round((parent ? parent.width : 0) * 0.82), 320)
    height: parent ? parent.height : 0
    edge: Qt.LeftEdge
    padding: 0

    background: Rectangle {
        color: Theme.background
    }
    contentItem: Item {
        Rectangle {
            id: header

            width: parent.width
            height: 150
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0
                    color: Theme.heroStart
                }
                GradientStop {
                    position: 1
                    color: Theme.heroEnd
                }
            }

            Column {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Rectangle {
                    width: 52
                    height: 52
                    radius: 26
                    color: Theme.withAlpha(Theme.onPrimary, 0.2)

                    Text {
                        anchors.centerIn: parent
                        text: drawer.userName.trim() === "" ? "C" : drawer.userName.trim().charAt(0).toUpperCase()
                        font: Theme.font(20, 800)
                        color: Theme.onPrimary
                    }
                }
                Text {
                    text: drawer.userName
                    font: Theme.font(16, 700)
                    color: Theme.onPrimary
                }
                Text {
                    text: qsTr("portal_customer_role")
                    font: Theme.font(12)
                    color: Theme.withAlpha(Theme.onPrimary, 0.8)
                }
            }
        }
        Column {
            anchors.top: header.bottom
            anchors.topMargin: 12
            x: 12
            width: parent.width - 24
            spacing: 2

            Repeater {
                model: [
                    {
                        "icon": "insights",
                        "label": "portal_drawer_dashboard"
                    },
                    {
                        "icon": "receipt_long",
                        "label": "portal_title_orders"
                    },
                    {
                        "icon": "storefront",
                        "label": "portal_title_shops"
                    },
                    {
                        "icon": "person",
                        "label": "portal_title_profile"
                    }
                ]

                CustomerMenuEntry {
                    required property var modelData
                    required property int index

                    objectName: "portalDrawer_" + index
                    width: parent.width
                    iconName: modelData.icon
                    label: I18n.tr(modelData.label)
                    selected: index === drawer.selectedTab
                    tint: selected ? Theme.primary : Theme.textPrimary
                    iconTint: selected ? Theme.primary : Theme.textSecondary
                    onClicked: drawer.after(() => drawer.tabSelected(index))
                }
            }
        }
        Column {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: 12
            width: parent.width - 24
            spacing: 2

            CustomerMenuEntry {
                objectName: "portalDrawerHelp"
                width: parent.width
                iconName: "help_outline"
                label: qsTr("portal_help")
                tint: Theme.alertRose
                onClicked: drawer.after(() => drawer.helpClicked())
            }
            CustomerMenuEntry {
                objectName: "portalDrawerSignOut"
                width: parent.width
                iconName: "logout"
                label: qsTr("portal_sign_out")
                tint: Theme.alertRose
                onClicked: drawer.after(() => drawer.signOutClicked())
            }
        }
    }
}
