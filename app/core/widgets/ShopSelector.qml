pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core

// A shop switch: a chip with a shop icon, an optional `caption` over the current shop's name and
// an arrow, that opens a menu of the shops under it (at most `menuMaxHeight` high, scrolling).
// The menu's rows are `entry` made for each row of `model`, usually a ShopSelectorEntry that
// calls choose(shopId): the menu closes and chosen(shopId) is sent. Hidden while `count` is 0.
// Named for tests: `namePrefix` + "Selector", "SelectorName", "Menu"; the rows name themselves.
Item {
    id: selector

    required property string namePrefix
    required property int count
    required property string currentName
    required property var model
    required property Component entry
    property string caption
    property string iconName: "store"
    property int iconSize: 18
    property int chipHeight: 38
    property real chipRadius: 12
    property real contentSpacing: 6
    property real endPadding: 8
    property real nameMaxWidth: 200
    property real menuMinWidth: 220
    property real menuMaxHeight: 200

    signal chosen(string shopId)

    function choose(shopId: string) {
        menu.close();
        selector.chosen(shopId);
    }

    objectName: namePrefix + "Selector"
    visible: count > 0
    implicitWidth: content.implicitWidth + 12 + endPadding
    implicitHeight: visible ? chipHeight : 0

    Rectangle {
        anchors.fill: parent
        radius: selector.chipRadius
        color: hover.hovered ? Theme.withAlpha(Theme.primary, 0.08) : Theme.surface
        border.width: 1
        border.color: Theme.border
    }
    Row {
        id: content

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: selector.contentSpacing

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: selector.iconName
            size: selector.iconSize
            color: Theme.primary
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter

            Text {
                visible: selector.caption !== ""
                text: selector.caption
                font: Theme.font(10, 600)
                color: Theme.textSecondary
            }
            Text {
                objectName: selector.namePrefix + "SelectorName"
                width: Math.min(implicitWidth, selector.nameMaxWidth)
                text: selector.currentName
                elide: Text.ElideRight
                maximumLineCount: 1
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

        objectName: selector.namePrefix + "Menu"
        y: selector.height + 4
        width: Math.max(selector.width, selector.menuMinWidth)
        height: Math.min(selector.menuMaxHeight, entries.height + 2 * padding)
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
                    model: selector.model
                    delegate: selector.entry
                }
            }
        }
    }
}
