import QtQuick
import app.core
import app.features.dashboard

// The sidebar's header. Expanded: the brand row with the collapse button and the online pill,
// the user row and the shop selector; collapsed: the logo tile over the collapse button.
Column {
    id: header

    property bool collapsed: false

    signal collapseToggled

    spacing: 14
    topPadding: 16
    bottomPadding: 12

    DashboardHeaderModel {
        id: texts
    }

    // The logo tile and the collapse button: side by side in the brand row while expanded,
    // stacked in the middle while collapsed.
    Item {
        id: brandArea

        width: header.width
        height: header.collapsed ? brandTile.height + 12 + collapseButton.height : Math.max(brandTile.height, pill.implicitHeight)

        NavBrandTile {
            id: brandTile

            x: header.collapsed ? (brandArea.width - width) / 2 : 16
            y: header.collapsed ? 0 : (brandArea.height - height) / 2
        }
        Item {
            objectName: "sidebarBrandRow"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            visible: !header.collapsed

            Text {
                x: brandTile.width + 10
                width: collapseButton.x - 16 - x - 8
                anchors.verticalCenter: parent.verticalCenter
                text: "QUILLO"
                elide: Text.ElideRight
                font: Theme.font(17, 900, 1.2)
                color: Theme.textPrimary
            }
            NavOnlinePill {
                id: pill

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        SidebarCollapseButton {
            id: collapseButton

            x: header.collapsed ? (brandArea.width - width) / 2 : brandArea.width - 16 - (pill.visible ? pill.width + 8 : 0) - width
            y: header.collapsed ? brandTile.height + 12 : (brandArea.height - height) / 2
            collapsed: header.collapsed
            onClicked: header.collapseToggled()
        }
    }

    Row {
        objectName: "sidebarUserRow"
        x: 16
        width: header.width - 32
        visible: !header.collapsed
        spacing: 12

        NavAvatar {
            id: avatar

            anchors.verticalCenter: parent.verticalCenter
            initials: texts.initials
            color: Theme.primary
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - avatar.width - parent.spacing

            Text {
                objectName: "navDisplayName"
                width: parent.width
                text: texts.displayName
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.font(15, 800)
                color: Theme.textPrimary
            }
            Text {
                objectName: "navRoleText"
                width: parent.width
                text: texts.roleText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.font(12, 500)
                color: Theme.textSecondary
            }
        }
    }

    ShopSelectorDropdown {
        x: 16
        width: header.width - 32
        visible: !header.collapsed
        initialShopName: texts.shopName
        accent: Theme.primary
    }
}
