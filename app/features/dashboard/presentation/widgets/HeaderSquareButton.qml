import QtQuick
import app.core

// A rounded square button of the dashboard header with one icon; `showDot` adds the small rose
// dot at its upper right (the bell's, which carries no count).
Rectangle {
    id: button

    property string iconName
    property bool showDot: false

    signal clicked

    width: 44
    height: 44
    radius: 14
    color: hover.hovered ? Theme.withAlpha(Theme.primary, 0.10) : Theme.surfaceMuted
    border.width: 1
    border.color: Theme.borderSubtle

    AppIcon {
        anchors.centerIn: parent
        name: button.iconName
        size: 22
        color: Theme.textPrimary
    }
    Rectangle {
        visible: button.showDot
        x: parent.width - 14
        y: 8
        width: 8
        height: 8
        radius: 4
        color: DashboardPalette.color("rose", Theme.isDark)
    }
    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: button.clicked()
    }
}
