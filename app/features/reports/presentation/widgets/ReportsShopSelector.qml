pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core

// The report's shop: a chip with the current shop's name that opens a menu of the shops
// (current one checked, each with its location when known). Hidden without shops.
Item {
    id: selector

    required property var options // [{id, name, location}]
    required property int currentIndex
    readonly property color accent: Theme.primary

    signal chosen(string shopId)

    objectName: "reportsShopSelector"
    visible: options.length > 0
    implicitWidth: content.implicitWidth + 24
    implicitHeight: visible ? 52 : 0

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: hover.hovered ? Theme.withAlpha(selector.accent, 0.08) : Theme.surface
        border.width: 1
        border.color: Theme.border
    }
    Row {
        id: content

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "storefront"
            size: 22
            color: selector.accent
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter

            Text {
                text: qsTr("reports_shop_caption")
                font: Theme.font(10, 600)
                color: Theme.textSecondary
            }
            Text {
                objectName: "reportsShopSelectorName"
                width: Math.min(implicitWidth, 240)
                text: selector.currentIndex >= 0 && selector.currentIndex < selector.options.length ? selector.options[selector.currentIndex].name : ""
                elide: Text.ElideRight
                font: Theme.font(14, 700)
                color: Theme.textPrimary
            }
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

        objectName: "reportsShopMenu"
        y: selector.height + 4
        width: Math.max(selector.width, 260)
        height: Math.min(320, entries.height + 2 * padding)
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
                    model: selector.options

                    Rectangle {
                        id: entry

                        required property var modelData
                        required property int index
                        readonly property bool current: index === selector.currentIndex

                        objectName: "reportsShopEntry_" + modelData.id
                        width: entries.width
                        height: modelData.location !== "" ? 52 : 42
                        radius: 8
                        color: entryHover.hovered ? Theme.withAlpha(selector.accent, 0.08) : "transparent"

                        AppIcon {
                            id: mark

                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            name: entry.current ? "check_circle" : "store"
                            size: 20
                            color: entry.current ? selector.accent : Theme.textSecondary
                        }
                        Column {
                            anchors.left: mark.right
                            anchors.leftMargin: 10
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter

                            Text {
                                width: parent.width
                                text: entry.modelData.name
                                elide: Text.ElideRight
                                font: Theme.font(14, 700)
                                color: Theme.textPrimary
                            }
                            Text {
                                width: parent.width
                                visible: entry.modelData.location !== ""
                                text: entry.modelData.location
                                elide: Text.ElideRight
                                font: Theme.font(11, 500)
                                color: Theme.textSecondary
                            }
                        }
                        HoverHandler {
                            id: entryHover
                        }
                        TapHandler {
                            onTapped: {
                                menu.close();
                                selector.chosen(entry.modelData.id);
                            }
                        }
                    }
                }
            }
        }
    }
}
