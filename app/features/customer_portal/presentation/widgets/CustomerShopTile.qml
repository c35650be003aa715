import QtQuick
import app.core

// A rounded tile tinted with a shop's colour at 15 %, holding a store icon in that colour.
Rectangle {
    id: tile

    property color shopColor: Theme.primary
    property string iconName: "store"

    implicitWidth: 44
    implicitHeight: 44
    radius: 12
    color: Theme.withAlpha(tile.shopColor, 0.15)

    AppIcon {
        anchors.centerIn: parent
        name: tile.iconName
        size: 22
        color: tile.shopColor
    }
}
