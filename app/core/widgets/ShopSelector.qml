pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core

// A shop switch: a chip with a shop icon, an optional `caption` over the current shop's name and
// an arrow, that opens a menu of the shops under it (at most `menuMaxHeight` high, scrolling).
// The menu's rows are `entry` made for each row of `model`, usually a ShopSelectorEntry that
// calls choose(shopId): the menu closes and chosen(shopId) is sent. Hidden while `count` is 0,
// unless `hidesWithoutShops` is false; a `placeholder` then stands in the menu for the rows.
// `busy` shows a spinner in the arrow's place; with `fillsWidth` the name takes the chip's width
// and the arrow sits at its end. Named for tests: `namePrefix` + "Selector", "SelectorName",
// "SelectorPlaceholder", "Menu"; the rows name themselves.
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
    property real menuWidth: Math.max(selector.width, selector.menuMinWidth)
    property real menuMaxHeight: 200
    property bool menuShadow: false
    property bool fillsWidth: false
    property bool busy: false
    property bool hidesWithoutShops: true
    property string placeholder
    readonly property bool hovered: hover.hovered
    property color chipColor: hover.hovered ? Theme.withAlpha(Theme.primary, 0.08) : Theme.surface
    property color chipBorderColor: Theme.border
    property color iconColor: Theme.primary
    property color nameColor: Theme.textPrimary
    property color arrowColor: Theme.textSecondary

    signal chosen(string shopId)
    // The menu is about to open.
    signal menuOpening

    function choose(shopId: string) {
        menu.close();
        selector.chosen(shopId);
    }

    objectName: namePrefix + "Selector"
    visible: count > 0 || !hidesWithoutShops
    implicitWidth: fillsWidth ? 200 : content.implicitWidth + 12 + endPadding
    implicitHeight: visible ? chipHeight : 0

    Rectangle {
        anchors.fill: parent
        radius: selector.chipRadius
        color: selector.chipColor
        border.width: 1
        border.color: selector.chipBorderColor
    }
    Row {
        id: content

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: selector.contentSpacing

        AppIcon {
            id: shopIcon

            anchors.verticalCenter: parent.verticalCenter
            name: selector.iconName
            size: selector.iconSize
            color: selector.iconColor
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
                width: selector.fillsWidth ? selector.width - 12 - selector.endPadding - shopIcon.width - arrow.width - 2 * content.spacing : Math.min(implicitWidth, selector.nameMaxWidth)
                text: selector.currentName
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.font(14, 700)
                color: selector.nameColor
            }
        }
        Item {
            id: arrow

            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20

            BusyIndicator {
                anchors.fill: parent
                visible: selector.busy
                running: visible
            }
            AppIcon {
                anchors.centerIn: parent
                visible: !selector.busy
                name: "expand_more"
                size: 20
                color: selector.arrowColor
            }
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
        width: selector.menuWidth
        height: Math.min(selector.menuMaxHeight, entries.height + 2 * padding)
        padding: 6
        onAboutToShow: selector.menuOpening()

        background: Rectangle {
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            SoftShadow {
                anchors.fill: parent
                z: -1
                visible: selector.menuShadow
                radius: 12
                blur: 24
                offsetY: 8
                color: Theme.shadow
            }
        }
        contentItem: Flickable {
            clip: true
            contentHeight: entries.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: entries

                width: parent.width

                Text {
                    objectName: selector.namePrefix + "SelectorPlaceholder"
                    width: parent.width
                    visible: selector.placeholder !== ""
                    text: selector.placeholder
                    wrapMode: Text.Wrap
                    padding: 12
                    font: Theme.font(13, 500)
                    color: Theme.textTertiary
                }
                Repeater {
                    model: selector.model
                    delegate: selector.entry
                }
            }
        }
    }
}
