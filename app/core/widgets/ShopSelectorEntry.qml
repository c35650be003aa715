import QtQuick
import app.core

// One shop in a ShopSelector's menu: a shop icon, the name and, when known, the location under
// it, on a row that lights under the pointer. The `current` shop shows `currentIconName` in the
// brand colour; with `markCurrentName` its name is bold in the brand colour and the others are
// not bold. A tap sends picked().
Rectangle {
    id: entry

    property string shopName
    property string location
    property bool current: false
    property string currentIconName: "store"
    property bool markCurrentName: true
    property int iconSize: 18
    property real rowHeight: 40

    signal picked

    width: parent ? parent.width : 0
    height: location !== "" ? 52 : rowHeight
    radius: 8
    color: entryHover.hovered ? Theme.withAlpha(Theme.primary, 0.08) : "transparent"

    AppIcon {
        id: mark

        x: 10
        anchors.verticalCenter: parent.verticalCenter
        name: entry.current ? entry.currentIconName : "store"
        size: entry.iconSize
        color: entry.current ? Theme.primary : Theme.textSecondary
    }
    Column {
        anchors.left: mark.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter

        Text {
            width: parent.width
            text: entry.shopName
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(14, !entry.markCurrentName || entry.current ? 700 : 500)
            color: entry.markCurrentName && entry.current ? Theme.primary : Theme.textPrimary
        }
        Text {
            width: parent.width
            visible: entry.location !== ""
            text: entry.location
            elide: Text.ElideRight
            font: Theme.font(11, 500)
            color: Theme.textSecondary
        }
    }
    HoverHandler {
        id: entryHover
    }
    TapHandler {
        onTapped: entry.picked()
    }
}
