pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.dashboard

// The home tab's compact shop switch: the selected shop's name and a menu (at most 200 high)
// of the shops to choose from. Not shown without shops.
Item {
    id: selector

    required property DashboardHomeModel home

    objectName: "homeShopSelector"
    visible: home.shops.count > 0
    implicitWidth: content.implicitWidth + 20
    implicitHeight: visible ? 38 : 0

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: hover.hovered ? Theme.withAlpha(Theme.primary, 0.08) : Theme.surface
        border.width: 1
        border.color: Theme.border
    }
    Row {
        id: content

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "store"
            size: 18
            color: Theme.primary
        }
        Text {
            objectName: "homeShopSelectorName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 200)
            text: selector.home.selectedShopName
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(14, 700)
            color: Theme.textPrimary
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            size: 20
            color: Theme.textSecondary
        }
    }
    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: menu.open()
    }

    Popup {
        id: menu

        objectName: "homeShopMenu"
        y: selector.height + 4
        width: Math.max(selector.width, 220)
        height: Math.min(200, entries.height + 2 * padding)
        padding: 6

        background: Rectangle {
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.border
        }
        contentItem: Flickable {
            clip: true
            contentHeight: entries.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: entries

                width: parent.width

                Repeater {
                    model: selector.home.shops

                    Rectangle {
                        id: entry

                        required property string shopId
                        required property string name
                        required property bool isSelected

                        objectName: "homeShopEntry_" + shopId
                        width: entries.width
                        height: 40
                        radius: 8
                        color: entryHover.hovered ? Theme.withAlpha(Theme.primary, 0.08) : "transparent"

                        Row {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            spacing: 10

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "store"
                                size: 18
                                color: entry.isSelected ? Theme.primary : Theme.textSecondary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 28
                                text: entry.name
                                elide: Text.ElideRight
                                font: Theme.font(14, entry.isSelected ? 700 : 500)
                                color: entry.isSelected ? Theme.primary : Theme.textPrimary
                            }
                        }
                        HoverHandler {
                            id: entryHover
                        }
                        TapHandler {
                            onTapped: {
                                selector.home.chooseShop(entry.shopId);
                                menu.close();
                            }
                        }
                    }
                }
            }
        }
    }
}
