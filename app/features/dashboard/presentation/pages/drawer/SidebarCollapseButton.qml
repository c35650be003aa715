import QtQuick
import QtQuick.Controls.Basic
import app.core

// The small square button that collapses or expands the sidebar.
Rectangle {
    id: button

    property bool collapsed: false

    signal clicked

    objectName: "sidebarCollapseButton"
    implicitWidth: 30
    implicitHeight: 30
    radius: 8
    color: hover.hovered ? Theme.withAlpha(Theme.primary, 0.12) : Theme.surfaceMuted
    border.width: 1
    border.color: Theme.border
    ToolTip.visible: hover.hovered
    ToolTip.delay: 400
    ToolTip.text: collapsed ? qsTr("nav_expand_sidebar") : qsTr("nav_collapse_sidebar")

    AppIcon {
        anchors.centerIn: parent
        name: button.collapsed ? "chevron_right" : "chevron_left"
        size: 18
        color: Theme.textSecondary
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: button.clicked()
    }
}
