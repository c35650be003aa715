import QtQuick
import app.core

// A text button in an accent colour followed by an arrow ("See All ›", "View Reports →").
Rectangle {
    id: link

    property string text
    property color accent
    property string iconName: "chevron_right"

    signal clicked

    width: row.implicitWidth + 16
    height: 30
    radius: 8
    color: hover.hovered ? Theme.withAlpha(accent, 0.10) : "transparent"

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 2

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: link.text
            font: Theme.font(13, 700)
            color: link.accent
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: link.iconName
            size: 18
            color: link.accent
        }
    }
    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: link.clicked()
    }
}
