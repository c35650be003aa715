pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A titled card of tiles. tiles: maps of "name" (object name suffix), "title", "subtitle",
// "icon", "accent" (optional) and "destructive" (optional); a tap gives tileClicked(name).
// With gridOnExpanded in an expanded window and more than 520 inside, two tiles share a row.
ProfileCard {
    id: card

    property var tiles: []
    property bool gridOnExpanded: false
    property bool expandedWindow: false
    readonly property bool twoPerRow: gridOnExpanded && expandedWindow && innerWidth > 520

    signal tileClicked(string name)

    Flow {
        width: card.innerWidth
        spacing: card.twoPerRow ? 10 : 8

        Repeater {
            model: card.tiles

            delegate: Rectangle {
                id: tile

                required property var modelData
                readonly property bool destructive: tile.modelData.destructive ?? false
                readonly property color tint: destructive ? Theme.error : (tile.modelData.accent ?? Theme.primary)
                readonly property real iconBox: card.twoPerRow ? 40 : 46

                objectName: "profileTile_" + tile.modelData.name
                width: card.twoPerRow ? (card.innerWidth - 10) / 2 : card.innerWidth
                height: Math.max(iconBox, texts.height) + 24
                radius: 14
                color: tap.pressed ? Theme.withAlpha(tint, 0.10) : (destructive ? Theme.withAlpha(Theme.error, 0.04) : "transparent")
                border.width: 1
                border.color: destructive ? Theme.withAlpha(Theme.error, 0.35) : Theme.borderSubtle

                Behavior on color {
                    ColorAnimation {
                        duration: 150
                    }
                }

                Rectangle {
                    id: iconTile

                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: tile.iconBox
                    height: tile.iconBox
                    radius: 12
                    color: Theme.withAlpha(tile.tint, 0.12)

                    AppIcon {
                        anchors.centerIn: parent
                        name: tile.modelData.icon
                        size: 22
                        color: tile.tint
                    }
                }
                Column {
                    id: texts

                    x: iconTile.x + iconTile.width + 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: tile.width - x - 44
                    spacing: 2

                    Text {
                        width: parent.width
                        text: tile.modelData.title
                        font: Theme.font(15, 600)
                        color: tile.destructive ? Theme.error : Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        text: tile.modelData.subtitle ?? ""
                        font: Theme.font(12)
                        color: Theme.textSecondary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                AppIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right"
                    size: 22
                    color: Theme.textTertiary
                }
                TapHandler {
                    id: tap

                    onTapped: card.tileClicked(tile.modelData.name)
                }
            }
        }
    }
}
