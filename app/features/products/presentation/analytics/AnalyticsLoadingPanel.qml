pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The still placeholder of the sales panel: a heading, four boxes and twelve bars.
Column {
    id: placeholder

    readonly property color fill: Theme.withAlpha(Theme.divider, 0.5)

    spacing: 24

    Row {
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "insights"
            size: 22
            color: Theme.withAlpha(DashboardPalette.color("indigo", Theme.isDark), 0.5)
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 120
            height: 16
            radius: 4
            color: placeholder.fill
        }
    }
    Row {
        width: parent.width
        spacing: 12

        Repeater {
            model: 4

            Rectangle {
                width: (placeholder.width - 36) / 4
                height: 60
                radius: 12
                color: placeholder.fill
            }
        }
    }
    Item {
        width: parent.width
        height: 120 + 8

        Row {
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: (width - 12 * 16) / 12

            Repeater {
                model: 12

                Rectangle {
                    required property int index

                    anchors.bottom: parent.bottom
                    width: 16
                    height: (index % 3 + 1) * 24
                    radius: 4
                    color: placeholder.fill
                }
            }
        }
    }
}
