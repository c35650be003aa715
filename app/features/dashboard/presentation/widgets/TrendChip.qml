import QtQuick
import app.core

// The direction and size of a change: a green rising arrow from 0 up, else a rose falling one,
// and the size with one decimal ("3.2%").
Rectangle {
    id: chip

    property double trend
    property string text
    readonly property color tone: DashboardPalette.color(trend >= 0 ? "green" : "rose", Theme.isDark)

    implicitWidth: row.implicitWidth + 12
    implicitHeight: 22
    radius: 11
    color: Theme.withAlpha(tone, 0.12)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 2

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.trend >= 0 ? "trending_up" : "trending_down"
            size: 14
            color: chip.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font: Theme.font(11, 700)
            color: chip.tone
        }
    }
}
