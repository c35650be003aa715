import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.dashboard

// One sidebar entry: a 34-pixel icon box and the title on one line; collapsed, the icon box
// alone with the title as a tooltip. Sign Out is drawn in the theme's error colour.
Item {
    id: tile

    // A menu entry of DashboardMenu (the "entry" role of its lists).
    required property dashboardMenuEntry entry
    property bool highlighted: false
    property bool collapsed: false
    readonly property bool hovered: hover.hovered
    readonly property color accent: entry.danger ? Theme.error : (entry.hasAccent ? entry.accent : Theme.primary)
    readonly property int changeMs: Theme.reducedMotion ? 0 : 160

    signal tapped

    objectName: "navEntry_" + entry.id
    implicitHeight: Math.max(46, title.implicitHeight + 16)
    ToolTip.visible: collapsed && hover.hovered
    ToolTip.delay: 300
    ToolTip.text: I18n.tr(entry.titleKey)

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        radius: 10
        color: tile.highlighted ? Theme.withAlpha(tile.accent, Theme.isDark ? 0.18 : 0.10) : tile.hovered ? Theme.withAlpha(tile.accent, 0.06) : "transparent"
        border.width: tile.highlighted ? 1 : 0
        border.color: Theme.withAlpha(tile.accent, 0.35)

        Behavior on color  {
            ColorAnimation {
                duration: tile.changeMs
                easing.type: Easing.OutQuad
            }
        }
    }

    Rectangle {
        id: iconBox

        x: tile.collapsed ? (tile.width - width) / 2 : 8
        anchors.verticalCenter: parent.verticalCenter
        width: 34
        height: 34
        radius: 10
        color: tile.highlighted ? tile.accent : Theme.withAlpha(tile.accent, Theme.isDark ? 0.16 : 0.10)

        Behavior on color  {
            ColorAnimation {
                duration: tile.changeMs
                easing.type: Easing.OutQuad
            }
        }

        AppIcon {
            anchors.centerIn: parent
            name: tile.entry.icon
            size: 19
            color: tile.highlighted ? Theme.onPrimary : tile.accent
        }
    }
    Text {
        id: title

        objectName: "navEntryTitle"
        anchors.left: iconBox.right
        anchors.leftMargin: 12
        anchors.right: dot.visible ? dot.left : parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: !tile.collapsed
        text: I18n.tr(tile.entry.titleKey)
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.font(14, tile.highlighted ? 800 : 600)
        color: tile.entry.danger || tile.highlighted ? tile.accent : Theme.textPrimary
    }
    Rectangle {
        id: dot

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        visible: !tile.collapsed && tile.highlighted && !tile.entry.danger
        width: 6
        height: 6
        radius: 3
        color: tile.accent
    }

    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: tile.tapped()
    }
}
